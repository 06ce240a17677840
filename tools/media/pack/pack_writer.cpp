/*
 * Turns a folder of files into one pack and writes it out only when its bytes differ. CollectStage
 * produces the named list, BuildPak turns it into bytes with a directory in front, and
 * WriteIfChanged puts them on disk; each reports failure through its error text. The list is
 * sorted, so the same files give the same bytes whatever order the folder walk takes, which is
 * what makes the comparison with the old pack useful.
 */
#include "pack_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace pak {
namespace {

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Overwrites four bytes, lowest first, in space that must already exist; it does not grow the
// vector.
void PutI32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

bool CollectStage(const fs::path& stage, std::vector<Source>& sources, std::string& error) {
  sources.clear();
  std::error_code ec;
  if (!fs::is_directory(stage, ec)) return true;
  // The map both sorts the names and exposes two files that become equal once lower-cased.
  std::map<std::string, fs::path> byName;
  for (fs::recursive_directory_iterator it(stage, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = LowerAscii(it->path().lexically_relative(stage).generic_string());
    if (name.size() > static_cast<size_t>(kNameLength)) {
      error = "pack name longer than " + std::to_string(kNameLength) + " characters: " + name;
      return false;
    }
    auto [slot, fresh] = byName.emplace(name, it->path());
    if (!fresh) {
      error = "two staged files share the pack name " + name + ": " + slot->second.string() + " and " +
              it->path().string();
      return false;
    }
  }
  // An error ends the loop just as the last file does, so it has to be told apart here.
  if (ec) {
    error = "cannot walk " + stage.string() + ": " + ec.message();
    return false;
  }
  for (auto& [name, file] : byName) sources.push_back({name, file});
  return true;
}

bool BuildPak(const std::vector<Source>& sources, std::vector<uint8_t>& pak, std::string& error) {
  const size_t count = sources.size();
  // The directory is reserved first, so data offsets count from the start of the file. With two
  // entries it ends at 4 + 2 * 108 = 220, where the first file's data begins.
  const size_t directoryEnd = 4 + count * kEntrySize;
  pak.assign(directoryEnd, 0);
  PutI32(pak, 0, static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const Source& source = sources[i];
    if (source.name.size() > static_cast<size_t>(kNameLength)) {
      error = "pack name too long: " + source.name;
      return false;
    }
    std::vector<uint8_t> data;
    if (!ReadFile(source.file, data)) {
      error = "cannot read " + source.file.string();
      return false;
    }
    const size_t offset = pak.size();
    // Checked before the casts below, which could not hold a larger offset or size.
    if (offset + data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      error = "pack outgrows its 32-bit offsets at " + source.name;
      return false;
    }
    const size_t at = 4 + i * kEntrySize;
    std::string padded = source.name;
    padded.resize(kNameLength, ' ');
    for (int k = 0; k < kNameLength; ++k)
      pak[at + k] = static_cast<uint8_t>(static_cast<uint8_t>(padded[k]) + kNameShift);
    PutI32(pak, at + 100, static_cast<int32_t>(data.size()));
    PutI32(pak, at + 104, static_cast<int32_t>(offset));
    pak.insert(pak.end(), data.begin(), data.end());
  }
  return true;
}

bool WriteIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes, bool& written, std::string& error) {
  written = false;
  std::vector<uint8_t> old;
  std::error_code ec;
  // The size test comes first, so a pack of another length is never read.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == bytes.size() && ReadFile(path, old) &&
      old == bytes)
    return true;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  // The temporary file sits beside the target, so the rename stays within one folder.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the test below, before the old
    // pack is replaced.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      error = "cannot write " + temp.string();
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    error = "cannot replace " + path.string();
    return false;
  }
  written = true;
  return true;
}

}  // namespace pak
