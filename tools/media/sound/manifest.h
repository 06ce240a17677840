#pragma once
// The list of sound files the synthesiser makes (manifest.txt beside the sources).
#include <string>
#include <vector>

namespace synth {

struct ManifestEntry {
  std::string path;  // relative to the game folder, lower case
  double seconds = 0.0;
  bool loop = false;
  double levelDb = 0.0;  // RMS of the loudest 200 ms, or of the whole file for music
};

// Seconds over which a clip's level is measured; music is measured whole.
constexpr double kLevelWindow = 0.2;
constexpr double kWholeFileAbove = 20.0;

// Empty with a message in `error` when the file is missing or a line is malformed.
std::vector<ManifestEntry> ReadManifest(const std::string& file, std::string& error);

}  // namespace synth
