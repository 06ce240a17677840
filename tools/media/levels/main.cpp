// Compiles the level sources into the game's map files, refusing any level the game could
// not play. Usage: gm_levels <output folder> <chapter>_<level>.lvl ...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "level_validator.h"
#include "map_writer.h"

namespace fs = std::filesystem;

namespace {

// The message for a badly named source spells these two limits out as text, so a change here needs
// one there too.
constexpr int kChapters = 4;
constexpr int kLevelsPerChapter = 10;

bool ParseName(const fs::path& path, int& chapter, int& level) {
  std::string stem = path.stem().string();
  if (path.extension() != ".lvl") return false;
  // Rebuilding the stem from the parsed numbers catches what sscanf lets through: "01_2" reads as
  // 1 and 2 but rebuilds to "1_2", and "1_2x" fails the same way. The outputs may be changed even
  // when the result is false.
  return std::sscanf(stem.c_str(), "%d_%d", &chapter, &level) == 2 &&
         stem == std::to_string(chapter) + "_" + std::to_string(level) && chapter >= 1 &&
         chapter <= kChapters && level >= 1 && level <= kLevelsPerChapter;
}

bool CompileOne(const fs::path& source, int chapter, int level, const fs::path& outDir) {
  fs::path out = outDir / (std::to_string(chapter) + "_" + std::to_string(level) + ".map");
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the level source\n", source.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  LevelSource parsed;
  // The level number comes from the file name, and it decides which campaign rules apply.
  std::vector<LevelProblem> problems = CheckLevel(text.str(), chapter, level, &parsed);
  if (!problems.empty()) {
    for (const LevelProblem& p : problems) {
      std::fprintf(stderr, "%s:%d: level %d-%d refused by rule '%s': %s\n", source.c_str(),
                   p.line, chapter, level, p.rule.c_str(), p.message.c_str());
    }
    std::error_code ec;
    // The error code overload keeps a map that does not exist from raising an exception.
    fs::remove(out, ec);  // never leave an older map of a refused level behind
    return false;
  }
  std::vector<std::uint8_t> bytes = CompileMap(parsed);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "%s: cannot write %s\n", source.c_str(), out.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> <chapter>_<level>.lvl ...\n", argv[0]);
    // Exit code 2 means wrong usage, 1 means at least one source or the campaign was refused, and
    // 0 means all levels were written.
    return 2;
  }
  fs::path outDir = argv[1];
  std::error_code ec;
  // A failure is not reported here; it shows when CompileOne cannot write its map.
  fs::create_directories(outDir, ec);
  bool ok = true;
  std::map<int, std::map<int, int>> seen;  // chapter -> level -> count
  for (int k = 2; k < argc; ++k) {
    fs::path source = argv[k];
    int chapter = 0, level = 0;
    if (!ParseName(source, chapter, level)) {
      std::fprintf(stderr, "%s: a level source is named <chapter>_<level>.lvl (chapter 1..4, "
                   "level 1..10)\n", source.c_str());
      ok = false;
      continue;
    }
    // Counted before compiling, so a refused level is reported by its rule and not also as
    // missing.
    ++seen[chapter][level];
    // CompileOne stands first so that it still runs after an earlier failure, and one run reports
    // the problems of all sources.
    ok = CompileOne(source, chapter, level, outDir) && ok;
  }
  // The campaign plays every chapter's levels in order, so none may be missing.
  for (int c = 1; c <= kChapters; ++c) {
    for (int l = 1; l <= kLevelsPerChapter; ++l) {
      // Indexing adds a zero count for a level not given, which reads as missing.
      if (seen[c][l] != 1) {
        std::fprintf(stderr, "campaign: level %d-%d is %s\n", c, l,
                     seen[c][l] == 0 ? "missing" : "given more than once");
        ok = false;
      }
    }
  }
  return ok ? 0 : 1;
}
