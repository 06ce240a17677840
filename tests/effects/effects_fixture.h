#pragma once
// Effect tests: a headless display, the colour presets, a resource cache holding small
// images of known pixels under the game's names, the virtual clock, and an open field of
// ground as the map.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "battle/effect.h"
#include "battle/level_run.h"
#include "battle/map.h"
#include "battle/tile.h"
#include "battle/time_stop.h"
#include "battle/unit.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/test_hooks.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/resource_cache.h"
#include "shell/sound.h"

using TRgb = std::array<int, 3>;

// A cache entry that is loaded from the start.
class TReadyEntry : public TCacheEntry {};

class EffectsTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    gEffectsDensity = 1.0f;
    gTimeStopActive = 0;
    gTimeStopStart = 0;
    // No air raid crosses these tests' frames unless one is sent.
    gLastAirRaidTime = 1 << 30;
    SeedRandom(7);
    ResetDrawing();
    // Well into a level, as the game clock would be.
    Wait(10000);
  }
  void TearDown() override {
    TLevelRun::Cleanup();
    GameHarness::TearDown();
  }

  // A white image (every frame) of the size under the name.
  static TImagePtr AddImage(const char16_t* name, int width, int height, int frames = 1) {
    auto entry = std::make_shared<TReadyEntry>();
    entry->image = CreateBlankImage(width, height, frames, 0);
    for (int f = 0; f < frames; ++f) {
      TPixmapPtr pixels = LockImagePixels(entry->image, f, true, true);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          uint8_t* p = pixels->PixelAddress(x, y);
          p[0] = p[1] = p[2] = p[3] = 255;
        }
      UnlockImagePixels(entry->image, f);
    }
    TImagePtr image = entry->image;
    gResourceCache->Register(u"test", name, entry, u"Game");
    return image;
  }

  static void ResetDrawing() {
    SetDrawOrigin(0, 0);
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    SetDrawAlpha(1);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendAlpha);
    SetClearColor(0, 0, 0);
    ClearScreen();
  }

  // The game clock moves on by ms.
  static void Wait(int ms) {
    GameMillisecs();
    TTestHooks::AdvanceTime(static_cast<uint32_t>(ms));
  }
  // One battle frame of the effects: 25 ms, then the effect passes.
  static void Frame() {
    Wait(25);
    UpdateEffects();
  }

  // Shows what was drawn and reads a pixel of it.
  static TRgb Shown(int x, int y) {
    FlipBuffers();
    return Pixel(x, y);
  }
  static TRgb Pixel(int x, int y) {
    TRgb c{-1, -1, -1};
    EXPECT_TRUE(TTestHooks::ReadPixel(x, y, c[0], c[1], c[2]));
    return c;
  }

  // gMap as an open field of ground.
  static TMap& OpenField() {
    gMap = std::make_shared<TMap>();
    gMap->columns = 19;
    gMap->rows = 16;
    for (int i = 0; i < 19; ++i)
      for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
    return *gMap;
  }

  // The effects of gEffects of one class.
  template <class T>
  static std::vector<std::shared_ptr<T>> All() {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& effect : gEffects)
      if (auto typed = std::dynamic_pointer_cast<T>(effect)) found.push_back(typed);
    return found;
  }
};
