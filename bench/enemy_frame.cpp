// The enemies' share of a battle frame: every level of the campaign with 5 enemy tanks that
// search a path every frame (and with none), 2 player tanks and 2 neutral guns, on SDL's
// software renderer. Reports the whole frame (ground, units, walls, overlays, effects, panel,
// the flip) per level and the cost of one path search across the map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/level/controls_hint.h"
#include "battle/level/level_run.h"
#include "battle/level/reinforcements.h"
#include "battle/map/map.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/turret.h"
#include "core/campaign.h"
#include "level_boot.h"
#include "platform/random.h"

namespace {

// The level started for two players, its guns cut or filled up to 2, and `enemies` enemy
// tanks on free cells that take a goal every frame.
void StartLevel(TBenchRun& run, int chapter, int level, int enemies) {
  SeedRandom(1);
  gChapter = chapter;
  gLevel = level;
  gTwoPlayers = 1;
  gLives = 99;
  gDifficulty = 4;
  run.Start();
  gHintAlpha = 0.0f;
  std::vector<std::shared_ptr<TUnit>> guns;
  for (const auto& unit : gUnits)
    if (unit->side == gSideGun) guns.push_back(unit);
  for (size_t k = 2; k < guns.size(); ++k) ListRemoveValue(gUnits, guns[k].get());
  for (size_t k = guns.size(); k < 2; ++k) {
    auto gun = std::make_shared<TTurret>();
    gun->Setup(u"Turret", 0);
    gun->SetPosition(48 * (4 + 10 * static_cast<int>(k)), 48 * 4);
    ListAppend(gUnits, gun);
  }
  gReinforcements = 0;
  int placed = 0;
  for (int draw = 0; draw < 1000 && placed < enemies; ++draw) {
    const int i = RandomInt(0, gMap->columns - 1), j = RandomInt(0, gMap->rows - 1);
    TTile* tile = gMap->TileAt(i, j);
    if (!tile || tile->IsPassable() == 0 || tile->kind < gKindIce) continue;
    auto tank = std::make_shared<TEnemyTank>();
    tank->SetPosition(48 * (i + 1), 48 * (j + 1));
    tank->Init(u"Tank2", 3, 2.0f, 5, 500, 30, gColorFire, 5, 0);
    tank->kind = 1 + placed % 3;
    tank->weapon = 1;
    ListAppend(gUnits, tank);
    tank->UpdateOccupancy();
    ++gEnemiesActive;
    ++placed;
  }
}

void BM_EnemyFrame(benchmark::State& state, int chapter, int level) {
  BootForLevels();
  TBenchRun run;
  StartLevel(run, chapter, level, static_cast<int>(state.range(0)));
  // Settle: past the arrival rings, every tank on its way.
  for (int k = 0; k < 200; ++k) {
    TTestHooks::AdvanceTime(25);
    run.UpdateScene();
    FlipBuffers();
  }
  for (auto _ : state) {
    TTestHooks::AdvanceTime(25);
    run.UpdateScene();
    FlipBuffers();
  }
  TLevelRun::Cleanup();
}

// One search as an enemy makes it: reset, this frame's costs, and the search from the top-left
// open cell to the first radar cell.
void BM_PathSearch(benchmark::State& state, int chapter, int level) {
  BootForLevels();
  TBenchRun run;
  StartLevel(run, chapter, level, 5);
  run.UpdateScene();
  TUnit probe;
  probe.goalX = PeekU16(gMap->radarCells, 0);
  probe.goalY = PeekU16(gMap->radarCells, 2);
  probe.pathFromX = probe.pathFromY = 0.0f;
  for (int i = 0; i < gMap->columns; ++i) {
    if (gMap->TileAt(i, 0)->cost < gBlockedCost) {
      probe.pathFromX = static_cast<float>(i);
      break;
    }
  }
  int cells = 0;
  for (auto _ : state) {
    gPathFinder->Reset();
    gPathFinder->InitNodes();
    gPathFinder->FindPath(probe);
    cells = probe.pathCount;
  }
  state.counters["pathCells"] = cells;
  TLevelRun::Cleanup();
}

const bool registered = [] {
  for (int chapter = 1; chapter <= 4; ++chapter) {
    for (int level = 1; level <= 10; ++level) {
      const std::string name = std::to_string(chapter) + "_" + std::to_string(level);
      // With no enemy the frame shows what the enemies add.
      benchmark::RegisterBenchmark(("EnemyFrame/" + name).c_str(), BM_EnemyFrame, chapter, level)
          ->ArgName("enemies")
          ->Arg(0)
          ->Arg(5)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.1);
      benchmark::RegisterBenchmark(("PathSearch/" + name).c_str(), BM_PathSearch, chapter, level)
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.05);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
