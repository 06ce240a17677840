/*
 * Checks the battle map from loading to path costs. The MapLoad tests write a level file, build it
 * through TMap::Load and SetUpLevel, and look at the globals filled from it. The MapCells and
 * MapCosts tests start from an open field, put tiles in place and then ask the map or run
 * UpdateCosts. Two ways of counting meet here: tiles, KindAt and HitCell count cells from 0, while
 * IsPassableAt, CanShootOverAt, SpeedBonusAt and SetOccupant count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "battle/events/bonus.h"
#include "battle/events/infantry.h"
#include "battle/fixture.h"
#include "battle/level/level_frame.h"
#include "battle/level/level_run.h"
#include "battle/level/reinforcements.h"
#include "battle/map/day_night.h"
#include "battle/map/decoration.h"
#include "battle/map/structure.h"
#include "battle/units/path_costs.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "battle/units/unit_passes.h"
#include "platform/bank.h"

using MapLoad = LevelTest;
using MapCells = LevelTest;
using MapCosts = LevelTest;

namespace {

// The map of the level and what its file places on it, as the level's start builds them.
int Load(int level) {
  gMap = std::make_shared<TMap>();
  TLevelFile file;
  // A refused file stops here, before SetUpLevel could place units or respawn points from it.
  if (gMap->Load(level, file) == 0) return 0;
  SetUpLevel(file, level);
  return 1;
}

std::vector<std::array<int, 2>> RadarCells() {
  std::vector<std::array<int, 2>> cells;
  // Each radar takes four bytes: its column and then its row, both 16-bit.
  for (int64_t at = 0; at < BufferSize(gMap->radarCells); at += 4)
    cells.push_back({PeekU16(gMap->radarCells, at), PeekU16(gMap->radarCells, at + 2)});
  return cells;
}

}  // namespace

TEST_F(MapLoad, BuildsTheLevelFromTheFile) {
  TLevelBytes b;
  b.tileSet = 1;
  // One code per column, all in row 3. Codes 0 to 8 each have their own kind, and the larger ones
  // tried here, 9 and 255, become plain ground.
  const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255};
  const int kinds[] = {gKindGround, gKindBrick, gKindBlock,     gKindRadar,  gKindWater, gKindIce,
                       gKindSwamp,  gKindWeb,   gKindHedgehog, gKindGround, gKindGround};
  for (int k = 0; k < 11; ++k) b.cells[k][3] = static_cast<uint8_t>(codes[k]);
  b.cells[12][9] = 3;
  b.bias[4][7] = 33;
  // Kind 11 is a decoration whose numbers are pixels; kind 16 is a structure whose numbers are
  // cells counted from 1.
  b.objects = {{300, 200, 11}, {5, 10, 16}, {40, 50, 14}};
  b.guns = {{2, 2}};
  b.rocketGuns = {{4, 5}};
  b.respawns = {{1, 1}, {19, 1}};
  b.spawns = {10, 16, 9, 15};
  b.stockAndCaps = {4, 3, 2, 1, 1, 2, 3};
  // Chapter 1, level 3, the same level that Load(3) reads below.
  b.Write(1, 3);

  ASSERT_EQ(Load(3), 1);
  EXPECT_EQ(gMap->columns, 19);
  EXPECT_EQ(gMap->rows, 16);
  EXPECT_EQ(gTileSet, 1);
  for (int k = 0; k < 11; ++k) EXPECT_EQ(gMap->tiles[k][3]->kind, kinds[k]) << "code " << codes[k];
  EXPECT_EQ(RadarCells(), (std::vector<std::array<int, 2>>{{3, 3}, {12, 9}}));  // column order
  EXPECT_EQ(gMap->costBias[4][7], 33);
  ASSERT_EQ(ListCount(gDecorations), 1u);  // kind 14 is skipped
  EXPECT_EQ(gDecorations.First()->x, 300);
  ASSERT_EQ(ListCount(gStructures), 1u);
  EXPECT_EQ(gMap->tiles[4][9]->kind, gKindBlock);  // struct01 of set 1 from 1-based (5, 10)
  EXPECT_EQ(gMap->tiles[4][9]->hidden, 1);
  // Guns in file order, paralysing first, standing on their cells.
  ASSERT_EQ(ListCount(gUnits), 2u);
  // Kind 0 marks the paralysing gun, which must come before the rocket gun.
  auto gun = std::dynamic_pointer_cast<TTurret>(gUnits.First());
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->kind, 0);
  EXPECT_EQ(gun->side, gSideGun);
  // The file's column 2 counts from 0; a unit on that cell stands at 48 * (2 + 1) = 144 pixels,
  // and its cellX counts from 1.
  EXPECT_EQ(gun->x, 144.0f);
  EXPECT_EQ(gun->cellX, 3);
  ASSERT_EQ(ListCount(gRespawnPoints), 2u);
  EXPECT_EQ(gRespawnPointCount, 2);
  EXPECT_EQ(gP1Spawn, (std::array<int, 2>{10, 16}));
  EXPECT_EQ(gP2Spawn, (std::array<int, 2>{9, 15}));
  EXPECT_EQ(gStockTank2, 4);
  EXPECT_EQ(gStockTank3, 3);
  EXPECT_EQ(gStockTank4, 2);
  EXPECT_EQ(gAttackCapP1, 1);
  EXPECT_EQ(gAttackCapRadar, 3);
}

// The gun and respawn point are valid and come earlier in the file than the faulty rocket gun, so
// placing things while still reading would leave them behind. The refusal is reported in a single
// line that names the file.
TEST_F(MapLoad, ABrokenFileLeavesNothingBehind) {
  TLevelBytes b;
  b.guns = {{1, 1}};
  b.respawns = {{2, 2}};
  b.rocketGuns = {{19, 3}};  // off the map, read last
  b.Write(1, 3);
  gTileSet = 2;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Load(3), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Maps/1_3.map"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_EQ(gMap->columns, 0);
  EXPECT_TRUE(ListEmpty(gUnits));
  EXPECT_TRUE(ListEmpty(gRespawnPoints));
  // An empty map answers every question safely.
  EXPECT_EQ(gMap->IsPassableAt(1, 1), 0);
  EXPECT_EQ(gMap->HitCell(0, 0, 20), 0);
  gMap->DrawGround(gLevelGroundPasses);
  gMap->DrawWalls(UpdateBonuses);
}

TEST_F(MapLoad, PlayerTwosSpawnCellOutsideTheMapRefusesTheLevelOnlyWhenTwoPlay) {
  TLevelBytes b;
  b.spawns = {10, 16, INT32_MAX, INT32_MIN};
  b.Write(1, 3);
  gTwoPlayers = 0;
  ASSERT_EQ(Load(3), 1);
  gMap->DrawGround(gLevelGroundPasses);  // both spawn marks are drawn, the far one off the screen
  // Clears what the first load placed before the same file is loaded again.
  TLevelRun::Cleanup();
  gTwoPlayers = 1;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Load(3), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("player 2"), std::string::npos);
  // Put back because the setting is global and outlives this test.
  gTwoPlayers = 0;
}

TEST_F(MapLoad, AMissingFileIsRefused) {
  // Captured just to keep the refusal message out of the test output.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Load(7), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(gMap->columns, 0);
}

// Caps grow with the level: the strike cap is 0 at level 4 and 2 at level 6. Level 0 gets the same
// caps as level 7.
TEST_F(MapLoad, DropCapsFollowTheLevel) {
  struct Case {
    int level;
    std::array<int, 9> caps;
  };
  const Case cases[] = {
      {1, {0, 0, 2, 2, 0, 1, 0, 0, 0}}, {4, {1, 0, 2, 2, 0, 2, 0, 1, 2}}, {6, {1, 2, 2, 2, 1, 2, 0, 1, 2}},
      {7, {2, 2, 2, 2, 1, 2, 2, 1, 2}}, {0, {2, 2, 2, 2, 1, 2, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    TLevelBytes b;
    // Puts a radar on the map, because the defend cap depends on one: without a radar it is 0, as
    // the last check shows.
    b.cells[9][9] = 3;
    b.Write(1, c.level);
    ASSERT_EQ(Load(c.level), 1);
    // The order here must match the columns of the case table.
    const std::array<int, 9> caps{gDropCapStar, gDropCapStrike, gDropCapDefend,
                                  gDropCapRepair, gDropCapTimestop, gDropCapLive,
                                  gDropCapNuke, gDropCapImmort, gDropCapMines};
    EXPECT_EQ(caps, c.caps) << "level " << c.level;
  }
  TLevelBytes noRadar;
  noRadar.Write(1, 2);
  ASSERT_EQ(Load(2), 1);
  EXPECT_EQ(gDropCapDefend, 0);
}

TEST_F(MapLoad, TheMapDecidesInfantryOnlyForAPlayerWhoWantsIt) {
  // A field of blocks with `open` cells of ground and swamp.
  auto level = [](int open) {
    TLevelBytes b;
    for (auto& column : b.cells)
      for (auto& cell : column) cell = 2;
    // Fills row by row, even cells with ground and odd ones with swamp, so both must count as
    // open. With 20 cells, k = 19 wraps to column 0 of row 1.
    for (int k = 0; k < open; ++k) b.cells[k % 19][k / 19] = static_cast<uint8_t>(k % 2 == 0 ? 0 : 6);
    b.Write(1, 3);
  };
  struct Case {
    int option, open, onMap;
  };
  // The limit lies between 19 and 20 open cells. With the option off, even 30 open cells bring no
  // infantry.
  const Case cases[] = {{1, 19, 0}, {1, 20, 1}, {0, 5, 0}, {0, 30, 0}};
  for (const Case& c : cases) {
    level(c.open);
    gInfantryOption = c.option;
    // The box and the option start out equal, so the checks after loading show that the map's
    // decision changes neither.
    gMainMenu->infantryBox->checked = c.option;
    ASSERT_EQ(Load(3), 1);
    EXPECT_EQ(gInfantryOnMap, c.onMap) << c.option << " " << c.open;
    EXPECT_EQ(gMainMenu->infantryBox->checked, c.option);  // the player's own setting
    EXPECT_EQ(gInfantryOption, c.option);
  }
}

TEST_F(MapLoad, TintsFollowTheTileSetAndBrightness) {
  TLevelBytes b;
  b.tileSet = 3;
  b.Write(1, 3);
  gMainMenu->brightnessSlider->value = 0.5f;
  ASSERT_EQ(Load(3), 1);
  // The night tint grows in step with the slider: 60, 60, 80 at 0.5 doubles to 120, 120, 160 at
  // 1.0.
  EXPECT_EQ(gNightTint, (std::array<int, 3>{60, 60, 80}));
  EXPECT_EQ(gDayTint, (std::array<int, 3>{105, 105, 105}));
  EXPECT_EQ(gColorGroundParticle->toRed, 80);
  EXPECT_EQ(gColorGroundDust->fromAlpha, 0.35f);
  // The same tile set again loads no group and keeps the particle colour, but sets the tints.
  const TColorFadePtr particle = gColorGroundParticle;
  gMainMenu->brightnessSlider->value = 1.0f;
  ASSERT_EQ(Load(3), 1);
  EXPECT_EQ(gColorGroundParticle, particle);
  EXPECT_EQ(gNightTint, (std::array<int, 3>{120, 120, 160}));
}

// Each bit stands for one corner of a tile: 1 top left, 2 top right, 4 bottom left, 8 bottom
// right. A bit is set when all four cells meeting at that corner are of the tile's kind. The
// top-left tile of a 2 x 2 block therefore gets 8, the middle of the top side of a 3 x 3 block 4 +
// 8 = 12, and its centre 15.
TEST_F(MapCells, CornerMasks) {
  OpenField();
  Put(gKindWater, {{2, 2}});                                            // alone
  Put(gKindWater, {{6, 2}, {7, 2}, {6, 3}, {7, 3}});                    // a 2 x 2 block
  Put(gKindSwamp, {{10, 5}, {11, 5}, {12, 5}, {10, 6}, {11, 6}, {12, 6}, {10, 7}, {11, 7}, {12, 7}});
  Put(gKindIce, {{8, 2}, {8, 3}});                                      // ice does not merge with water
  Put(gKindWater, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});                    // a block in the corner
  gMap->ComputeCorners();
  auto corners = [](int i, int j) { return gMap->tiles[i][j]->corners; };
  EXPECT_EQ(corners(2, 2), 0);
  EXPECT_EQ(corners(6, 2), 8);
  EXPECT_EQ(corners(7, 2), 4);
  EXPECT_EQ(corners(6, 3), 2);
  EXPECT_EQ(corners(7, 3), 1);
  EXPECT_EQ(corners(11, 6), 15);
  EXPECT_EQ(corners(10, 5), 8);
  EXPECT_EQ(corners(11, 5), 12);
  EXPECT_EQ(corners(8, 2), 0);
  EXPECT_EQ(corners(0, 0), 8);  // the edge never counts
  // A puddle can be driven through, a block of water cannot; both let shells over.
  EXPECT_EQ(gMap->IsPassableAt(3, 3), 1);
  // Cell (7, 3) counted from 1 is tiles[6][2], whose mask is 8; a single set corner is enough to
  // make water impassable.
  EXPECT_EQ(gMap->IsPassableAt(7, 3), 0);
  EXPECT_EQ(gMap->CanShootOverAt(7, 3), 1);
  // Swamp slows only inside a block.
  EXPECT_EQ(gMap->SpeedBonusAt(12, 7), -1.0f);
  // Ice gives its bonus with a mask of 0, so unlike swamp it needs no block around it.
  EXPECT_EQ(gMap->SpeedBonusAt(9, 3), 2.0f);
}

// By the ordinary rule these edge tiles would all get 0, because corners on the map's edge never
// count and no 2 x 2 block is present. On a border level the mask is set by position instead: in
// column 0, row 5 gets the two bottom corners (12), row 6 all four and row 8 the two top ones (3).
TEST_F(MapCells, BorderLevelsForceTheirEdgeMasks) {
  OpenField();
  Put(gKindWater, {{0, 5}, {0, 6}, {0, 8}, {5, 0}, {18, 5}});
  gChapter = 2;
  gLevel = 4;
  gMap->ComputeCorners();
  EXPECT_EQ(gMap->tiles[0][5]->corners, 12);
  EXPECT_EQ(gMap->tiles[0][6]->corners, 15);
  EXPECT_EQ(gMap->tiles[0][8]->corners, 3);
  EXPECT_EQ(gMap->tiles[5][0]->corners, 15);
  EXPECT_EQ(gMap->tiles[18][5]->corners, 12);
  EXPECT_TRUE(IsBorderWaterLevel(4, 9));
  EXPECT_FALSE(IsBorderWaterLevel(4, 8));
}

TEST_F(MapCells, QueriesOutsideTheMapAnswerNothing) {
  OpenField();
  // Water lies right beside the cells asked for, so a query that clamped to the nearest cell would
  // answer water instead of 0.
  Put(gKindWater, {{0, 0}, {18, 0}});
  EXPECT_EQ(gMap->KindAt(-1, 0), 0);
  EXPECT_EQ(gMap->KindAt(19, 0), 0);
  EXPECT_EQ(gMap->KindAt(0, 16), 0);
  EXPECT_EQ(gMap->KindAt(18, 0), gKindWater);
  EXPECT_EQ(gMap->IsPassableAt(0, 5), 0);
  EXPECT_EQ(gMap->IsPassableAt(20, 5), 0);
  // The last cell of the map when counting from 1, and still inside.
  EXPECT_EQ(gMap->IsPassableAt(19, 16), 1);
  EXPECT_EQ(gMap->CanShootOverAt(5, 17), 0);
  EXPECT_EQ(gMap->SpeedBonusAt(0, 0), 0.0f);
  EXPECT_EQ(gMap->HitCell(19, 0, 20), 0);
  EXPECT_EQ(gMap->HitCell(-1, -1, 20), 0);
  gMap->SetOccupant(0, 3, std::make_shared<TUnit>());  // ignored
  gMap->SetOccupant(20, 3, std::make_shared<TUnit>());
}

// HitCell answers 1 while the cell still stands and 0 once it has fallen. A brick takes 20 points
// of damage in all: the first 10 leave a strength of 10, the next 10 turn it into ground.
TEST_F(MapCells, BricksCrackThenBreakIntoGround) {
  OpenField();
  Put(gKindBrick, {{4, 4}, {5, 4}});
  EXPECT_EQ(gMap->HitCell(4, 4, 10), 1);
  auto* brick = dynamic_cast<TBrick*>(gMap->tiles[4][4].get());
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->strength, 10);
  EXPECT_EQ(gMap->HitCell(4, 4, 10), 0);
  EXPECT_EQ(gMap->tiles[4][4]->kind, gKindGround);
  // The ground's cost applies at once, without waiting for UpdateCosts.
  EXPECT_EQ(gMap->tiles[4][4]->cost, 15);
  EXPECT_EQ(gMap->IsPassableAt(5, 5), 1);
  EXPECT_EQ(gMap->HitCell(5, 4, 25), 0);  // one strong hit is enough
  EXPECT_EQ(gMap->tiles[5][4]->kind, gKindGround);
}

TEST_F(MapCells, ADestroyedRadarLosesTheLevel) {
  OpenField();
  Put(gKindRadar, {{9, 14}});
  Put(gKindBlock, {{3, 3}});
  Put(gKindHedgehog, {{2, 2}});
  // A radar withstands 35 points: 34 leave it standing, and one more destroys it and sets the
  // map's lost flag.
  EXPECT_EQ(gMap->HitCell(9, 14, 34), 1);
  EXPECT_EQ(gMap->lost, 0);
  EXPECT_EQ(gMap->HitCell(9, 14, 1), 0);
  EXPECT_EQ(gMap->lost, 1);
  EXPECT_EQ(gMap->tiles[9][14]->kind, gKindGround);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(gMap->HitCell(3, 3, 100), 1);  // blocks and hedgehogs never fall
    EXPECT_EQ(gMap->HitCell(2, 2, 100), 1);
  }
}

TEST_F(MapCells, OccupantsStopShellsAndTanksUntilTheGroundIsDrawn) {
  OpenField();
  Put(gKindWeb, {{6, 6}});
  auto unit = std::make_shared<TUnit>();
  gMap->SetOccupant(4, 4, unit);
  // Cell (7, 7) counted from 1 is the web tile put at (6, 6), so a web holds occupants as ground
  // does.
  gMap->SetOccupant(7, 7, unit);
  EXPECT_EQ(gMap->CanShootOverAt(4, 4), 0);
  EXPECT_EQ(gMap->IsPassableAt(4, 4), 0);
  EXPECT_EQ(gMap->IsPassableAt(7, 7), 0);
  // Drawing the ground also clears the occupants, so units have to claim their cells again after
  // it in every frame.
  gMap->DrawGround(gLevelGroundPasses);
  EXPECT_EQ(gMap->CanShootOverAt(4, 4), 1);
  EXPECT_EQ(gMap->IsPassableAt(4, 4), 1);
  EXPECT_EQ(gMap->IsPassableAt(7, 7), 1);
}

TEST_F(MapCosts, EachKindWithBiasAndClamps) {
  OpenField();
  Put(gKindBlock, {{0, 0}});
  Put(gKindWater, {{1, 0}});
  Put(gKindHedgehog, {{2, 0}});
  Put(gKindBrick, {{3, 0}});
  Put(gKindIce, {{4, 0}});
  Put(gKindSwamp, {{5, 0}});
  Put(gKindRadar, {{6, 0}});
  Put(gKindWeb, {{8, 0}});
  // The bias is subtracted from the kind's own cost, and the result is held at 0 or above.
  gMap->costBias[3][0] = 30;    // brick 100 - 30
  gMap->costBias[7][0] = 255;   // ground below 0 is 0
  gMap->costBias[0][0] = 255;   // a block stays blocked whatever its bias
  UpdateCosts(*gMap);
  // Columns 0 to 2 stay blocked. A single water cell is blocked here as well, although
  // IsPassableAt lets a tank through a lone puddle. The radar in column 6 costs 0, and web costs
  // the same 15 as ground.
  const int expected[] = {gBlockedCost, gBlockedCost, gBlockedCost, 70, 10, 30, 0, 0, 15, 15};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(gMap->tiles[i][0]->cost, expected[i]) << "column " << i;
}

// Puts every source of extra cost on one field, far enough apart that each checked cell shows the
// effect of one source.
TEST_F(MapCosts, LineOfFireGunsUnitsAndStructures) {
  OpenField(1);
  // Player 1 on 0-based (3, 5) facing right: every cell to its right costs 35 more.
  gPlayer1 = std::make_shared<TPlayerTank>();
  // Positions are 48 pixels per cell counted from 1: 192 / 48 = 4 and 288 / 48 = 6, which is (3,
  // 5) counted from 0.
  gPlayer1->SetPosition(192, 288);
  gPlayer1->facing = 90.0f;
  ListAppend(gUnits, gPlayer1);
  // A gun at 0-based (1, 1): the ring of 2 around it costs 50 more, never row or column 0.
  auto gun = std::make_shared<TTurret>();
  gun->side = gSideGun;
  gun->SetPosition(96, 96);
  ListAppend(gUnits, gun);
  // An enemy on the cell before its goal blocks it fully.
  auto enemy = std::make_shared<TUnit>();
  enemy->side = gSideEnemy;
  enemy->SetPosition(48 * 11, 48 * 11);  // 0-based (10, 10)
  enemy->pathStatus = gPathFound;
  enemy->pathCount = 3;
  // Three path cells of two 16-bit numbers each, 12 bytes.
  ResizeBuffer(enemy->path, 12);
  const uint16_t pairs[] = {9, 10, 10, 10, 11, 10};
  for (int k = 0; k < 6; ++k) PokeU16(enemy->path, 2 * k, pairs[k]);
  ListAppend(gUnits, enemy);
  AddStructure(u"struct01", 15, 2);  // 3 x 2 of set 1 at 0-based (14..16, 1..2)
  UpdateCosts(*gMap);

  auto cost = [](int i, int j) { return gMap->tiles[i][j]->cost; };
  // Ground 15 plus 35 for the line of fire.
  EXPECT_EQ(cost(8, 5), 50);   // ahead of player 1
  EXPECT_EQ(cost(2, 5), 15);   // behind
  EXPECT_EQ(cost(3, 5), gBlockedCost - 10);  // its own cell
  EXPECT_EQ(cost(0, 0), 15);   // first row and column are never raised
  EXPECT_EQ(cost(0, 3), 15);
  EXPECT_EQ(cost(1, 1), gBlockedCost - 10);  // the gun's own cell
  // Ground 15 plus 50; column 3 is the outer edge of the ring, as 1 + 2 = 3, so column 4 in the
  // next check keeps 15.
  EXPECT_EQ(cost(3, 3), 65);
  EXPECT_EQ(cost(4, 3), 15);
  // The enemy also stands here, which alone would give gBlockedCost - 10; the full block for the
  // cell before its goal wins.
  EXPECT_EQ(cost(10, 10), gBlockedCost);
  EXPECT_EQ(cost(14, 1), gBlockedCost);
  EXPECT_EQ(cost(16, 2), gBlockedCost);
  // A frozen player's line of fire costs nothing.
  gPlayer1->frozen = 1;
  // Costs are worked out afresh each time, so the 35 added by the earlier call does not remain.
  UpdateCosts(*gMap);
  EXPECT_EQ(cost(8, 5), 15);
}

TEST_F(MapCosts, UnitsOffTheMapAreLeftAlone) {
  OpenField();
  // Counted from 1 these are cells (0, 0), (-10, 2) and (25, 30). Pixel (0, 0) lies outside the
  // map, since tiles[0][0] belongs to pixel (48, 48), and so must not raise that tile's cost.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{-480, 96}, std::pair{48 * 25, 48 * 30}}) {
    auto unit = std::make_shared<TUnit>();
    unit->side = gSideGun;
    unit->SetPosition(x, y);
    ListAppend(gUnits, unit);
  }
  UpdateCosts(*gMap);
  EXPECT_EQ(gMap->tiles[0][0]->cost, 15);
  RecountUnits();  // claims nothing off the map
  EXPECT_EQ(gMap->IsPassableAt(1, 1), 1);
}
