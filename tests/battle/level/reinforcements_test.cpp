/*
 * These tests cover how enemy tanks enter a level and when the radar alarm sounds. An enemy passes
 * through two counters: gReinforcements drops when it is queued, and the stock of its kind drops
 * when it is placed on a free respawn point. The timing tests step whole frames so that the queue
 * and its waits run, while the tests of kind and equipment call SpawnEnemyTank directly with a
 * chosen roll. Tests that loop over cases clear the shared battle globals between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/fixture.h"
#include "core/alarm.h"

using Reinforcements = EnemyTest;
using RadarAlarm = EnemyTest;

namespace {

// Returns a new vector that shares ownership of the tanks, so a caller can destroy them while
// looping without disturbing the walk over gUnits.
std::vector<std::shared_ptr<TEnemyTank>> Enemies() {
  std::vector<std::shared_ptr<TEnemyTank>> tanks;
  for (const auto& unit : gUnits)
    if (auto tank = std::dynamic_pointer_cast<TEnemyTank>(unit)) tanks.push_back(tank);
  return tanks;
}

// The counters' names are one ahead of the kinds: kind 1 is counted in gStockTank2, kind 3 in
// gStockTank4. The total has to match the three stocks, since queueing draws on it.
void Stock(int kind1, int kind2, int kind3) {
  gStockTank2 = kind1;
  gStockTank3 = kind2;
  gStockTank4 = kind3;
  gReinforcements = kind1 + kind2 + kind3;
}

}  // namespace

TEST_F(Reinforcements, QueueAndPlacementTiming) {
  // Five points for the limit of five active enemies, so each halted tank can keep its own and
  // never holds up the next.
  for (int k = 1; k <= 5; ++k) AddRespawnPoint(3 * k, 1);
  Stock(8, 0, 0);
  gTimeStopActive = 1;  // placed tanks stay on their points
  const int start = Now();
  std::vector<int> placedAt;
  for (int frame = 1; frame <= 480; ++frame) {
    const size_t before = Enemies().size();
    Frame();
    // One entry queued per frame until five are queued or on the field.
    if (frame <= 5) {
      EXPECT_EQ(gEnemiesActive, frame);
    }
    EXPECT_LE(gEnemiesActive, 5);
    // A queued tank has left gReinforcements but not yet its stock, so the two differ by the
    // length of the queue. After frame 5 that is 8 = 3 + 5.
    EXPECT_EQ(gStockTank2, gReinforcements + static_cast<int>(ListCount(gSpawnQueue)));
    const size_t after = Enemies().size();
    ASSERT_LE(after, before + 1) << "two placements in one frame";
    if (after > before) placedAt.push_back(Now() - start);
  }
  // The first waits more than 3000 ms after it was queued in frame 1, the next ones more than
  // 2000 ms after the one before; frames are 25 ms apart.
  EXPECT_EQ(placedAt, (std::vector<int>{25 + 3025, 25 + 3025 + 2025, 25 + 3025 + 4050, 25 + 3025 + 6075,
                                        25 + 3025 + 8100}));
  EXPECT_EQ(gReinforcements, 3);
  EXPECT_EQ(gAliveTank2, 5);

  // A kill frees a slot: the next frame queues again, and 3000 ms later it is placed.
  Enemies()[0]->Hit(100);
  // A queued enemy counts as active, so the kill lowers the number to 4 and the next frame's
  // queueing brings it back to 5, long before the new tank is on the field.
  EXPECT_EQ(gEnemiesActive, 4);
  Frame();
  EXPECT_EQ(gEnemiesActive, 5);
  EXPECT_EQ(gReinforcements, 2);
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_EQ(Enemies().size(), 4u);  // 3000 ms is not more than 3000 ms
  Frame();
  EXPECT_EQ(Enemies().size(), 5u);
  EXPECT_EQ(gStockTank2, 2);
}

TEST_F(Reinforcements, WaitForAFreeRespawnPoint) {
  AddRespawnPoint(10, 1);
  Stock(2, 0, 0);
  // A player parked on the only point.
  auto player = Player(gPlayer1, RestingAt(9), RestingAt(0));
  // 200 frames are 5000 ms, well past the wait of 3000 ms, so only the occupied point can be
  // holding the two entries back.
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(ListCount(gSpawnQueue), 2u);
  player->SetPosition(48 * 3, 48 * 5);
  // The overdue entry is placed in the first frame after the point is free; its wait does not
  // start again. Point 10, 1 counts from 1 and is cell 9, 0.
  Frame();
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(CellOf(*Enemies()[0]), (std::array<int, 2>{9, 0}));
  EXPECT_EQ(Enemies()[0]->facing, 180.0f);
}

TEST_F(Reinforcements, NoPlacementWhileTheFirstLevelsHintShows) {
  gChapter = 1;
  gLevel = 1;
  gHintAlpha = 0.5f;
  AddRespawnPoint(10, 1);
  Stock(1, 0, 0);
  // The refused call must not use up the single tank in stock, or the second call would have
  // nothing to place.
  EXPECT_EQ(SpawnEnemyTank(1), 0);
  gHintAlpha = 0.0f;
  EXPECT_EQ(SpawnEnemyTank(1), 1);
}

TEST_F(Reinforcements, KindFromTheRollAndStockFallback) {
  struct Case {
    int roll;
    std::array<int, 3> stock;
    int kind;  // 0: nothing placed
  };
  // Rolls 1 to 3 choose kind 1, 4 to 6 kind 2 and 7 kind 3, checked at the edges of each range.
  // When the chosen kind is out of stock another takes its place: roll 7 with stock 1, 2, 0 gives
  // kind 2, and roll 1 with 0, 0, 1 gives kind 3.
  const Case cases[] = {
      {1, {1, 1, 1}, 1}, {3, {1, 1, 1}, 1}, {4, {1, 1, 1}, 2}, {6, {1, 1, 1}, 2},
      {7, {1, 1, 1}, 3}, {7, {1, 2, 0}, 2}, {7, {1, 0, 0}, 1}, {4, {0, 0, 1}, 3},
      {1, {0, 1, 0}, 2}, {1, {0, 0, 1}, 3}, {5, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    AddRespawnPoint(10, 1);
    Stock(c.stock[0], c.stock[1], c.stock[2]);
    gAliveTank2 = gAliveTank3 = gAliveTank4 = 0;
    EXPECT_EQ(SpawnEnemyTank(c.roll), c.kind ? 1 : 0) << "roll " << c.roll;
    if (c.kind == 0) {
      EXPECT_TRUE(Enemies().empty());
      continue;
    }
    ASSERT_EQ(Enemies().size(), 1u) << "roll " << c.roll;
    EXPECT_EQ(Enemies()[0]->kind, c.kind) << "roll " << c.roll;
    const std::array<int, 3> left{gStockTank2, gStockTank3, gStockTank4};
    const std::array<int, 3> alive{gAliveTank2, gAliveTank3, gAliveTank4};
    for (int k = 0; k < 3; ++k) {
      // The comparison counts as 1 for the placed kind and 0 for the others, so exactly one stock
      // falls by one.
      EXPECT_EQ(left[k], c.stock[k] - (k + 1 == c.kind)) << "roll " << c.roll;
      EXPECT_EQ(alive[k], k + 1 == c.kind ? 1 : 0) << "roll " << c.roll;
    }
  }
}

TEST_F(Reinforcements, EachKindsTank) {
  struct Case {
    int kind, tileSet;
    int speed, turnStep, reloadMs, hp, shellDamage, weapon;
  };
  // Kind 3 depends on the tile set: in sets 1 and 2 it fires weapon 2 every 1200 ms for 20 damage,
  // in sets 3 and 4 weapon 3 every 400 ms for 5. Its speed, turning and hp stay the same.
  const Case cases[] = {
      {1, 2, 2, 5, 500, 30, 5, 1},   {2, 2, 4, 9, 1000, 20, 5, 0}, {3, 1, 1, 3, 1200, 40, 20, 2},
      {3, 2, 1, 3, 1200, 40, 20, 2}, {3, 3, 1, 3, 400, 40, 5, 3},  {3, 4, 1, 3, 400, 40, 5, 3},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    gTileSet = c.tileSet;
    AddRespawnPoint(10, 1);
    // Only the wanted kind's stock is then raised to 1, with gReinforcements left at 0: a direct
    // SpawnEnemyTank call does not need the total.
    Stock(0, 0, 0);
    (c.kind == 1 ? gStockTank2 : c.kind == 2 ? gStockTank3 : gStockTank4) = 1;
    ASSERT_EQ(SpawnEnemyTank(c.kind == 1 ? 1 : c.kind == 2 ? 4 : 7), 1);
    const auto tank = Enemies().at(0);
    EXPECT_EQ(tank->side, gSideEnemy);
    EXPECT_EQ(tank->speed, c.speed) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->turnStep, c.turnStep) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->reloadMs, c.reloadMs) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->hp, c.hp) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->shellDamage, c.shellDamage) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->weapon, c.weapon) << c.kind << " in set " << c.tileSet;
    EXPECT_EQ(tank->shellColor, gColorFire);
  }
}

// The gun is also of kind 1, so counting by kind alone would give 2 here instead of 1.
TEST_F(Reinforcements, RocketGunsAreNotCountedAsTanks) {
  Gun(1, 2, 2);
  Enemy(1, 5, 5);
  Enemy(3, 7, 7);
  RecountUnits();
  EXPECT_EQ(gAliveTank2, 1);
  EXPECT_EQ(gAliveTank3, 0);
  EXPECT_EQ(gAliveTank4, 1);
}

TEST_F(Reinforcements, TheLevelIsWonWhenTheLastEnemyDies) {
  AddRespawnPoint(10, 1);
  Stock(2, 0, 0);
  Player(gPlayer1, RestingAt(2), RestingAt(14));
  TLevelRun run;
  // Set by hand because Start is not called; the fixture's field and the stock above stand in for
  // a level file.
  run.running = 1;
  // Each enemy, once on the field, is destroyed; the level goes on until the last one is.
  int kills = 0;
  // The limit of 600 frames, 15 seconds of battle time, keeps a level that is never won from
  // looping forever.
  for (int frame = 0; frame < 600 && run.running == 1; ++frame) {
    Advance(25);
    ASSERT_TRUE(run.PlayFrameUntilWinTest());
    if (run.running == 0) break;
    // The comma keeps the hit and the count in one loop body. The kill comes after the frame's win
    // test, so the win shows in the next frame.
    for (const auto& tank : Enemies()) tank->Hit(100), ++kills;
  }
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(run.running, 0);
  EXPECT_EQ(gEnemiesActive, 0);
  EXPECT_EQ(gReinforcements, 0);
}

TEST_F(RadarAlarm, ZoneAroundTheRadar) {
  // With no radar on the map the distance is 9999, far outside the alarm zone.
  EXPECT_EQ(DistanceToRadar(3, 4), 9999.0f);
  Put(gKindRadar, {{8, 3}, {12, 3}});
  EXPECT_EQ(DistanceToRadar(8, 9), 6.0f);
  EXPECT_EQ(DistanceToRadar(11, 3), 1.0f);  // the nearer radar cell

  // Positions over 48 are taken as cells as they stand, against the 0-based radar cells.
  struct Case {
    const char* name;
    std::array<int, 2> at;  // position / 48
    bool enemy;
    int alarm;
  };
  // The alarm reaches exactly six cells: one cell across at six below is the square root of 37,
  // about 6.08, and already outside.
  const Case cases[] = {
      {"six cells below", {8, 9}, true, 1},
      {"six below, one across", {9, 9}, true, 0},
      {"seven below", {8, 10}, true, 0},
      {"a player on the radar", {8, 3}, false, 0},
  };
  for (const Case& c : cases) {
    ListClear(gUnits);
    gPlayer1 = nullptr;
    gDifficulty = 0;
    if (c.enemy) {
      // A tank in 0-based cell n rests at 48 * (n + 1), so one is taken off to make its position /
      // 48 equal to the case's numbers.
      auto tank = Enemy(1, c.at[0] - 1, c.at[1] - 1);
      tank->wanderDirection = 180;
      tank->wandering = 1;
    } else {
      Player(gPlayer1, 48 * c.at[0], 48 * c.at[1]);
    }
    // The alarm starts in the opposite state, so UpdateUnits has to switch it on or off for the
    // case to pass.
    gAlarm->active = 1 - c.alarm;
    UpdateUnits();
    EXPECT_EQ(gAlarm->active, c.alarm) << c.name;
  }
}
