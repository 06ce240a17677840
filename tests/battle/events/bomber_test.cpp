// The bonus bomber and its bombs: the drop timing, the time stop, the bricks and craters
// under the impact, the blast damage and its radius, the count of live bombs.
#include <cmath>

#include "battle/effects/decal.h"
#include "battle/events/bomb.h"
#include "battle/events/bonus_bomber.h"
#include "battle/fixture.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

namespace {

using BonusBomber = AircraftTest;

// The frames (counted from the call) in which the bomber let a bomb go.
std::vector<int> DropFrames(const std::shared_ptr<TBonusBomber>& bomber, int frames) {
  std::vector<int> drops;
  for (int f = 1; f <= frames; ++f) {
    const int before = bomber->dropped;
    AircraftTest::Frame();
    if (bomber->dropped > before) drops.push_back(f);
  }
  return drops;
}

TEST_F(BonusBomber, DropsItsBombsOnceTheDelayHasPassedThenEvery450Ms) {
  struct {
    int delay, count, nuke;
    std::vector<int> drops;
  } cases[] = {{500, 5, 0, {21, 40, 59, 78, 97}}, {1600, 1, 1, {65}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    SpawnBonusBomber(c.delay, c.count, c.nuke);
    auto bomber = All<TBonusBomber>(gCarriers).at(0);
    EXPECT_TRUE((bomber->startX >= -256 && bomber->startX <= 0) || (bomber->startX >= 1024 && bomber->startX <= 1280));
    EXPECT_TRUE((bomber->startY >= -192 && bomber->startY <= 0) || (bomber->startY >= 768 && bomber->startY <= 960));
    EXPECT_EQ(DropFrames(bomber, 150), c.drops);
    for (const auto& bomb : All<TBomb>(gDrops)) EXPECT_EQ(bomb->nuke, c.nuke);
    // It flies on until far from where it entered, then leaves the list.
    for (int f = 0; f < 400 && !gCarriers.Empty(); ++f) Frame();
    EXPECT_TRUE(gCarriers.Empty());
    EXPECT_GT(std::hypot(bomber->x - bomber->startX, bomber->y - bomber->startY), 1992.0f);
    ListClear(gDrops);
  }
}

TEST_F(BonusBomber, ATimeStopDuringTheDelayRestartsItAndHoldsTheBomber) {
  SpawnBonusBomber(500, 5, 0);
  auto bomber = All<TBonusBomber>(gCarriers).at(0);
  Frames(10);
  StartStop();
  const int x = bomber->x, y = bomber->y;
  Frames(30);
  EXPECT_EQ(bomber->x, x);
  EXPECT_EQ(bomber->y, y);
  EXPECT_EQ(bomber->dropped, 0);
  EndStop();
  EXPECT_EQ(DropFrames(bomber, 25), std::vector<int>({21}));
}

using Bomb = AircraftTest;

// A bomb dropped now at the pixel, no drift, landed and past its damage.
void DropAndFinish(int x, int y, int nuke, int speed = 0) {
  SpawnBomb(x, y, 3000, 300, 5, gColorFire, 0, speed, nuke);
  AircraftTest::Frames(141);
}

TEST_F(Bomb, LandsAfterItsFallAndIsGoneHalfASecondLater) {
  SpawnBomb(240, 240, 3000, 300, 5, gColorFire, 0, 3, 0);
  auto bomb = All<TBomb>(gDrops).at(0);
  EXPECT_EQ(gLiveBombs, 1);
  Frames(120);  // 3000 ms: not yet past the fall
  EXPECT_EQ(bomb->landed, 0);
  Frame();
  EXPECT_EQ(bomb->landed, 1);
  Frames(19);
  EXPECT_EQ(ListCount(gDrops), 1u);
  Frame();
  EXPECT_TRUE(gDrops.Empty());
  bomb.reset();
  EXPECT_EQ(gLiveBombs, 0);
  // The point drifted 3 pixels a frame the whole time, landed or not.
  SpawnBomb(240, 240, 3000, 300, 5, gColorFire, 90, 3, 0);
  bomb = All<TBomb>(gDrops).at(0);
  Frames(100);
  EXPECT_NEAR(bomb->y, 540.0f, 1e-3);
  EXPECT_NEAR(bomb->scale, 1.3f - 100 * 0.007f, 1e-4);
  TLevelRun::Cleanup();
  bomb.reset();
  EXPECT_EQ(gLiveBombs, 0);
}

TEST_F(Bomb, TimeStopsHoldTheFallAndEveryStopCounts) {
  SpawnBomb(240, 240, 3000, 300, 5, gColorFire, 0, 3, 0);
  auto bomb = All<TBomb>(gDrops).at(0);
  for (int stop = 0; stop < 2; ++stop) {
    Frames(30);
    StartStop();
    const float x = bomb->x;
    Frames(40);
    EXPECT_EQ(bomb->x, x);
    EndStop();
  }
  // 60 frames of the fall are left after both stops; the landing comes in the 61st.
  Frames(60);
  EXPECT_EQ(bomb->landed, 0);
  Frame();
  EXPECT_EQ(bomb->landed, 1);
}

TEST_F(Bomb, BreaksBricksAroundTheImpactAndLeavesACraterWhereTheGroundAllows) {
  struct {
    const char* name;
    int x, y, nuke;
    int centreKind, centreStrength;  // the impact cell before the bomb
    int centreAfter;                 // its kind after
    int neighbourStrength;           // a plus-neighbour brick's strength after (20 untouched)
    int diagonalStrength;
    int craters;
  } cases[] = {
      {"brick survives", 5 * 48 + 10, 5 * 48 + 10, 0, gKindBrick, 20, gKindBrick, 10, 20, 0},
      {"brick broken then cratered", 5 * 48 + 10, 5 * 48 + 10, 0, gKindBrick, 10, gKindGround, 10, 20, 1},
      {"ground", 5 * 48 + 10, 5 * 48 + 10, 0, gKindGround, 0, gKindGround, 10, 20, 1},
      {"water", 5 * 48 + 10, 5 * 48 + 10, 0, gKindWater, 0, gKindWater, 10, 20, 0},
      {"nuke breaks the square", 5 * 48 + 10, 5 * 48 + 10, 1, gKindBrick, 20, gKindGround, 0, 0, 1},
      {"nuke on water still leaves its mark", 5 * 48 + 10, 5 * 48 + 10, 1, gKindWater, 0, gKindWater, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMap& map = OpenField();
    for (int i = 4; i <= 6; ++i)
      for (int j = 4; j <= 6; ++j) map.tiles[i][j] = NewTileOfKind(gKindBrick);
    map.tiles[5][5] = NewTileOfKind(c.centreKind);
    if (auto* brick = dynamic_cast<TBrick*>(map.TileAt(5, 5))) brick->strength = c.centreStrength;
    ListClear(gDecals);
    DropAndFinish(c.x, c.y, c.nuke);
    EXPECT_EQ(map.TileAt(5, 5)->kind, c.centreAfter);
    for (const auto& [i, j] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) EXPECT_EQ(Strength(i, j), c.neighbourStrength);
    for (const auto& [i, j] : {std::pair{4, 4}, {6, 6}, {4, 6}, {6, 4}}) EXPECT_EQ(Strength(i, j), c.diagonalStrength);
    // Broken bricks leave rubble of their own; the crater lies at the impact point.
    int craters = 0;
    for (const auto& decal : gDecals) craters += decal->x == c.x && decal->y == c.y;
    EXPECT_EQ(craters, c.craters);
  }
}

TEST_F(Bomb, TheCraterDrawsItsLookBeforeItsTurn) {
  gLastAirRaidTime = 1 << 30;  // no raid draws before the landing
  for (const uint32_t seed : {3u, 11u, 2024u, 99991u}) {
    SCOPED_TRACE(seed);
    OpenField();
    ListClear(gDecals);
    SpawnBomb(240, 240, 3000, 300, 5, gColorFire, 0, 0, 0);
    Frames(120);  // the frame before the landing
    ASSERT_TRUE(gEffects.Empty());
    SeedRandom(seed);
    const Text look = RandomInt(0, 1) == 0 ? u"voronka" : u"voronka2";
    const int turn = RandomInt(0, 43);
    SeedRandom(seed);
    Frame();
    ASSERT_EQ(ListCount(gDecals), 1u);
    const auto crater = gDecals.First();
    EXPECT_EQ(crater->image, gResourceCache->GetImage(look));
    EXPECT_EQ(crater->rotation, turn);
    TLevelRun::Cleanup();
  }
}

TEST_F(Bomb, OffTheMapItHitsOnlyCellsInsideAndLeavesNoCrater) {
  struct {
    int x, y;
    bool column0Hit;
  } cases[] = {{-30, 5 * 48, true}, {-60, 5 * 48, true}, {-500, -500, false}, {5000, 5000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    OpenField().tiles[0][5] = NewTileOfKind(gKindBrick);
    ListClear(gDecals);
    DropAndFinish(c.x, c.y, 0);
    EXPECT_EQ(Strength(0, 5), c.column0Hit ? 10 : 20);
    // Less than a cell off (-30 truncates to column 0, a brick) there is still no crater.
    EXPECT_EQ(ListCount(gDecals), 0u);
  }
}

TEST_F(Bomb, HurtsEveryUnshieldedUnitWithinItsRadiusOnce) {
  OpenField();
  gPlayer1 = std::make_shared<TPlayerTank>();
  struct {
    const char* name;
    float distance;
    bool shielded, player;
    int nuke;
    int loss;
  } cases[] = {
      {"at the radius", 300, false, false, 0, 5},   {"just past it", 300.5f, false, false, 0, 0},
      {"shielded", 10, true, false, 0, 0},          {"a player takes half", 100, false, true, 0, 2},
      {"nuke reaches twice as far", 600, false, false, 1, 20},
      {"nuke hurts players in full", 10, false, true, 1, 20}, {"nuke past its reach", 601, false, false, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListClear(gUnits);
    std::shared_ptr<TUnit> unit = c.player ? gPlayer1 : std::make_shared<TUnit>();
    unit->hp = unit->maxHp = 100;
    unit->shield = c.shielded ? 1 : 0;
    unit->x = 400 + c.distance;
    unit->y = 400;
    ListAppend(gUnits, unit);
    DropAndFinish(400, 400, c.nuke);
    EXPECT_EQ(unit->hp, 100 - c.loss);
    Frames(50);
    EXPECT_EQ(unit->hp, 100 - c.loss);
  }
  ListClear(gUnits);
  gPlayer1.reset();
}

TEST_F(Bomb, TheDamageCentreIsTheDriftedPoint) {
  OpenField();
  // 141 frames of 3 pixels rightward: the bomb's point ends 423 pixels on.
  auto ahead = std::make_shared<TUnit>();
  auto behind = std::make_shared<TUnit>();
  for (auto& [unit, x] : {std::pair{ahead, 100.0f + 423 + 250}, {behind, 100.0f + 423 - 320}}) {
    unit->hp = unit->maxHp = 100;
    unit->x = x;
    unit->y = 300;
    ListAppend(gUnits, unit);
  }
  DropAndFinish(100, 300, 0, 3);
  EXPECT_EQ(ahead->hp, 95);
  EXPECT_EQ(behind->hp, 100);
  ListClear(gUnits);
}

}  // namespace
