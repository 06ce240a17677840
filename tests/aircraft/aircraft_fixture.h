#pragma once
// Aircraft tests: a headless display, the colour presets, white stand-in images under the
// game's names, the virtual clock, and an open field of ground as the map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/effect.h"
#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/resource_cache.h"
#include "shell/sound.h"

class TReadyEntry : public TCacheEntry {};

class AircraftTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    for (const char16_t* name : {u"Heli", u"Para", u"Fighter", u"Bomber", u"Rocket", u"Rocket_Fire", u"BonusBomber",
                                 u"Bomb", u"Voronka", u"Voronka2", u"nukeexp"})
      AddImage(name, 16, 16, 15);
    gEffectsDensity = 1.0f;
    gTimeStopActive = 0;
    gTimeStopStart = 0;
    SeedRandom(7);
    Wait(10000);
  }
  void TearDown() override {
    TLevelRun::Cleanup();
    StopAllSounds();
    gResourceCache.reset();
    GameHarness::TearDown();
  }

 public:
  static void AddImage(const char16_t* name, int width, int height, int frames) {
    auto entry = std::make_shared<TReadyEntry>();
    entry->image = CreateBlankImage(width, height, frames, 0);
    gResourceCache->Register(u"test", name, entry, u"Game");
  }

  static void Wait(int ms) {
    GameMillisecs();
    TTestHooks::AdvanceTime(static_cast<uint32_t>(ms));
  }
  // One battle frame: 25 ms, then the effect passes.
  static void Frame() {
    Wait(25);
    UpdateEffects();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static void StartStop() {
    gTimeStopActive = 1;
    gTimeStopStart = GameMillisecs();
  }
  static void EndStop() { gTimeStopActive = 0; }

  static TMap& OpenField() {
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
    return *gMap;
  }

  // A brick's strength left; 0 where the cell holds no brick.
  static int Strength(int i, int j) {
    auto* brick = dynamic_cast<TBrick*>(gMap->TileAt(i, j));
    return brick ? brick->strength : 0;
  }

  // The objects of one class in a list.
  template <class T, class L>
  static std::vector<std::shared_ptr<T>> All(L& list) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : list)
      if (auto typed = std::dynamic_pointer_cast<T>(object)) found.push_back(typed);
    return found;
  }
};
