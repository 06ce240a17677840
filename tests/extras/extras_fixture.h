#pragma once
// Tests of the level's extras: an open field of ground with the game clock on the virtual
// clock, and helpers that put tanks and guns on it.
#include <array>
#include <initializer_list>
#include <memory>

#include "battle/enemy_tank.h"
#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/player_tank.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "battle/turret.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/game_main.h"
#include "shell/joystick_keys.h"
#include "shell/main_menu.h"
#include "shell/resource_cache.h"

class ExtrasTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    gMainMenu = std::make_shared<TMainMenu>();
    gClockPaused = 0;
    gClockGameMs = 100000;
    ResetGameClockReading();
    gChapter = 1;
    gLevel = 3;
    gTimeStopActive = 0;
    gFrameTimer = CreateTickTimer(40.0);
    // A joystick on the first port, at rest and armed; tests move it with SetJoystick.
    gJoy1Present = 1;
    gJoyArmed[0] = 1;
    SeedRandom(7);
    OpenField();
  }
  void TearDown() override {
    TLevelRun::Cleanup();
    GameHarness::TearDown();
  }

  static int Now() { return GameMillisecs(); }
  static void Advance(int ms) { TTestHooks::AdvanceTime(static_cast<uint32_t>(ms)); }

  // gMap as a field of ground 19 x 16 in tile set 2.
  static void OpenField() {
    gTileSet = 2;
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
  }
  static void Put(int kind, std::initializer_list<std::array<int, 2>> cells) {
    for (const auto& c : cells) gMap->PutTile(c[0], c[1], NewTileOfKind(kind));
  }

  // Units at rest with their position (lower-right corner of the cell) at the pixel point.
  static TPlayerTankPtr Player(TPlayerTankPtr& slot, int px, int py) {
    slot = std::make_shared<TPlayerTank>();
    slot->SetPosition(px, py);
    slot->hp = 20;
    slot->shield = 0;
    ListAppend(gUnits, slot);
    return slot;
  }
  static std::shared_ptr<TEnemyTank> Enemy(int px, int py) {
    auto tank = std::make_shared<TEnemyTank>();
    tank->SetPosition(px, py);
    tank->kind = 1;
    tank->hp = tank->maxHp = 30;
    ListAppend(gUnits, tank);
    return tank;
  }
  static std::shared_ptr<TTurret> Gun(int px, int py) {
    auto gun = std::make_shared<TTurret>();
    gun->side = gSideGun;
    gun->SetPosition(px, py);
    ListAppend(gUnits, gun);
    return gun;
  }
};
