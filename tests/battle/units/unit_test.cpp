/*
 * Drives units over a small map and checks turning, stepping from cell to cell, disputes over a
 * cell, line of fire, fades and key control. Command only records an order; later updates, made
 * directly or through Frame, carry it out. A position is the lower right corner of a cell in
 * pixels, so the columns and rows given to Tank count from 1 while map cells count from 0. The
 * map, gUnits and the time stop flag are global, so tests that make a unit per case clear the list
 * after it, and those that stop time start it again.
 */
#include <gtest/gtest.h>

#include "battle/battle_flags.h"
#include "battle/effects/track_mark.h"
#include "battle/fixture.h"
#include "battle/level/level_frame.h"
#include "battle/level/reinforcements.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/sound.h"
#include "platform/test_hooks.h"

using Units = LevelTest;

namespace {

// Appending to gUnits is what lets UpdateUnits and RecountUnits reach the unit, and the order of
// calls to this helper becomes the order in which units are handled.
std::shared_ptr<TUnit> Tank(int column1, int row1, int speed = 4, int turnStep = 15) {
  auto unit = std::make_shared<TUnit>();
  unit->SetPosition(48 * column1, 48 * row1);
  unit->speed = speed;
  unit->turnStep = turnStep;
  unit->hp = 20;
  ListAppend(gUnits, unit);
  return unit;
}

// One level frame of the unit passes.
void Frame() {
  // Keep this order: RecountUnits judges the steps taken by the previous UpdateUnits and sets a
  // losing unit back before anything moves again.
  gMap->DrawGround(gLevelGroundPasses);
  RecountUnits();
  UpdateUnits();
}

}  // namespace

TEST_F(Units, PositionCellAndDrawnCentre) {
  OpenField();
  auto unit = Tank(4, 6);
  unit->SetPosition(192, 288);
  EXPECT_EQ(unit->cellX, 4);
  EXPECT_EQ(unit->cellY, 6);
  EXPECT_TRUE(unit->AtRest());
  EXPECT_EQ(unit->x - unit->drawOffsetX, 168.0f);
  EXPECT_EQ(unit->y - unit->drawOffsetY, 264.0f);
}

TEST_F(Units, TurningSequences) {
  OpenField();
  struct Case {
    float from;
    int key;
    std::vector<float> facings;
  };
  // Keys 37 to 40 are left, up, right and down, wanting 270, 0, 90 and 180 degrees. The unit turns
  // the shorter way, and an exact half turn, such as 90 to 270, goes clockwise. Passing north
  // wraps, so 345 + 15 is stored as 0, not 360.
  const Case cases[] = {
      {0.0f, 37, {345, 330, 315, 300, 285, 270}},
      {90.0f, 37, {105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 270}},
      {270.0f, 38, {285, 300, 315, 330, 345, 0}},
      {0.0f, 39, {15, 30, 45, 60, 75, 90}},
      {180.0f, 38, {195, 210, 225, 240, 255, 270, 285, 300, 315, 330, 345, 0}},
      {90.0f, 38, {75, 60, 45, 30, 15, 0}},
  };
  for (const Case& c : cases) {
    auto unit = Tank(5, 5);
    unit->facing = c.from;
    unit->wantedFacing = static_cast<int>(c.from);
    unit->Command(c.key);
    std::vector<float> seen;
    for (size_t k = 0; k < c.facings.size(); ++k) {
      unit->Update();
      seen.push_back(unit->facing);
    }
    EXPECT_EQ(seen, c.facings) << "from " << c.from << " key " << c.key;
    unit->Update();
    EXPECT_EQ(unit->facing, c.facings.back());
    EXPECT_EQ(unit->moving, 0);
    EXPECT_TRUE(unit->AtRest());  // turning never steps
    ListClear(gUnits);
  }
}

TEST_F(Units, StepLengthsFollowTheTerrainLeft) {
  struct Case {
    int kind;
    bool block;  // a 2 x 2 block of it, so swamp slows
    int speed;
    int frames;
  };
  // A cell is 48 pixels, so speed 4 needs 48 / 4 = 12 frames on ground. Ice takes 8 frames for
  // speeds 3 and 4 alike, and swamp stretches 12 to 16 but leaves speed 1 at 48. A lone swamp cell
  // does not slow at all.
  const Case cases[] = {
      {gKindGround, false, 4, 12}, {gKindIce, false, 4, 8},   {gKindSwamp, true, 4, 16},
      {gKindSwamp, false, 4, 12},  {gKindSwamp, true, 1, 48}, {gKindIce, false, 3, 8},
      {gKindGround, false, 2, 24},
  };
  for (const Case& c : cases) {
    OpenField();
    Put(c.kind, {{4, 4}});
    if (c.block) Put(c.kind, {{5, 4}, {4, 5}, {5, 5}});
    gMap->ComputeCorners();
    auto unit = Tank(5, 5, c.speed);  // 0-based (4, 4)
    unit->facing = 90.0f;
    unit->wantedFacing = 90;
    unit->Command(39);
    // The order sets the target at once, while x moves only in the frames that follow.
    ASSERT_EQ(unit->targetX, unit->x + 48.0f);
    int frames = 0;
    while (!unit->AtRest() && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "kind " << c.kind << " speed " << c.speed;
    EXPECT_EQ(unit->x, 48.0f * 6);
    ListClear(gUnits);
  }
}

TEST_F(Units, OrdersTheyCannotObey) {
  OpenField();
  Put(gKindBlock, {{6, 4}});
  auto unit = Tank(6, 5);  // 0-based (5, 4), the block to its right
  unit->facing = 90.0f;
  unit->wantedFacing = 90;
  unit->Command(39);
  EXPECT_TRUE(unit->AtRest());
  unit->Command(37);  // not facing left yet: only turns
  EXPECT_EQ(unit->wantedFacing, 270);
  EXPECT_TRUE(unit->AtRest());
  auto edge = Tank(1, 1);  // the map's corner
  edge->Command(38);
  EXPECT_TRUE(edge->AtRest());
  edge->frozen = 1;
  // The tank already faces down and key 40 means down, so no turn is needed and the freeze alone
  // refuses the step.
  edge->facing = 180.0f;
  edge->Command(40);
  EXPECT_TRUE(edge->AtRest());
  // During a time stop only the players' tanks take orders.
  edge->frozen = 0;
  gTimeStopActive = 1;
  edge->Command(40);
  EXPECT_TRUE(edge->AtRest());
  gPlayer1 = std::make_shared<TPlayerTank>();
  gPlayer1->SetPosition(48 * 3, 48 * 3);
  gPlayer1->facing = 180.0f;
  gPlayer1->Command(40);
  EXPECT_FALSE(gPlayer1->AtRest());
  gTimeStopActive = 0;
}

TEST_F(Units, TrackMarksEveryFortyCountedPixels) {
  OpenField();
  gEffectsDensity = 1.0f;
  auto unit = Tank(2, 5);
  unit->facing = 90.0f;
  unit->wantedFacing = 90;
  std::vector<int> marksAtStep;
  int step = 0;
  for (int cell = 0; cell < 2; ++cell) {
    unit->Command(39);
    for (int k = 1; k <= 12; ++k) {
      ++step;
      const size_t before = ListCount(gTrackMarks);
      Frame();
      if (ListCount(gTrackMarks) > before) marksAtStep.push_back(step);
    }
    ASSERT_TRUE(unit->AtRest());
  }
  // The first mark falls at 10 * 4 = 40 pixels. The second comes 11 steps later, not 10, so the
  // counted pixels are not simply the pixels driven.
  EXPECT_EQ(marksAtStep, (std::vector<int>{10, 21}));
  auto mark = gTrackMarks.First();
  EXPECT_EQ(mark->rotation, 90);
  EXPECT_EQ(mark->life, 10000);
}

TEST_F(Units, TheEarlierUnitWinsACellBothStepInto) {
  OpenField();
  auto left = Tank(4, 5);   // 0-based (3, 4)
  auto right = Tank(6, 5);  // 0-based (5, 4); the free cell between them
  left->facing = 90.0f;
  left->wantedFacing = 90;
  right->facing = 270.0f;
  right->wantedFacing = 270;
  // This frame records both tanks on their own cells before either is ordered to move.
  Frame();
  // Both are ordered in the same update pass and both take a first step ...
  gMap->DrawGround(gLevelGroundPasses);
  RecountUnits();
  left->Command(39);
  right->Command(37);
  UpdateUnits();
  EXPECT_EQ(left->x, 48.0f * 4 + 4);
  EXPECT_EQ(right->x, 48.0f * 6 - 4);
  // ... and the next occupancy pass puts the later one back on its own cell.
  gMap->DrawGround(gLevelGroundPasses);
  RecountUnits();
  EXPECT_FALSE(left->AtRest());
  EXPECT_TRUE(right->AtRest());
  EXPECT_EQ(right->x, 48.0f * 6);
  // The left tank has already made one of its 12 steps, so 11 of these frames finish the move and
  // the last finds it at rest.
  for (int k = 0; k < 12; ++k) Frame();
  EXPECT_EQ(left->x, 48.0f * 5);
}

TEST_F(Units, AStepIntoAStandingUnitIsCancelled) {
  OpenField();
  auto mover = Tank(4, 5);
  mover->facing = 90.0f;
  mover->wantedFacing = 90;
  Frame();
  mover->Command(39);
  // The cell was free when the order was given, so the step is cancelled by the recount, before
  // the first pixel is moved. The blocker wins although it comes later in gUnits: a standing unit
  // keeps its cell whatever the order.
  auto blocker = Tank(5, 5);  // arrives on the target cell after the order
  Frame();
  EXPECT_TRUE(mover->AtRest());
  EXPECT_EQ(mover->x, 48.0f * 4);
  EXPECT_EQ(blocker->x, 48.0f * 5);
}

TEST_F(Units, LineOfFire) {
  OpenField();
  auto unit = Tank(4, 6);
  unit->SetPosition(192, 288);  // 0-based (3, 5)
  struct Case {
    float facing;
    int column, row, answer;
  };
  // The answer is 1 for a cell straight ahead, -1 for one straight behind, and 0 for one off the
  // line or the unit's own cell. At 105 degrees, in mid-turn, it is 0 even for a cell in the same
  // row.
  const Case cases[] = {
      {90, 7, 5, 1},   {90, 0, 5, -1},  {90, 3, 4, 0},  {90, 3, 5, 0},  {270, 0, 5, 1}, {270, 7, 5, -1},
      {0, 3, 0, 1},    {0, 3, 15, -1},  {0, 4, 0, 0},   {180, 3, 9, 1}, {180, 3, 2, -1}, {105, 7, 5, 0},
      {105, 3, 0, 0},
  };
  for (const Case& c : cases) {
    unit->facing = c.facing;
    EXPECT_EQ(unit->LineOfFire(c.column, c.row), c.answer) << c.facing << ": " << c.column << "," << c.row;
  }
}

TEST_F(Units, FadesInOverTwentyDraws) {
  OpenField();
  auto unit = Tank(4, 6);
  for (int k = 0; k < 19; ++k) unit->Draw();
  EXPECT_LT(unit->fadeIn, 1.0f);
  unit->Draw();
  // Twenty float additions may miss 1 by a rounding error, hence the tolerance here; one more draw
  // must settle on exactly 1.
  EXPECT_FLOAT_EQ(unit->fadeIn, 1.0f);
  unit->Draw();
  EXPECT_EQ(unit->fadeIn, 1.0f);
}

TEST_F(Units, TheMuzzleGlowFadesInFourteenFramesButNotForAnEnemyInATimeStop) {
  OpenField();
  auto unit = Tank(4, 6);
  unit->flash = 0.4f;
  int frames = 0;
  // The loop ends only on exactly 0, so the fade has to stop there and not pass below it; the cap
  // turns a miss into a failed check, not a hang.
  while (unit->flash != 0.0f && frames < 100) {
    unit->DrawOverlay();
    ++frames;
  }
  EXPECT_EQ(frames, 14);
  unit->flash = 0.4f;
  gTimeStopActive = 1;
  unit->DrawOverlay();
  EXPECT_EQ(unit->flash, 0.4f);
  gTimeStopActive = 0;
}

TEST_F(Units, APlayerTankDrivesWithItsKeys) {
  OpenField();
  gPlayer1 = std::make_shared<TPlayerTank>();
  gPlayer1->SetPosition(48 * 5, 48 * 5);
  gPlayer1->speed = 4;
  gPlayer1->turnStep = 15;
  ListAppend(gUnits, gPlayer1);
  TTestHooks::HoldKey(KeyRight, true);
  // Six frames turn the tank from 0 to 90 degrees, then twelve carry it 48 pixels.
  for (int k = 0; k < 6 + 12; ++k) Frame();
  EXPECT_EQ(gPlayer1->facing, 90.0f);
  EXPECT_EQ(gPlayer1->x, 48.0f * 6);
  TTestHooks::HoldKey(KeyRight, false);
  TTestHooks::HoldKey(KeyUp, true);
  TTestHooks::HoldKey(KeyLeft, true);  // left wins over up
  for (int k = 0; k < 12; ++k) Frame();
  EXPECT_EQ(gPlayer1->wantedFacing, 270);
  TTestHooks::HoldKey(KeyUp, false);
  TTestHooks::HoldKey(KeyLeft, false);
  gPlayer1->frozen = 1;  // a paralysed tank ignores its keys
  // A start time far ahead of the clock keeps the freeze from running out, even with a length of
  // 0, so the tank stays paralysed through the three frames.
  gPlayer1->freezeStart = 0x7fff0000;
  gPlayer1->freezeMs = 0;
  TTestHooks::HoldKey(KeyDown, true);
  for (int k = 0; k < 3; ++k) Frame();
  EXPECT_EQ(gPlayer1->wantedFacing, 270);
}
