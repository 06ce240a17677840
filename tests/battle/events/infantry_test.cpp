/*
 * Checks the men on foot: where a scatter puts them, how they wander, flee, animate and scream,
 * and how a unit crushes them. A test places men and units by hand, moves the virtual clock where
 * time matters, runs UpdateInfantry and then reads the man, gInfantry and gDecals. Tests that loop
 * over named cases call Cleanup before each one, because they compare exact counts and positions.
 * The set-up seeds the random numbers, so wandering and screaming repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "battle/effects/decal.h"
#include "battle/events/infantry.h"
#include "battle/fixture.h"
#include "platform/random.h"

using Infantry = ExtrasTest;

namespace {

// A man whose drawn point is (cx, cy).
std::shared_ptr<TMan> ManAt(int cx, int cy) {
  AddMan(cx - 20, cy - 20);
  std::shared_ptr<TMan> man;
  // Walks to the end of the list to get the newest man, which relies on AddMan adding at the back.
  for (const auto& m : gInfantry) man = m;
  // Corner plus offset gives the drawn point: for cx = 276 that is 256 + 20.
  man->offsetX = man->offsetY = 20;
  return man;
}

// A standing man on the 0-based cell, drawn at its middle.
std::shared_ptr<TMan> ManOnCell(int column, int row) {
  auto man = ManAt(48 * column + 24, 48 * row + 24);
  // With the target equal to the position he has no walk under way, so the next update is free to
  // choose one.
  man->x = man->targetX = 48 * column;
  man->y = man->targetY = 48 * row;
  man->offsetX = man->offsetY = 24;
  return man;
}

// Asks the list, not the pointer: the test's own shared_ptr keeps a removed man's object in
// existence.
bool Alive(const std::shared_ptr<TMan>& man) { return gInfantry.FindNode(man.get()) != nullptr; }

}  // namespace

TEST_F(Infantry, ScatterOnOpenCellsWithoutGuns) {
  // Walls everywhere but a few open cells of each kind; a gun stands on one of them.
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j) Put(gKindBrick, {{i, j}});
  Put(gKindIce, {{1, 1}});
  Put(gKindSwamp, {{2, 2}});
  Put(gKindWeb, {{3, 3}});
  Put(gKindGround, {{4, 4}, {5, 5}});
  Put(gKindHedgehog, {{6, 6}});
  // A gun's position is the lower-right corner of its cell, so 288 covers 240 to 288, which is
  // cell 5.
  Gun(48 * 6, 48 * 6);  // on (5, 5)

  gInfantryOnMap = 0;
  ScatterInfantry();
  EXPECT_EQ(gInfantry.Count(), 0u) << "infantry off";

  gInfantryOnMap = 1;
  // Read before the clock moves, so that a reset during the scatter gives a strictly later time.
  const int before = Now();
  Advance(100);
  ScatterInfantry();
  // Forty men share four open cells, so a cell may hold several; the set below keeps each corner
  // once.
  ASSERT_EQ(gInfantry.Count(), 40u);
  std::set<std::pair<int, int>> used;
  for (const auto& man : gInfantry) {
    used.insert({man->x, man->y});
    EXPECT_GE(man->offsetX, 16);
    EXPECT_LE(man->offsetX, 32);
    EXPECT_GE(man->offsetY, 16);
    EXPECT_LE(man->offsetY, 32);
  }
  // Corners of cells 1 to 4. The hedgehog's 288 and the gun's 240 are left out, so a man there
  // fails the test.
  const std::set<std::pair<int, int>> open{{48, 48}, {96, 96}, {144, 144}, {192, 192}};
  for (const auto& cell : used) EXPECT_TRUE(open.count(cell)) << cell.first << "," << cell.second;
  EXPECT_GT(gLastScreamTime, before) << "every new man resets the scream time";

  // Nothing open but the gun's cell: no men, and the scatter ends.
  ListClear(gInfantry);
  // The ground under the gun is now the only cell of an open kind, so a search that waited for a
  // free one would never return.
  Put(gKindBrick, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  ScatterInfantry();
  EXPECT_EQ(gInfantry.Count(), 0u);
}

TEST_F(Infantry, AUnitCrushesEveryManWithinTwentyPixels) {
  struct Case {
    const char* name;
    // Returns a bare pointer, which stays valid only because the unit is also held by gUnits.
    std::function<TUnit*()> unit;  // at position (300, 300): its centre is (276, 276)
  };
  const Case cases[] = {
      {"player tank", [] { return Player(gPlayer1, 300, 300).get(); }},
      {"enemy tank", [] { return Enemy(300, 300).get(); }},
      {"neutral gun", [] { return Gun(300, 300).get(); }},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    TUnit* unit = c.unit();
    unit->facing = 90;
    // Distances from the centre are 0, 12, 20 and about 17 pixels, so the limit of 20 itself still
    // crushes.
    const auto group = {ManAt(276, 276), ManAt(288, 276), ManAt(276, 256), ManAt(264, 264)};
    const auto outside = ManAt(297, 276);  // 21 pixels
    UpdateInfantry();
    for (const auto& man : group) EXPECT_FALSE(Alive(man)) << c.name;
    EXPECT_TRUE(Alive(outside)) << c.name;
    EXPECT_EQ(unit->score, 4) << c.name;
    // Three dark tracks for each of the four men.
    EXPECT_EQ(unit->darkTracks, 12) << c.name;
    EXPECT_EQ(gDecals.Count(), 4u) << c.name << ": one pool of blood each";
  }
}

TEST_F(Infantry, AManKilledAwayFromEveryUnitStillBleedsAndLeaves) {
  auto man = ManOnCell(5, 5);
  man->dead = 1;  // as a blast ring leaves him, with no unit on the map
  UpdateInfantry();
  EXPECT_FALSE(Alive(man));
  EXPECT_EQ(gDecals.Count(), 1u);
}

TEST_F(Infantry, TheBloodPoolDrawsItsTurnBeforeItsSize) {
  for (const uint32_t seed : {3u, 11u, 2024u}) {
    SCOPED_TRACE(seed);
    gDecals.Clear();
    // Made before the seeding below, so that no draw used in making him can shift the sequence.
    auto man = ManOnCell(5, 5);
    man->dead = 1;
    SeedRandom(seed);
    const int turn = RandomInt(0, 359);
    const float size = static_cast<float>(RandomReal(0.85, 1.4));
    // Seeding again makes the pass draw the same two numbers. Another draw before them, or the
    // size before the turn, would change both results.
    SeedRandom(seed);
    UpdateInfantry();
    ASSERT_EQ(gDecals.Count(), 1u);
    EXPECT_EQ(gDecals.First()->rotation, turn);
    EXPECT_EQ(gDecals.First()->scale, size);
  }
}

TEST_F(Infantry, FleesToTheFarthestFreeNeighbour) {
  struct Case {
    const char* name;
    int threatX, threatY;  // the unit's centre; the man is drawn at (264, 264)
    std::vector<std::array<int, 2>> walls;
    int wantX, wantY, rotation;  // his target cell's corner
  };
  // Ties settle the order. With the west walled and the threat 100 pixels east, north and south
  // are equally far (100 and 48 pixels along the axes) and north wins. With the threat north-east,
  // west and south tie at 148 and 100, and west wins.
  const Case cases[] = {
      {"threat east: west", 364, 264, {}, 192, 240, -90},
      {"threat west: east", 164, 264, {}, 288, 240, 90},
      {"threat south: north", 264, 364, {}, 240, 192, 0},
      {"threat north: south", 264, 164, {}, 240, 288, 180},
      {"west walled: north before south", 364, 264, {{4, 5}}, 240, 192, 0},
      {"north-east: west before south", 364, 164, {}, 192, 240, -90},
      {"boxed in: stays", 364, 264, {{4, 5}, {6, 5}, {5, 4}, {5, 6}}, 240, 240, 0},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    for (const auto& w : c.walls) Put(gKindBrick, {w});
    // A unit's centre lies 24 pixels up and left of its position, so 24 is added back. At 100
    // pixels or more it is too far off to crush him.
    Enemy(c.threatX + 24, c.threatY + 24);
    auto man = ManOnCell(5, 5);
    UpdateInfantry();
    EXPECT_EQ(man->targetX, c.wantX) << c.name;
    EXPECT_EQ(man->targetY, c.wantY) << c.name;
    EXPECT_EQ(man->rotation, c.rotation) << c.name;
  }
}

TEST_F(Infantry, WalksOnePixelAFrameAndOnlyIntoOpenCells) {
  // A corridor of three cells on row 5, walls around it; no unit anywhere.
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j)
      if (j != 5 || i < 5 || i > 7) Put(gKindBrick, {{i, j}});
  auto man = ManOnCell(5, 5);
  std::set<int> columns;
  // Crossing from cell 5 to cell 7 takes at least 96 frames at one pixel each, so 2000 leave room
  // for many turns.
  for (int k = 0; k < 2000; ++k) {
    const int x = man->x, y = man->y;
    Advance(25);
    UpdateInfantry();
    // Adding both axes also rules out a diagonal step.
    ASSERT_LE(std::abs(man->x - x) + std::abs(man->y - y), 1);
    ASSERT_EQ(man->y, 240);
    ASSERT_GE(man->x, 240);
    ASSERT_LE(man->x, 336);
    // A multiple of 48 means he stands exactly on a cell, not between two.
    if (man->x % 48 == 0) columns.insert(man->x / 48);
  }
  EXPECT_EQ(columns, (std::set<int>{5, 6, 7})) << "he wanders the whole corridor";
}

TEST_F(Infantry, AnimatesEveryHundredAndFiftyMilliseconds) {
  auto man = ManOnCell(5, 5);
  // Starts the frame's time here, so the six steps of 25 ms add up to exactly 150.
  man->lastFrameTime = Now();
  for (int k = 0; k < 6; ++k) {
    Advance(25);
    UpdateInfantry();
  }
  EXPECT_EQ(man->frame, 0) << "150 ms is not yet more than 150";
  Advance(25);
  UpdateInfantry();
  EXPECT_EQ(man->frame, 1);
  // Frame 8 is the last one; 200 ms is past the limit again, so the next step wraps to 0.
  man->frame = 8;
  Advance(200);
  UpdateInfantry();
  EXPECT_EQ(man->frame, 0) << "nine frames, then round again";
}

TEST_F(Infantry, TimeStopFreezesMenButNotTheCrush) {
  auto walker = ManOnCell(2, 2);
  // Halfway through an order to walk east, so without the stop he would move at once, and 500 ms
  // would change his frame too.
  walker->targetX = 96 + 48;
  walker->stepX = 1;
  walker->lastFrameTime = Now();
  gTimeStopActive = 1;
  gTimeStopStart = Now();
  for (int k = 0; k < 20; ++k) {
    Advance(25);
    UpdateInfantry();
  }
  EXPECT_EQ(walker->x, 96);
  EXPECT_EQ(walker->frame, 0);

  // The stop is still on here; the tank's centre is on the victim and far from the walker.
  auto tank = Enemy(300, 300);
  auto victim = ManAt(276, 276);
  UpdateInfantry();
  EXPECT_FALSE(Alive(victim));
  EXPECT_EQ(tank->score, 1);
}

TEST_F(Infantry, ScreamsOnlyForPlayersAndNotInTheFirstFiveSeconds) {
  struct Case {
    const char* name;
    bool player;
  };
  for (const Case& c : {Case{"player", true}, Case{"enemy", false}}) {
    TLevelRun::Cleanup();
    OpenField();
    // A man boxed in stands every frame, so he may scream every frame.
    Put(gKindBrick, {{4, 5}, {6, 5}, {5, 4}, {5, 6}});
    auto man = ManOnCell(5, 5);
    // Making a man resets the scream time, so the value to compare with is read after him.
    const int created = gLastScreamTime;
    if (c.player)
      Player(gPlayer1, 264 + 100 + 24, 264 + 24);
    else
      Enemy(264 + 100 + 24, 264 + 24);
    // Ends at exactly 5000 ms, which still counts as too early.
    for (int k = 0; k < 200; ++k) {  // 5000 ms
      Advance(25);
      UpdateInfantry();
    }
    EXPECT_EQ(gLastScreamTime, created) << c.name;
    // Another 2500 ms gives a player's man a hundred chances to scream, while an enemy at the same
    // distance must leave the time untouched.
    for (int k = 0; k < 100; ++k) {
      Advance(25);
      UpdateInfantry();
    }
    EXPECT_EQ(gLastScreamTime != created, c.player) << c.name;
  }
}
