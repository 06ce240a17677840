#pragma once
// Writes the game's pack: a count, a directory of fixed 108-byte entries, then the data.
// Entry names are the lower-case paths the game asks for, padded with spaces to 100
// characters, every name byte stored plus the name shift that the game's reader undoes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pak {

constexpr uint8_t kNameShift = 0x2A;  // the game's reader subtracts the same value
constexpr int kNameLength = 100;
constexpr int kEntrySize = 108;

struct Source {
  std::string name;             // lower-case, "/" between folders
  std::filesystem::path file;   // where the bytes come from
};

// Every regular file under `stage`, named by its lower-cased relative path, sorted by name.
// A missing stage is an empty pack. False (with `error` set) for a name longer than the
// directory holds or two files whose names differ only in case.
bool CollectStage(const std::filesystem::path& stage, std::vector<Source>& sources, std::string& error);

// The whole pack file in memory. False when a file cannot be read or the pack would
// outgrow its 32-bit offsets.
bool BuildPak(const std::vector<Source>& sources, std::vector<uint8_t>& pak, std::string& error);

// Writes `bytes` to `path` through a temporary file and a rename, but only when the file
// does not already hold exactly these bytes, so an unchanged pack keeps its time stamp.
// `written` tells whether the file was replaced; false with `error` set on failure.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, bool& written,
                    std::string& error);

}  // namespace pak
