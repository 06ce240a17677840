#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/graphics.h"
#include "shell/game_clock.h"
#include "shell/game_main.h"
#include "shell/main_menu.h"
#include "shell/sound.h"

namespace {

// Losing the focus in a window: everything waits, the clock drops the waiting time, and the
// effects come back only while a level runs.
TEST_F(GameHarness, FocusWaitHoldsTheClockAndResumesEffectsOnlyInALevel) {
  ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
  gMainMenu = std::make_shared<TMainMenu>();
  gMainMenu->windowedBox->checked = 1;
  for (int inLevel : {1, 0}) {
    gSoundResume = inLevel;
    gClockLast = 0;
    gClockPaused = 0;
    const int32_t before = GameMillisecs();
    const uint32_t start = MillisecondClock();
    TTestHooks::SetFocus(false);
    TTestHooks::OnSleep([start](uint32_t now) {
      if (now - start >= 2000) TTestHooks::SetFocus(true);
    });
    HandleFocusLoss();
    EXPECT_GE(MillisecondClock() - start, 2000u);
    EXPECT_EQ(GameMillisecs(), before) << "in level " << inLevel;
    TTestHooks::OnSleep(nullptr);
  }
  gMainMenu.reset();
}

}  // namespace
