/*
 * Makes a uniquely named folder under the system's temporary folder, moves the process into it on
 * request, and on destruction moves back before deleting the tree.
 */
#include "harness/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "gravelmoor-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so `pattern` must be writable and holds the real name
  // afterwards.
  if (!mkdtemp(pattern.data()))
    throw fs::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
  path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ignored;
  if (!home_.empty()) fs::current_path(home_, ignored);
  fs::remove_all(path_, ignored);  // a link in it goes, never what it points to
}

void TTempFolder::Enter() {
  // A second call keeps the first home; otherwise it would record the temporary folder itself.
  if (home_.empty()) home_ = fs::current_path();
  fs::current_path(path_);
}

std::string TTempFolder::Write(const std::string& name, std::string_view bytes) const {
  const fs::path file = path_ / name;
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return file.string();
}

std::string TTempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
