#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/color_presets.h"
#include "core/display.h"
#include "core/joystick_keys.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "front/game_main.h"
#include "harness/harness.h"
#include "platform/graphics.h"

namespace {

class StartupTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gFrameTimer = CreateTickTimer(40.0);
  }
};

// A full splash is a 25-frame fade in, a three-second hold and a 25-frame fade out.
TEST_F(StartupTest, SplashRunsItsCourseWithoutInput) {
  const uint32_t start = MillisecondClock();
  ShowSplash(CreateBlankImage(64, 64, 1, 0), 255, 255, 255);
  EXPECT_EQ(TTestHooks::FrameCount(), 50);
  EXPECT_GE(MillisecondClock() - start, 3000u + 49 * 25);
}

TEST_F(StartupTest, SplashEndsAtOnceOnAKeyAClickOrAJoystickButton) {
  struct Case {
    const char* what;
    void (*press)();
  } cases[] = {
      {"key", [] { TTestHooks::PressKey(KeySpace); }},
      {"left click", [] { TTestHooks::Click(1, 10, 10); }},
      {"right click", [] { TTestHooks::Click(2, 10, 10); }},
      {"joystick button", [] { TTestHooks::SetJoystick(0, true, 0.0, 0.0, 1); }},
  };
  for (const Case& c : cases) {
    gJoy1Present = 1;
    gJoyArmed[0] = 1;
    const int before = TTestHooks::FrameCount();
    TTestHooks::OnFrame([&](int frame) {
      if (frame == before + 3) c.press();
    });
    ShowSplash(CreateBlankImage(64, 64, 1, 0), 255, 255, 255);
    EXPECT_EQ(TTestHooks::FrameCount() - before, 3) << c.what;
    TTestHooks::SetJoystick(0, true, 0.0, 0.0, 0);
  }
}

// The two menu groups load behind one bar: a frame per entry, the marker moving from 398
// in 12.2-pixel jumps, never wrapping.
TEST_F(StartupTest, LoadingScreenDrawsAFramePerEntryOfMenuAndTanks) {
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  gResourceCache->ResetProgress();
  gResourceCache->CountGroup(u"Menu");
  gResourceCache->CountGroup(u"Tanks");
  const float step = 18.0f / static_cast<float>(gResourceCache->count);
  std::vector<double> markers;
  TTestHooks::OnFrame([&](int) {
    const float before = gResourceCache->progress - step;  // the step is added before the flip
    markers.push_back(398.0 + std::trunc(before + 1e-4) * 12.2);
  });
  gResourceCache->LoadGroup(u"MENU");
  gResourceCache->LoadGroup(u"TANKS");
  ASSERT_EQ(markers.size(), 111u);
  EXPECT_DOUBLE_EQ(markers.front(), 398.0);
  EXPECT_NEAR(markers.back(), 605.4, 1e-9);
  for (size_t i = 1; i < markers.size(); ++i) EXPECT_GE(markers[i], markers[i - 1]);
  gResourceCache.reset();
}

// Every tile set ships its ice strip: an ice cell finds its picture without a "Not found" line.
TEST_F(StartupTest, EveryTileSetLoadsItsIce) {
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  for (int set = 1; set <= 4; ++set) {
    const Text group = u"TileSet" + IntToText(set);
    gResourceCache->ResetProgress();
    gResourceCache->CountGroup(group);
    gResourceCache->LoadGroup(group);
    testing::internal::CaptureStdout();
    const TImagePtr ice = gResourceCache->GetImage(u"Ice");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << set;
    EXPECT_EQ(GetImageFrames(ice), 16) << set;
    gResourceCache->UnloadGroup(group);
  }
  gResourceCache.reset();
}

}  // namespace
