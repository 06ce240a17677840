/*
 * Starts from a small level that passes every check, breaks it in one way at a time and expects
 * CheckLevel to report the rule by name; further tests walk the border between valid and invalid.
 * Fixture keeps the header lines and the grid apart so that a case can edit either, and Text joins
 * them into the source CheckLevel parses. Check defaults to chapter 2, level 3, because some rules
 * apply only to certain levels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level_validator.h"

namespace {

// A small valid level that each case breaks in one way.
struct Fixture {
  std::vector<std::string> lines = {
      "tileset 1",       "stock 2 0 0",    "caps 1 1 0 1", "player1 8 16",
      "player2 12 16",   "respawn 10 1",
  };
  std::vector<std::string> grid = std::vector<std::string>(16, "...................");

  // The radar sits far from the edges, the respawn point and both players, so a case can add
  // things elsewhere without upsetting it.
  Fixture() { Set(10, 8, 'R'); }

  // Takes a 1-based column and row, as the level lines do: Set(10, 8, 'R') writes grid[7][9].
  // Nothing checks the range, so keep to columns 1 to 19 and rows 1 to 16.
  void Set(int column, int row, char c) { grid[row - 1][column - 1] = c; }
  // Removes every line that starts with `prefix`: "respawn" takes all respawn points, and "player"
  // would take both players.
  void Drop(const std::string& prefix) {
    std::erase_if(lines, [&](const std::string& l) { return l.starts_with(prefix); });
  }
  // The new line goes to the end of the header, so these tests rely on header lines being accepted
  // in a different order.
  void Replace(const std::string& prefix, const std::string& line) {
    Drop(prefix);
    lines.push_back(line);
  }
  std::string Text() const {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    // The header has to be complete here: whatever a case pushes onto `lines` still lands before
    // the grid.
    t += "grid\n";
    for (const std::string& g : grid) t += g + "\n";
    return t;
  }
};

std::vector<std::string> RulesOf(const std::vector<LevelProblem>& problems) {
  std::vector<std::string> rules;
  for (const LevelProblem& p : problems) rules.push_back(p.rule + ": " + p.message);
  return rules;
}

// Asks only that the rule is among the problems, since one break may trip others as well.
bool HasRule(const std::vector<LevelProblem>& problems, const std::string& rule) {
  for (const LevelProblem& p : problems)
    if (p.rule == rule) return true;
  return false;
}

std::vector<LevelProblem> Check(const Fixture& f, int chapter = 2, int level = 3) {
  return CheckLevel(f.Text(), chapter, level, nullptr);
}

TEST(LevelValidator, AcceptsTheBaseFixture) {
  Fixture f;
  EXPECT_TRUE(Check(f).empty()) << ::testing::PrintToString(RulesOf(Check(f)));
}

// `rule` must equal the text of LevelProblem::rule exactly, and `chapter` and `level` choose which
// level-specific rules apply to the case.
struct BrokenCase {
  const char* what;
  const char* rule;
  int chapter;
  int level;
  std::function<void(Fixture&)> breakIt;
};

// Each case breaks exactly one thing the game relies on; the validator must name that rule.
const BrokenCase kBroken[] = {
    {"a grid character that is no cell code", "cell codes", 2, 3,
     [](Fixture& f) { f.Set(3, 3, '9'); }},
    {"no radar", "radar", 2, 3, [](Fixture& f) { f.Set(10, 8, '.'); }},
    {"a radar on the edge", "radar", 2, 3, [](Fixture& f) { f.Set(19, 5, 'R'); }},
    {"radar cells side by side", "radar", 2, 3, [](Fixture& f) { f.Set(11, 8, 'R'); }},
    {"radar cells corner to corner", "radar", 2, 3, [](Fixture& f) { f.Set(9, 9, 'R'); }},
    {"a radar under a structure", "radar", 2, 3,
     [](Fixture& f) { f.lines.push_back("structure struct01 9 7"); }},
    {"a respawn point outside the map", "inside the map", 2, 3,
     [](Fixture& f) { f.lines.push_back("respawn 20 1"); }},
    {"a player spawn on a brick", "on ground", 2, 3, [](Fixture& f) { f.Set(8, 16, '#'); }},
    {"a gun on a web", "on ground", 2, 3,
     [](Fixture& f) { f.Set(3, 3, '*'); f.lines.push_back("paralyser 3 3"); }},
    {"a gun on a free cell of a structure's picture", "clear of structures", 2, 3,
     [](Fixture& f) { f.lines.push_back("structure struct02 3 3"); f.lines.push_back("rocket 5 3"); }},
    {"a gun on a respawn point", "one per cell", 2, 3,
     [](Fixture& f) { f.lines.push_back("rocket 10 1"); }},
    {"a respawn point beside the radar", "radar ring", 2, 3,
     [](Fixture& f) { f.lines.push_back("respawn 11 9"); }},
    {"no spawn for player 2", "player spawns", 2, 3, [](Fixture& f) { f.Drop("player2"); }},
    {"both players on one cell", "player spawns", 2, 3,
     [](Fixture& f) { f.Replace("player2", "player2 8 16"); }},
    {"stock without a respawn point", "stock", 2, 3, [](Fixture& f) { f.Drop("respawn"); }},
    {"a structure past the edge", "structures", 2, 3,
     [](Fixture& f) { f.lines.push_back("structure struct02 18 5"); }},
    {"the respawn point walled in", "ways", 2, 3,
     [](Fixture& f) { f.Set(9, 1, 'X'); f.Set(11, 1, 'X'); f.Set(10, 2, 'X'); }},
    {"a deep river between the enemy and player 1", "ways", 2, 3,
     [](Fixture& f) {
       // Rows 14 and 15 become water from edge to edge, which cuts the players on row 16 off from
       // the respawn point on row 1 with no way round.
       f.grid[13] = "~~~~~~~~~~~~~~~~~~~";
       f.grid[14] = "~~~~~~~~~~~~~~~~~~~";
     }},
    {"a fixed bonus cell that is not open", "fixed bonuses", 4, 8,
     [](Fixture& f) { f.Set(10, 14, '#'); }},
    {"a fixed bonus walled in", "fixed bonuses", 4, 8,
     [](Fixture& f) {
       // Stone on all four sides of (10, 14) while the cell itself stays open, so this case
       // differs from the one before, where the cell is covered.
       f.Set(9, 14, 'X');
       f.Set(11, 14, 'X');
       f.Set(10, 13, 'X');
       f.Set(10, 15, 'X');
     }},
    {"the first level on another tile set", "first level", 1, 1,
     [](Fixture& f) { f.Replace("player1", "player1 10 16"); }},
    {"the first level with player 1 away from the tutorial marker", "first level", 1, 1,
     [](Fixture& f) { f.Replace("tileset", "tileset 2"); }},
    {"an early chapter ending on tile set 4", "chapter end", 2, 10,
     [](Fixture& f) { f.Replace("tileset", "tileset 4"); }},
    {"the last level of the game off tile set 4", "chapter end", 4, 10, [](Fixture&) {}},
    {"a border-water level without water at the edge", "border water", 2, 4, [](Fixture&) {}},
    {"a decoration off the battlefield", "decorations", 2, 3,
     [](Fixture& f) { f.lines.push_back("decor env01 20 1"); }},
    {"an unknown line", "syntax", 2, 3, [](Fixture& f) { f.lines.push_back("turret 3 3"); }},
    {"a short grid row", "syntax", 2, 3, [](Fixture& f) { f.grid[4] = "......"; }},
    {"stock too large for its byte", "syntax", 2, 3,
     [](Fixture& f) { f.Replace("stock", "stock 256 0 0"); }},
};

TEST(LevelValidator, RefusesEachBrokenLevelByItsRule) {
  for (const BrokenCase& c : kBroken) {
    // A fresh fixture for each case keeps one break from leaking into the next.
    Fixture f;
    c.breakIt(f);
    std::vector<LevelProblem> problems = Check(f, c.chapter, c.level);
    EXPECT_TRUE(HasRule(problems, c.rule))
        << c.what << " should break '" << c.rule << "', got "
        << ::testing::PrintToString(RulesOf(problems));
  }
}

TEST(LevelValidator, NeedsTwentyOpenCells) {
  // One open row (19 cells) with the radar beneath it; the rest is stone.
  Fixture f;
  f.grid.assign(16, "XXXXXXXXXXXXXXXXXXX");
  f.grid[0] = "...................";
  f.Set(10, 2, 'R');
  // The old player cells on row 16 are now stone, and the old respawn point at (10, 1) would touch
  // the radar at (10, 2), so all three move along the open row. That leaves the count of open
  // cells as the only fault, as the empty result below confirms.
  f.Replace("player1", "player1 5 1");
  f.Replace("player2", "player2 15 1");
  f.Replace("respawn", "respawn 1 1");
  EXPECT_TRUE(HasRule(Check(f), "open cells"));

  f.Set(1, 2, '.');  // the twentieth open cell
  EXPECT_TRUE(Check(f).empty()) << ::testing::PrintToString(RulesOf(Check(f)));
}

TEST(LevelValidator, BricksAndFreeStructureCellsCountAsWays) {
  Fixture f;
  // A brick wall across the map: the enemy shoots through it.
  f.grid[4] = "###################";
  // Row 5 lies between the respawn point on row 1 and the players on row 16, so each full wall
  // here must be crossed.
  EXPECT_TRUE(Check(f).empty()) << ::testing::PrintToString(RulesOf(Check(f)));
  // A hedgehog wall lets shells over but no tank through.
  f.grid[4] = "^^^^^^^^^^^^^^^^^^^";
  EXPECT_TRUE(HasRule(Check(f), "ways"));
  // The free column of a jungle ruin is a way; its trap cells are not.
  f.Replace("tileset", "tileset 2");
  // Opens columns 10 to 12 of row 5; the structure then closes 11 and 12, so column 10 is the only
  // gap left in the wall.
  f.grid[4] = "^^^^^^^^^...^^^^^^^";
  f.lines.push_back("structure struct01 10 4");  // blocks (11..12, 4..5), leaves column 10
  EXPECT_TRUE(Check(f).empty()) << ::testing::PrintToString(RulesOf(Check(f)));
}

TEST(LevelValidator, BorderWaterMustMatchTheShoresTheGameDraws) {
  // The city river level: water across rows 6..9 from edge to edge, a bridge in the middle.
  Fixture f;
  for (int row = 5; row <= 8; ++row) f.grid[row] = "~~~~~~~~~.~~~~~~~~~";
  // The river has overwritten the fixture's radar at (10, 8), so a new one goes in below the
  // water.
  f.Set(10, 13, 'R');
  EXPECT_TRUE(Check(f, 2, 4).empty()) << ::testing::PrintToString(RulesOf(Check(f, 2, 4)));

  // One row more at the west edge: that edge cell would be drawn with the wrong shore.
  f.Set(1, 5, '~');
  EXPECT_TRUE(HasRule(Check(f, 2, 4), "border water"));

  // The same river elsewhere is just a river.
  EXPECT_FALSE(HasRule(Check(f, 2, 3), "border water"));
}

}  // namespace
