/*
 * Parses the manifest into entries, one per line, skipping blank lines and # comments. The first
 * malformed line discards everything read so far, so callers never get a partial list.
 */
#include "manifest.h"

#include <fstream>
#include <sstream>

namespace synth {

std::vector<ManifestEntry> ReadManifest(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file;
    return {};
  }
  std::vector<ManifestEntry> entries;
  std::string line;
  // Skipped lines are counted too, so the number in an error matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestEntry e;
    std::string play;
    if (!(fields >> e.path >> e.seconds >> play >> e.levelDb) || (play != "once" && play != "loop") ||
        e.seconds <= 0.0) {
      error = file + ":" + std::to_string(number) + ": expected <path> <seconds> once|loop <level>";
      return {};
    }
    e.loop = play == "loop";
    entries.push_back(e);
  }
  if (entries.empty()) error = file + ": no entries";
  return entries;
}

}  // namespace synth
