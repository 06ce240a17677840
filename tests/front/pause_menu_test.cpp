// The pause menu: the battle's clock and sounds stand still while it is open, and it answers
// the level run whether to go on or to leave.
#include "battle/battle_flags.h"
#include "battle/level/pause_menu.h"
#include "core/game_clock.h"
#include "core/sound.h"
#include "menu_fixture.h"
#include "platform/audio.h"
#include "platform/input.h"

namespace {

// One second of a quiet tone as 16-bit mono WAV.
void WriteWav(const std::string& path) {
  const int rate = 44100, samples = rate;
  TBytes b;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.U8(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  b.I32(36 + 2 * samples);
  tag("WAVE");
  tag("fmt ");
  b.I32(16).U8(1).U8(0).U8(1).U8(0).I32(rate).I32(2 * rate).U8(2).U8(0).U8(16).U8(0);
  tag("data");
  b.I32(2 * samples);
  for (int i = 0; i < samples; ++i) b.U8(static_cast<uint8_t>(i % 64)).U8(0);
  WriteFileBytes(path, b.bytes);
}

class PauseMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gPauseMenu = std::make_shared<TPauseMenu>();
    pause = gPauseMenu.get();
    pause->Init();
    const std::shared_ptr<TButton> buttons[] = {pause->resumeButton, pause->mainMenuButton, pause->helpButton,
                                                pause->exitButton};
    for (int i = 0; i < 4; ++i) Place(buttons[i], 200, 410 + 50 * i, 100, 40);
    Place(pause->yesButton, 373, 408, 80, 30);
    Place(pause->noButton, 513, 408, 80, 30);
    gClockPaused = 0;
    gSoundResume = 1;
  }
  void TearDown() override {
    gPauseMenu.reset();
    StopAllSounds();
    MenuTest::TearDown();
  }
  // Runs the menu with one step after each flip; answers its result and the flips it took.
  std::pair<int, int> RunWith(std::vector<std::function<void()>> steps) {
    int flips = 0;
    TTestHooks::OnFrame([&](int) {
      if (flips < static_cast<int>(steps.size()) && steps[flips]) steps[flips]();
      if (++flips > 300) EndProgram(99);  // a menu that never closes fails the test instead of hanging
    });
    const int result = pause->Run();
    TTestHooks::OnFrame(nullptr);
    return {result, flips};
  }
  TPauseMenu* pause = nullptr;
};

std::function<void()> Press(int key) {
  return [key] { TTestHooks::PressKey(key); };
}

}  // namespace

TEST_F(PauseMenuTest, EscGoesBackWithoutAJumpOfTheGameClock) {
  UseEmptyFolder();
  WriteWav("tone.wav");
  TSoundVoicePtr voice = CueSoundClip(LoadSoundClip(u"tone.wav", SoundLoop));
  ASSERT_TRUE(voice);
  ResumeVoice(voice);
  ListAppend(gSoundVoices, voice);
  gTimeStopActive = 1;

  GameMillisecs();
  const int32_t before = GameMillisecs();
  bool stillDuringMenu = true;
  auto check = [&] {
    stillDuringMenu = stillDuringMenu && gClockPaused == 1 && GameMillisecs() == before && !IsVoicePlaying(voice);
  };
  // Six frames of fade-in, then the menu; Esc after its third frame.
  std::vector<std::function<void()>> steps(9, check);
  steps[8] = [&] {
    check();
    EXPECT_EQ(gSoundResume, 0);  // a returning focus must not wake the effects now
    TTestHooks::PressKey(KeyEscape);
  };
  const auto [result, flips] = RunWith(steps);
  EXPECT_EQ(result, TPauseMenu::kResume);
  EXPECT_TRUE(stillDuringMenu);
  EXPECT_EQ(flips, 6 + 4 + 6);  // fade in, the menu until Esc is read, fade out
  EXPECT_EQ(GameMillisecs(), before);
  TTestHooks::AdvanceTime(40);
  EXPECT_EQ(GameMillisecs(), before + 40);
  EXPECT_TRUE(IsVoicePlaying(voice));
  EXPECT_EQ(gSoundResume, 1);
  EXPECT_EQ(gTimeStopActive, 0);
}

TEST_F(PauseMenuTest, FocusWrapsAroundTheFourButtons) {
  std::vector<int> pointerY;
  auto note = [&] { pointerY.push_back(GetMouseY()); };
  RunWith({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Press(KeyUp), note, Press(KeyDown), note,
           Press(KeyDown), note, Press(KeyEscape)});
  EXPECT_EQ(pointerY, (std::vector<int>{580, 430, 480}));
}

TEST_F(PauseMenuTest, LeavingForTheMainMenuIsAskedFirst) {
  // "MainMenu" clicked, answered no: still open; Esc then goes back to the game.
  auto clickMainMenu = [] { TTestHooks::Click(1, 250, 480); };
  // The menu clears the input once its fade-in (six frames) is over.
  auto [result, flips] = RunWith({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, clickMainMenu, nullptr,
                                  Press(KeyRight), Press(KeyEnter), nullptr, Press(KeyEscape)});
  EXPECT_EQ(result, TPauseMenu::kResume);
  // Answered yes: the level is left.
  std::tie(result, flips) = RunWith({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, clickMainMenu, nullptr,
                                     Press(KeyLeft), Press(KeyEnter)});
  EXPECT_EQ(result, TPauseMenu::kMainMenu);
}

TEST_F(PauseMenuTest, TheExitQuestionAnsweredYesEndsTheProgramWithZero) {
  UseEmptyFolder();
  auto clickExit = [] { TTestHooks::Click(1, 250, 580); };
  const auto ended = RunUntilEnd([&] {
    RunWith({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, clickExit, nullptr, Press(KeyEscape), nullptr,
             clickExit, nullptr, Press(KeyLeft), Press(KeyEnter)});
  });
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(std::filesystem::exists("config.cfg"));
  EXPECT_TRUE(std::filesystem::exists("scores.dat"));
}
