#include <gtest/gtest.h>

#include <set>

#include "battle/events/helicopter.h"
#include "battle/fixture.h"

using EnemyChoice = EnemyTest;
using EnemyModes = EnemyTest;
using EnemyTank = EnemyTest;
using SupplyDrop = EnemyTest;

namespace {

// Three targets around the tank's cell (5, 5): a gun 4 cells right, player 1 8 cells down,
// a radar cell 9 cells right. Scores (distance over the kind's weight): kind 1 goes for the
// player (8/5), kind 2 for the radar (9/5), kind 3 for the gun (4/2).
constexpr std::array<int, 2> kGunCell{9, 5}, kPlayerCell{5, 13}, kRadarCell{14, 5};

}  // namespace

TEST_F(EnemyChoice, WeightsCapsShieldsAndFortification) {
  struct Case {
    const char* name;
    int kind;
    std::function<void()> setup;
    std::array<int, 2> goal;
  };
  const Case cases[] = {
      {"kind 1 goes for the player", 1, [] {}, kPlayerCell},
      {"kind 2 goes for the radar", 2, [] {}, kRadarCell},
      {"kind 3 goes for the gun", 3, [] {}, kGunCell},
      {"player slots taken", 1, [] { gAttackersP1 = 1; }, kGunCell},
      {"gun slots taken", 3, [] { gAttackersGuns = 1; }, kRadarCell},
      // 4/1 and 8/2 tie: the gun, considered first, keeps the choice.
      {"radar slots taken", 2, [] { gAttackersRadar = 1; }, kGunCell},
      {"shielded player", 1, [] { gPlayer1->shield = 1; }, kGunCell},
      {"fortified base", 2, [] { gBaseFortified = 1; }, kGunCell},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    gAttackCapP1 = gAttackCapP2 = gAttackCapGuns = gAttackCapRadar = 1;
    gAttackersP1 = gAttackersP2 = gAttackersGuns = gAttackersRadar = 0;
    gBaseFortified = 0;
    Gun(0, kGunCell[0], kGunCell[1]);
    Player(gPlayer1, RestingAt(kPlayerCell[0]), RestingAt(kPlayerCell[1]));
    Put(gKindRadar, {kRadarCell});
    auto tank = Enemy(c.kind, 5, 5);
    c.setup();
    const int before[4] = {gAttackersP1, gAttackersGuns, gAttackersRadar, gAttackersP2};
    tank->Update();
    EXPECT_EQ(GoalOf(*tank), c.goal) << c.name;
    // The chosen target's counter went up by one, no other.
    const int chosen[4] = {c.goal == kPlayerCell, c.goal == kGunCell, c.goal == kRadarCell, 0};
    const int after[4] = {gAttackersP1, gAttackersGuns, gAttackersRadar, gAttackersP2};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k] + chosen[k]) << c.name << " counter " << k;
  }
}

TEST_F(EnemyChoice, WithoutATarget) {
  // No gun, no radar, player 1 shielded. With player 2's slots free (there is no player 2)
  // the tank heads for a random cell; with them capped at 0 it wanders.
  Player(gPlayer1, RestingAt(2), RestingAt(2))->shield = 1;
  auto tank = Enemy(1, 5, 5);
  tank->retargetTime = Now() - 6001;
  tank->Update();
  EXPECT_EQ(tank->retargetTime, Now());
  EXPECT_EQ(tank->wandering, 0);
  EXPECT_EQ(tank->goalMode, 1);
  const auto firstGoal = GoalOf(*tank);
  // The random goal is renewed no sooner than 6000 ms later.
  for (int k = 0; k < 20; ++k) tank->Update();
  EXPECT_EQ(GoalOf(*tank), firstGoal);

  auto idle = Enemy(1, 8, 8);
  idle->modeTime = Now();
  gAttackCapP2 = 0;
  idle->Update();
  EXPECT_EQ(idle->wandering, 1);
  EXPECT_EQ(GoalOf(*idle), (std::array<int, 2>{0, 0}));
  EXPECT_EQ(gAttackersP1 + gAttackersP2 + gAttackersGuns + gAttackersRadar, 0);
}

TEST_F(EnemyChoice, EasyTanksNeverGoForPlayers) {
  gDifficulty = 1;
  gAttackCapP1 = gAttackCapP2 = 4;
  gAttackCapGuns = gAttackCapRadar = 0;
  Player(gPlayer1, RestingAt(5), RestingAt(7));
  auto tank = Enemy(1, 5, 5);
  for (int k = 0; k < 30; ++k) {
    tank->Update();
    EXPECT_EQ(gAttackersP1, 0);
  }
  EXPECT_EQ(gAttackCapP1, 0);
  EXPECT_EQ(gAttackCapP2, 0);
  EXPECT_EQ(gAttackCapGuns, 2);
  EXPECT_EQ(gAttackCapRadar, 3);
}

TEST_F(EnemyChoice, CampingPlayers) {
  struct Case {
    const char* name;
    int idle;
    std::array<int, 2> gun, radar;  // {-1, -1}: none
    int fortified;
    int camp;
    std::array<int, 2> goal;  // of a kind-2 tank on (5, 5), player 1 on (5, 13)
  };
  const std::array<int, 2> none{-1, -1};
  const Case cases[] = {
      // Near a gun: guns are off the list and players weigh 2 + 4, so 8/6 beats the radar's 9/5.
      {"idle by a gun", 1, {5, 10}, {14, 5}, 0, 1, {5, 13}},
      {"busy by a gun", 0, {5, 10}, {14, 5}, 0, 0, {14, 5}},
      {"gun 5 cells off", 1, {10, 13}, {14, 5}, 0, 0, {14, 5}},
      // Near a radar cell: the radar is off the list.
      {"idle by the radar", 1, none, {5, 15}, 0, 2, {5, 13}},
      {"the nearer of gun and radar", 1, {5, 9}, {5, 15}, 0, 2, {5, 13}},
      // A fortified base is no radar to camp by, nor to attack.
      {"by a fortified radar", 1, none, {5, 15}, 1, 0, {5, 13}},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    gAttackersP1 = gAttackersGuns = gAttackersRadar = 0;
    gBaseFortified = c.fortified;
    Player(gPlayer1, RestingAt(5), RestingAt(13))->idle = c.idle;
    if (c.gun != none) Gun(1, c.gun[0], c.gun[1]);
    if (c.radar != none) Put(gKindRadar, {c.radar});
    EXPECT_EQ(TEnemyTank::Player1Camping(), c.camp) << c.name;
    EXPECT_EQ(TEnemyTank::Player2Camping(), 0) << c.name;
    auto tank = Enemy(2, 5, 5);
    tank->Update();
    EXPECT_EQ(GoalOf(*tank), c.goal) << c.name;
  }
}

TEST_F(EnemyModes, DiceByDifficulty) {
  Player(gPlayer1, RestingAt(15), RestingAt(13));
  // How often the dice roll 0 (the roll that starts wandering) in 9000 frames.
  struct Case {
    int difficulty;
    int lowest, highest;
  };
  const Case cases[] = {{1, 2700, 3300}, {2, 120, 240}, {3, 25, 75}, {4, 0, 0}, {0, 9000, 9000}};
  for (const Case& c : cases) {
    gDifficulty = c.difficulty;
    auto tank = Enemy(1, 5, 5);
    int zeros = 0;
    for (int k = 0; k < 9000; ++k) {
      tank->SetPosition(48 * 6, 48 * 6);
      // In goal mode with the gate open, only a roll of 0 turns the tank to wandering.
      tank->wandering = 0;
      tank->goalMode = 1;
      tank->modeTime = Now() - 6001;
      tank->Update();
      zeros += tank->wandering;
    }
    EXPECT_GE(zeros, c.lowest) << "difficulty " << c.difficulty;
    EXPECT_LE(zeros, c.highest) << "difficulty " << c.difficulty;
    ListRemoveValue(gUnits, tank.get());
  }
}

TEST_F(EnemyModes, FourRowsAndTheirGates) {
  struct Case {
    const char* name;
    int difficulty;  // 4: the roll is never 0; 0: always 0
    int wandering, goalMode;
    int sinceModeChange;
    // Afterwards:
    int wanderingAfter, goalModeAfter;
    bool modeTimeMoved, goalTaken;
  };
  const Case cases[] = {
      {"goal, roll", 4, 0, 0, 100, 0, 1, false, true},
      {"wandering, roll, gate shut", 4, 1, 0, 6000, 1, 0, false, false},
      {"wandering, roll, gate open", 4, 1, 0, 6001, 0, 1, true, true},
      {"no goal, no roll, gate shut", 0, 0, 0, 6000, 1, 0, false, false},
      {"no goal, no roll, gate open", 0, 0, 0, 6001, 1, 0, true, false},
      {"goal mode, no roll, gate shut", 0, 0, 1, 6000, 0, 1, false, false},
      {"goal mode, no roll, gate open", 0, 0, 1, 6001, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    gAttackersP1 = 0;
    gDifficulty = c.difficulty;
    Player(gPlayer1, RestingAt(5), RestingAt(12));
    auto tank = Enemy(1, 5, 5);
    tank->wandering = c.wandering;
    tank->goalMode = c.goalMode;
    tank->modeTime = Now() - c.sinceModeChange;
    tank->goalX = tank->goalY = 1.0f;
    tank->Update();
    EXPECT_EQ(tank->wandering, c.wanderingAfter) << c.name;
    EXPECT_EQ(tank->goalMode, c.goalModeAfter) << c.name;
    EXPECT_EQ(tank->modeTime == Now(), c.modeTimeMoved) << c.name;
    EXPECT_EQ(GoalOf(*tank) == (std::array<int, 2>{5, 12}), c.goalTaken) << c.name;
  }
}

TEST_F(EnemyModes, WanderingTurnsClockwiseOnlyAfterASecondStill) {
  gDifficulty = 0;  // never a goal: the tank keeps wandering
  auto tank = Enemy(1, 9, 8);
  tank->wandering = 1;
  tank->wanderDirection = 0;
  int turns = 0;
  for (int k = 0; k < 300; ++k) {
    const bool still = k % 2 == 0;
    tank->activityTime = Now() - (still ? 1001 : 1000);
    tank->modeTime = Now();
    tank->SetPosition(48 * 10, 48 * 9);
    tank->facing = static_cast<float>(tank->wantedFacing % 360);
    const int before = tank->wanderDirection;
    tank->Update();
    if (tank->wanderDirection == before) continue;
    ASSERT_TRUE(still) << "turned although it moved within the second";
    ASSERT_EQ(tank->wanderDirection, (before + 90) % 360);
    ++turns;
  }
  // One still frame in three, about 50.
  EXPECT_GT(turns, 30);
  EXPECT_LT(turns, 75);
  // It drives the way it wanders.
  EXPECT_EQ(tank->wantedFacing % 360, tank->wanderDirection);
}

TEST_F(EnemyTank, FiresEveryFrameOnceStillFor200Ms) {
  // Wandering up into a wall, the tank can neither move nor turn.
  gDifficulty = 0;
  Put(gKindBlock, {{9, 7}});
  auto tank = Enemy(1, 9, 8);
  tank->wandering = 1;
  tank->facing = 0.0f;
  tank->wantedFacing = 0;
  tank->wanderDirection = 0;
  for (int k = 0; k < 400; ++k) {
    tank->activityTime = Now() - 500;
    tank->modeTime = Now();
    tank->Update();
  }
  EXPECT_EQ(tank->shots, 400);
  // Within 200 ms of its last activity it fires one frame in twenty.
  tank->shots = 0;
  for (int k = 0; k < 400; ++k) {
    tank->activityTime = Now() - 200;
    tank->modeTime = Now();
    tank->Update();
  }
  EXPECT_GT(tank->shots, 5);
  EXPECT_LT(tank->shots, 40);
}

TEST_F(EnemyTank, TalkFollowsTheOption) {
  for (const int talk : {0, 1}) {
    TLevelRun::Cleanup();
    OpenField();
    gMainMenu->talkBox->checked = talk;
    auto tank = Enemy(1, 9, 8);
    int lastTalk = tank->lastTalkTime;
    int moves = 0;
    for (int k = 0; k < 4000; ++k) {
      Advance(25);
      tank->Update();
      if (tank->lastTalkTime != lastTalk) ++moves, lastTalk = tank->lastTalkTime;
    }
    // At most once in 10 s; a phrase is due one frame in 200 after that.
    EXPECT_GE(moves, 5) << "talk " << talk;
    EXPECT_LE(moves, 10) << "talk " << talk;
    EXPECT_EQ(static_cast<int>(ListCount(gSpeechBubbles)), talk ? moves : 0) << "talk " << talk;
  }
}

TEST_F(EnemyTank, DrivesAroundAWallToTheRadar) {
  // A wall across the way with a gap at its left end.
  for (int i = 3; i <= 15; ++i) Put(gKindBlock, {{i, 8}});
  Put(gKindRadar, {{9, 13}});
  gAttackCapP1 = gAttackCapP2 = 0;
  auto tank = Enemy(2, 9, 2);
  for (int k = 0; k < 1200 && DistanceToRadar(CellOf(*tank)[0], CellOf(*tank)[1]) > 1.0f; ++k) Frame();
  EXPECT_EQ(DistanceToRadar(CellOf(*tank)[0], CellOf(*tank)[1]), 1.0f);
}

TEST_F(EnemyTank, CrushedByAPlayerOnceAndNoMore) {
  struct Case {
    const char* name;
    bool p1, p1OnTank, p2, p2OnTank;
    bool crushed;
  };
  const Case cases[] = {
      {"player 1 on it", true, true, false, false, true},
      {"player 2 on it, no player 1", false, false, true, true, true},
      {"player 2 on it, player 1 elsewhere", true, false, true, true, false},
      {"nobody on it", true, false, true, false, false},
  };
  gDifficulty = 0;
  for (const Case& c : cases) {
    TLevelRun::Cleanup();
    OpenField();
    gEnemiesActive = 0;
    auto tank = Enemy(1, 9, 8);
    if (c.p1) Player(gPlayer1, RestingAt(c.p1OnTank ? 9 : 2), RestingAt(c.p1OnTank ? 8 : 2));
    if (c.p2) Player(gPlayer2, RestingAt(c.p2OnTank ? 9 : 3), RestingAt(c.p2OnTank ? 8 : 3));
    // Wandering the way it faces, still for 500 ms: it fires if its update goes on.
    tank->wanderDirection = 180;
    tank->activityTime = Now() - 500;
    tank->Update();
    EXPECT_EQ(ListFindNode(gUnits, tank.get()) == nullptr, c.crushed) << c.name;
    EXPECT_EQ(gEnemiesActive, c.crushed ? 0 : 1) << c.name;
    EXPECT_EQ(tank->shots, c.crushed ? 0 : 1) << c.name;
  }
}

TEST_F(EnemyTank, TheLastEnemyCrushedWinsTheLevel) {
  gReinforcements = 0;
  Player(gPlayer1, RestingAt(2), RestingAt(2));
  auto tank = Enemy(1, 9, 8);
  TLevelRun run;
  run.running = 1;
  ASSERT_TRUE(run.PlayFrameUntilWinTest());
  EXPECT_EQ(run.running, 1);
  gPlayer1->SetPosition(static_cast<int>(tank->x), static_cast<int>(tank->y));
  ASSERT_TRUE(run.PlayFrameUntilWinTest());
  EXPECT_EQ(gEnemiesActive, 0);
  EXPECT_EQ(run.running, 0);
}

TEST_F(SupplyDrop, CellsAwayFromTheLastDropAndNoneInATimeStop) {
  // Crates may land only on four cells; every other cell is water.
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j) Put(gKindWater, {{i, j}});
  for (const auto cell : {std::array<int, 2>{2, 2}, {2, 5}, {7, 2}, {7, 5}}) Put(gKindGround, {cell});
  gLastBonusCell = {0, 0};
  std::set<std::array<int, 2>> seen;
  int drops = 0;
  for (int k = 0; k < 90; ++k) {
    const auto last = gLastBonusCell;
    Enemy(1, 10, 10)->Hit(100);
    if (gLastBonusCell == last) continue;
    ++drops;
    seen.insert(gLastBonusCell);
    EXPECT_NE(gLastBonusCell[0], last[0]);
    EXPECT_NE(gLastBonusCell[1], last[1]);
  }
  // From the first drop on, each one rules out the other two: drops alternate across a diagonal.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(drops, 15);  // one kill in three
  EXPECT_LT(drops, 45);
  EXPECT_EQ(gEnemiesActive, 0);

  gTimeStopActive = 1;
  const auto last = gLastBonusCell;
  for (int k = 0; k < 30; ++k) Enemy(1, 10, 10)->Hit(100);
  EXPECT_EQ(gLastBonusCell, last);
}

TEST_F(SupplyDrop, NoCellLeftMeansNoDropAndNoHang) {
  // The only cells a crate could land on share a column with the last drop, or lie under a gun.
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j) Put(gKindWater, {{i, j}});
  Put(gKindGround, {{2, 2}, {2, 5}, {6, 6}});
  Gun(0, 6, 6);
  gLastBonusCell = {2, 2};
  for (int k = 0; k < 30; ++k) Enemy(1, 10, 10)->Hit(100);
  EXPECT_EQ(gLastBonusCell, (std::array<int, 2>{2, 2}));
}

TEST_F(EnemyModes, AFailedPathSearchTurnsTheTankToWandering) {
  // The roll never starts wandering: only the path search decides.
  struct Case {
    const char* name;
    bool walledOff;
    int wanderingAfter;
  };
  for (const Case& c : {Case{"a way to the player", false, 0}, Case{"the player walled off", true, 1}}) {
    TLevelRun::Cleanup();
    OpenField();
    gAttackersP1 = 0;
    gDifficulty = 4;
    Player(gPlayer1, RestingAt(5), RestingAt(12));
    if (c.walledOff) Put(gKindBlock, {{4, 12}, {6, 12}, {5, 11}, {5, 13}});
    auto tank = Enemy(1, 5, 5);
    tank->wanderDirection = 90;
    tank->Update();
    EXPECT_EQ(GoalOf(*tank), (std::array<int, 2>{5, 12})) << c.name;
    EXPECT_EQ(tank->pathStatus, c.walledOff ? gPathFailed : gPathFound) << c.name;
    EXPECT_EQ(tank->wandering, c.wanderingAfter) << c.name;
    // Wandering, it turns the way it wanders (right) instead of down toward the player.
    EXPECT_EQ(tank->wantedFacing % 360, c.walledOff ? 90 : 180) << c.name;
  }
}

TEST_F(SupplyDrop, WithEveryDropCapReachedNoHelicopterComes) {
  int* caps[] = {&gDropCapStar,     &gDropCapStrike, &gDropCapDefend, &gDropCapRepair, &gDropCapTimestop,
                 &gDropCapLive,     &gDropCapNuke,   &gDropCapImmort, &gDropCapMines};
  int* counts[] = {&gDropCountStar,     &gDropCountStrike, &gDropCountDefend, &gDropCountRepair, &gDropCountTimestop,
                   &gDropCountLive,     &gDropCountNuke,   &gDropCountImmort, &gDropCountMines};
  for (int k = 0; k < 9; ++k) *caps[k] = *counts[k] = k % 3;  // some caps 0, all reached
  auto helicopters = [] {
    int n = 0;
    for (const auto& carrier : gCarriers) n += dynamic_cast<THelicopter*>(carrier.get()) != nullptr;
    return n;
  };
  int cellMoves = 0;
  for (int k = 0; k < 60; ++k) {
    const auto last = gLastBonusCell;
    Enemy(1, 10, 10)->Hit(100);
    cellMoves += gLastBonusCell != last;
  }
  EXPECT_EQ(helicopters(), 0);
  EXPECT_GT(cellMoves, 0) << "the drop cell is still drawn";
  // One kind below its cap: every helicopter that comes brings that kind ("mines" is 9).
  gDropCountMines = 1;
  for (int k = 0; k < 60; ++k) Enemy(1, 10, 10)->Hit(100);
  ASSERT_GT(helicopters(), 0);
  for (const auto& carrier : gCarriers)
    if (auto* heli = dynamic_cast<THelicopter*>(carrier.get())) {
      EXPECT_EQ(heli->kind, 9);
    }
}
