#pragma once
// What may stand in a file's place that is no regular file, each with the words the game names
// it in ("<path> cannot be read: ..."). Never opened by the game: a named pipe would wait for a
// writer, a device may act on being opened.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct TNoFileStand {
  const char* what;
  void (*put)(const std::string& path);
  std::string fault;
};

inline const std::vector<TNoFileStand>& NoFileStands() {
  static const std::vector<TNoFileStand> stands = {
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "cannot be read: it is not a regular file"},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
       "cannot be read: it is a folder"},
      {"a link to a device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "cannot be read: it is not a regular file"},
  };
  return stands;
}
