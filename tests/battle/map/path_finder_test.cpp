#include "battle/units/path_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/unit.h"
#include "platform/bank.h"

namespace {

using Cells = std::vector<std::array<int, 2>>;

// A map drawn row by row: '.' ground (15), ',' ice (10), '~' swamp (30), 'b'
// brick (100),
// '#' a cell tanks cannot enter, 'u' a cell a unit stands on (4990). Answers a
// unit with pathFrom at 'S' (ground) and its goal at 'G' (ground) or 'U' (a
// unit's cell).
TUnit Grid(const std::vector<std::string>& picture) {
  gMap = std::make_shared<TMap>();
  gMap->columns = static_cast<int>(picture[0].size());
  gMap->rows = static_cast<int>(picture.size());
  TUnit unit;
  for (int j = 0; j < gMap->rows; ++j) {
    for (int i = 0; i < gMap->columns; ++i) {
      TTile* tile = gMap->PutTile(i, j, NewTileOfKind(gKindGround));
      const char c = picture[j][i];
      const std::string costs = ",~b#uU";
      const int cost[] = {10, 30, 100, gBlockedCost, gBlockedCost - 10, gBlockedCost - 10, 15};
      tile->cost = cost[std::min(costs.find(c), costs.size())];
      if (c == 'S') unit.pathFromX = static_cast<float>(i), unit.pathFromY = static_cast<float>(j);
      if (c == 'G' || c == 'U') unit.goalX = static_cast<float>(i), unit.goalY = static_cast<float>(j);
    }
  }
  gPathFinder->Build();
  return unit;
}

void Search(TUnit& unit) {
  gPathFinder->Reset();
  gPathFinder->InitNodes();
  gPathFinder->FindPath(unit);
}

Cells PathOf(const TUnit& unit) {
  Cells cells;
  for (int k = 0; k < unit.pathCount; ++k)
    cells.push_back({PeekU16(unit.path, 4 * k), PeekU16(unit.path, 4 * k + 2)});
  return cells;
}

struct FoundCase {
  const char* name;
  std::vector<std::string> picture;
  Cells path;
};

}  // namespace

TEST(PathFinder, FindsTheseWays) {
  const FoundCase cases[] = {
      {"next door", {"SG."}, {{1, 0}}},
      // Equal estimates: the right-hand neighbour is added before the one
      // below, so the way runs along the row first.
      {"ties go across first", {"S..", "...", "..G"}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"around a wall", {"S#G", ".#.", "..."}, {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
      {"through the gap",
       {"S.#..", "..#..", ".....", "..#.G"},
       {{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}}},
      {"ice before swamp", {"S~~", ",,G"}, {{0, 1}, {1, 1}, {2, 1}}},
      {"goal on a unit's cell", {"S.U"}, {{1, 0}, {2, 0}}},
      {"through a unit's cell", {"SuG"}, {{1, 0}, {2, 0}}},
      // Walled in by units, every open f is above the ceiling: nodes are then
      // taken in the order they were added, so the fewest steps win over the
      // cheap way along the ice.
      {"past the ceiling, first added first", {",u,,,,", "uSubbG"}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
  };
  for (const FoundCase& c : cases) {
    TUnit unit = Grid(c.picture);
    Search(unit);
    EXPECT_EQ(unit.pathStatus, gPathFound) << c.name;
    EXPECT_EQ(unit.pathIndex, 0) << c.name;
    EXPECT_EQ(PathOf(unit), c.path) << c.name;
  }
}

TEST(PathFinder, TheStartCellsOwnCostIsNotTested) {
  TUnit unit = Grid({"..", ".G"});
  unit.pathFromX = unit.pathFromY = 0.0f;
  gMap->TileAt(0, 0)->cost = gBlockedCost;
  Search(unit);
  EXPECT_EQ(unit.pathStatus, gPathFound);
  EXPECT_EQ(unit.pathCount, 2);
}

TEST(PathFinder, RefusesOrFails) {
  struct Case {
    const char* name;
    std::vector<std::string> picture;
    float fromX, fromY, goalX, goalY;  // NaN keeps the picture's cell
  };
  const float keep = std::nanf("");
  const Case cases[] = {
      {"goal is the start", {"S.."}, keep, keep, 0.0f, 0.0f},
      {"goal on a wall", {"S.#"}, keep, keep, 2.0f, 0.0f},
      {"goal past the last column", {"S.G"}, keep, keep, 3.0f, 0.0f},
      {"goal on a negative row", {"S.G"}, keep, keep, 2.0f, -1.0f},
      {"start outside", {"S.G"}, -0.5f, 0.0f, keep, keep},
      {"goal walled off", {"S.#.", "..#G"}, keep, keep, keep, keep},
      {"no map", {""}, keep, keep, keep, keep},
  };
  for (const Case& c : cases) {
    TUnit unit = Grid(c.picture);
    if (c.fromX == c.fromX) unit.pathFromX = c.fromX, unit.pathFromY = c.fromY;
    if (c.goalX == c.goalX) unit.goalX = c.goalX, unit.goalY = c.goalY;
    // An earlier path's answer must not survive.
    unit.pathStatus = gPathFound;
    unit.pathCount = 3;
    unit.pathIndex = 2;
    Search(unit);
    EXPECT_EQ(unit.pathStatus, gPathFailed) << c.name;
    EXPECT_EQ(unit.pathCount, 0) << c.name;
    EXPECT_EQ(unit.pathIndex, 0) << c.name;
  }
}

TEST(PathFinder, StartAndGoalInOneCellFailWithoutSearching) {
  TUnit unit = Grid({"S..", "...", "..."});
  unit.pathFromX = 0.2f;
  unit.goalX = 0.7f;
  Search(unit);
  EXPECT_EQ(unit.pathStatus, gPathFailed);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(gPathFinder->GetNode(i, j)->closed, 0) << i << "," << j;
}

TEST(PathFinder, EachSearchUsesThisFramesCosts) {
  // The same finder serves one tank after another; a wall raised between two
  // searches turns the second one aside.
  TUnit first = Grid({"S.G", "..."});
  Search(first);
  EXPECT_EQ(PathOf(first), (Cells{{1, 0}, {2, 0}}));
  gMap->TileAt(1, 0)->cost = gBlockedCost;
  TUnit second;
  second.pathFromX = first.pathFromX;
  second.goalX = first.goalX;
  Search(second);
  EXPECT_EQ(PathOf(second), (Cells{{0, 1}, {1, 1}, {2, 1}, {2, 0}}));
  EXPECT_EQ(PathOf(first), (Cells{{1, 0}, {2, 0}}));
}
