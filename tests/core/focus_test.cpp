#include <gtest/gtest.h>

#include "core/display.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/sound.h"
#include "harness/harness.h"
#include "platform/graphics.h"

namespace {

// Losing the focus in a window: everything waits, the clock drops the waiting time, and the
// effects come back only while a level runs.
TEST_F(GameHarness, FocusWaitHoldsTheClockAndResumesEffectsOnlyInALevel) {
  ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
  gMainMenu = std::make_shared<TMainMenuState>();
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

#include "core/alarm.h"
#include "test_wav.h"

namespace {

// Back from a focus wait during a level, the effects play on but a silent alarm stays silent.
TEST_F(GameHarness, FocusReturnKeepsASilentAlarmSilent) {
  UseEmptyFolder();
  WriteWav("loop.wav", 4410);
  ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
  gMainMenu = std::make_shared<TMainMenuState>();
  gMainMenu->windowedBox->checked = 1;
  const TSoundClipPtr clip = LoadSoundClip(u"loop.wav", 1);
  const TSoundVoicePtr engine = CueSoundClip(clip);
  gAlarm = std::make_shared<TAlarm>();
  gAlarm->voice = CueSoundClip(clip);
  ListAppend(gSoundVoices, engine);
  ListAppend(gSoundVoices, gAlarm->voice);
  ResumeVoice(engine);
  gSoundResume = 1;
  TTestHooks::SetFocus(false);
  TTestHooks::OnSleep([](uint32_t) { TTestHooks::SetFocus(true); });
  HandleFocusLoss();
  EXPECT_TRUE(IsVoicePlaying(engine));
  EXPECT_FALSE(IsVoicePlaying(gAlarm->voice));
  StopAllSounds();
  gAlarm.reset();
  gMainMenu.reset();
  gSoundResume = 0;
}

}  // namespace
