/*
 * Reads the forty level sources, checks and compiles each one, and compares the levels of a
 * chapter so that the later ones hold at least as much stock. Both tests go through LoadLevel,
 * which parses and checks in one call and hands the problems back through its reference parameter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level_validator.h"
#include "map_writer.h"

namespace {

LevelSource LoadLevel(int chapter, int level, std::vector<LevelProblem>& problems) {
  std::string path = std::string(GM_SOURCE_DIR) + "/levels/" + std::to_string(chapter) + "_" +
                     std::to_string(level) + ".lvl";
  std::ifstream in(path);
  // A file that cannot be opened fails the test but does not stop it: CheckLevel then gets empty
  // text.
  EXPECT_TRUE(in.good()) << path;
  std::stringstream text;
  text << in.rdbuf();
  LevelSource parsed;
  problems = CheckLevel(text.str(), chapter, level, &parsed);
  return parsed;
}

int StockOf(const LevelSource& level) { return level.stock[0] + level.stock[1] + level.stock[2]; }

TEST(Campaign, EveryLevelCompilesAndValidates) {
  for (int chapter = 1; chapter <= 4; ++chapter) {
    for (int level = 1; level <= 10; ++level) {
      std::vector<LevelProblem> problems;
      LevelSource source = LoadLevel(chapter, level, problems);
      for (const LevelProblem& p : problems)
        ADD_FAILURE() << chapter << "_" << level << ":" << p.line << " " << p.rule << ": "
                      << p.message;
      EXPECT_FALSE(source.title.empty()) << chapter << "_" << level;
      // 648 bytes is a map whose lists are all empty; guns, respawn points and objects only add to
      // that.
      EXPECT_GE(CompileMap(source).size(), 648u);
    }
  }
}

TEST(Campaign, ChaptersKeepTheirTileSetAndGrowHarder) {
  // Chapters count from 1, so entry 0 is filler.
  const int tileSetOfChapter[5] = {0, 2, 1, 3, 4};
  for (int chapter = 1; chapter <= 4; ++chapter) {
    std::vector<LevelProblem> problems;
    LevelSource previous = LoadLevel(chapter, 1, problems);
    LevelSource first = previous;
    for (int level = 1; level <= 10; ++level) {
      LevelSource source = LoadLevel(chapter, level, problems);
      EXPECT_EQ(source.tileSet, tileSetOfChapter[chapter]) << chapter << "_" << level;
      // Equal stock passes between neighbours, and level 1 is compared with itself; a strict rise
      // is asked only of the last level against the first.
      EXPECT_GE(StockOf(source), StockOf(previous)) << chapter << "_" << level;
      previous = source;
    }
    EXPECT_GT(StockOf(previous), StockOf(first)) << "chapter " << chapter;
    EXPECT_GT(previous.stock[2], first.stock[2]) << "heavy tanks in chapter " << chapter;
    EXPECT_GT(previous.paralysers.size() + previous.rockets.size(),
              first.paralysers.size() + first.rockets.size())
        << "guns in chapter " << chapter;
  }
}

}  // namespace
