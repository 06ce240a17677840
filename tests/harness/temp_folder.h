#pragma once
// A folder of the test's own in the temporary folder, removed with all it holds when it goes,
// however the test ends (an assertion that fails returns through its destructor):
//
//   TTempFolder folder;
//   LoadSoundClip(FromLatin1(folder.Write("short.wav", bytes)), 0);
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Makes the folder the current one until it goes, when the folder current before comes back.
  void Enter();
  // Writes `bytes` as the file `name` in the folder; answers the file's path.
  std::string Write(const std::string& name, std::string_view bytes) const;
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path home_;  // where Enter came from
};
