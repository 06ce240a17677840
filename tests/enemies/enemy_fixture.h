#pragma once
// Enemy tests: an open field of ground, the game clock on the virtual clock, and helpers that
// put tanks, guns and radar cells on it.
#include <array>
#include <initializer_list>
#include <memory>

#include "battle/bonus.h"
#include "battle/controls_hint.h"
#include "battle/enemy_tank.h"
#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/path_finder.h"
#include "battle/player_tank.h"
#include "battle/reinforcements.h"
#include "battle/speech_bubble.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "battle/turret.h"
#include "harness/harness.h"
#include "platform/bank.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/main_menu.h"
#include "shell/menu_widgets.h"
#include "shell/resource_cache.h"

// An enemy tank that counts its shots instead of firing.
class TCountingEnemy : public TEnemyTank {
 public:
  int Fire() override { return ++shots, 0; }
  int shots = 0;
};

class EnemyTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    gMainMenu = std::make_shared<TMainMenu>();
    gMainMenu->talkBox->checked = 0;
    gClockPaused = 0;
    gClockGameMs = 100000;
    ResetGameClockReading();
    gChapter = 1;
    gLevel = 3;
    gDifficulty = 4;  // the dice never roll 0: a tank takes its goal every frame
    gHintAlpha = 0.0f;
    gTimeStopActive = 0;
    gBaseFortified = 0;
    gAttackCapP1 = gAttackCapP2 = gAttackCapGuns = gAttackCapRadar = 1;
    gAttackersP1 = gAttackersP2 = gAttackersGuns = gAttackersRadar = 0;
    gEnemiesActive = gReinforcements = 0;
    gStockTank2 = gStockTank3 = gStockTank4 = 0;
    gLastSpawnTime = 0;
    SeedRandom(7);
    OpenField();
  }
  void TearDown() override {
    TLevelRun::Cleanup();
    GameHarness::TearDown();
  }

  static int Now() { return GameMillisecs(); }
  static void Advance(int ms) { TTestHooks::AdvanceTime(static_cast<uint32_t>(ms)); }

  // gMap as a field of ground 19 x 16, sized for the path finder, in tile set 2.
  static void OpenField() {
    gTileSet = 2;
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
    gPathFinder->Build();
  }
  // Cells of the kind at each 0-based cell; radar cells also join the radar list.
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& c : cells) {
      gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
      if (kind != gKindRadar) continue;
      const int64_t at = BufferSize(gMap->radarCells);
      ResizeBuffer(gMap->radarCells, at + 4);
      PokeU16(gMap->radarCells, at, static_cast<uint16_t>(c[0]));
      PokeU16(gMap->radarCells, at + 2, static_cast<uint16_t>(c[1]));
    }
  }

  // An enemy of the kind at rest on the 0-based cell, facing down, already in play.
  template <class T = TCountingEnemy>
  static std::shared_ptr<T> Enemy(int kind, int column, int row) {
    auto tank = std::make_shared<T>();
    tank->SetPosition(48 * (column + 1), 48 * (row + 1));
    tank->kind = kind;
    tank->hp = tank->maxHp = 30;
    tank->speed = 4;
    tank->turnStep = 15;
    tank->facing = 180.0f;
    tank->wantedFacing = 180;
    tank->lastX = static_cast<int>(tank->x);
    tank->lastY = static_cast<int>(tank->y);
    ListAppend(gUnits, tank);
    ++gEnemiesActive;
    return tank;
  }
  static TPlayerTankPtr Player(TPlayerTankPtr& slot, int column, int row) {
    slot = std::make_shared<TPlayerTank>();
    slot->SetPosition(48 * (column + 1), 48 * (row + 1));
    slot->hp = 20;
    slot->shield = 0;  // a new player tank starts shielded
    ListAppend(gUnits, slot);
    return slot;
  }
  // A neutral gun of the kind (0 paralysing, 1 rockets) on the 0-based cell.
  static std::shared_ptr<TTurret> Gun(int kind, int column, int row) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    gun->kind = kind;
    gun->SetPosition(48 * (column + 1), 48 * (row + 1));
    ListAppend(gUnits, gun);
    return gun;
  }

  // The unit passes of one level frame, 25 ms after the last.
  static void Frame() {
    Advance(25);
    gMap->DrawGround();
    RecountUnits();
    UpdateUnits();
  }
  // The 0-based cell a unit stands on.
  static std::array<int, 2> CellOf(const TUnit& unit) {
    return {static_cast<int>(unit.x) / 48 - 1, static_cast<int>(unit.y) / 48 - 1};
  }
  static std::array<int, 2> GoalOf(const TUnit& unit) {
    return {static_cast<int>(unit.goalX), static_cast<int>(unit.goalY)};
  }
};
