#pragma once
// A battle without a level run: the clock, presets, an empty cache and map, and clean lists.
#include <memory>

#include "battle/bullet.h"
#include "battle/decal.h"
#include "battle/effect.h"
#include "battle/map.h"
#include "battle/player_tank.h"
#include "battle/rocket.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "battle/unit.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/resource_cache.h"
#include "shell/sound.h"

class BattleTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    gClockPaused = 0;
    gClockGameMs = 10000;
    ResetGameClockReading();
    gChapter = 1;
    gLevel = 2;
    gLives = 3;
    gP1Stars = gP2Stars = 0;
    gTimeStopActive = 0;
    gEffectsDensity = 1.0f;
  }

  void TearDown() override {
    ListClear(gUnits);
    ListClear(gBullets);
    ListClear(gRockets);
    ListClear(gEffects);
    ListClear(gDecals);
    gPlayer1 = gPlayer2 = nullptr;
    gMap = nullptr;
    gResourceCache = nullptr;
    GameHarness::TearDown();
  }

  static int Now() { return GameMillisecs(); }
  static void Advance(int ms) { TTestHooks::AdvanceTime(static_cast<uint32_t>(ms)); }

  // gMap as an open field of ground.
  static void OpenField() {
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
  }

  // One battle frame of the passes that matter here: occupancy, then shells and effects.
  static void BattleFrame() {
    Advance(25);
    for (int i = 0; i < gMap->columns; ++i)
      for (int j = 0; j < gMap->rows; ++j) gMap->tiles[i][j]->occupant = nullptr;
    for (const auto& unit : gUnits) unit->UpdateOccupancy();
    UpdateEffects();
  }

  // A player tank set up as the level start makes it, resting on the 1-based cell.
  static TPlayerTankPtr MakePlayer(TPlayerTankPtr& slot, int column, int row) {
    slot = std::make_shared<TPlayerTank>();
    slot->Init(u"Tank1", 2, 4.0f, 15, 550, 20, gColorPlayerTank, 10, 0);
    slot->SetPosition(48 * column, 48 * row);
    ListAppend(gUnits, slot);
    return slot;
  }
};
