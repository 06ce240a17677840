#include "harness/harness.h"

#include <cstdlib>
#include <string>

#include "battle/level/level_state.h"
#include "battle/level/pause_menu.h"
#include "core/campaign.h"
#include "core/damaged_file.h"
#include "core/help_viewer.h"
#include "core/joystick_keys.h"
#include "core/main_menu_state.h"
#include "core/media_file.h"
#include "core/pack_file.h"
#include "platform/graphics.h"

namespace fs = std::filesystem;

void GameHarness::SetUp() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TTestHooks::Reset();
  TTestHooks::UseVirtualClock(true);
  TTestHooks::CatchProgramEnd(true);
  StartPlatform();
  // The display lives as long as the process: every test starts from the default drawing state,
  // whatever the test before it left turned, scaled or tinted.
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1);
  SetBlendMode(BlendMask);
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  SetDrawOrigin(0, 0);
}

void GameHarness::TearDown() {
  // The next test starts as the program does: no battle, no game, no joystick, no
  // menus made by a GameMain, no pack read.
  ResetLevelState(TLevelReset::kNewRun);
  gMainMenu = nullptr;
  gPauseMenu = nullptr;
  gHelp = nullptr;
  ListClear(gHelpItems);
  // The campaign as the program starts it: one player, chapter 1 level 1, three lives.
  gChapter = gLevel = gChapterReached = 1;
  gChapterLevels = 0;
  gLives = gStartLives;
  gTwoPlayers = gGameOver = gNewTopScore = 0;
  gDifficulty = 2;
  gP1Stars = gP2Stars = gScorePlayer1 = gScorePlayer2 = 0;
  gInfantryOption = 0;
  gHeadlightsImage = nullptr;
  gJoy1Present = gJoy2Present = 0;
  gJoyArmed[0] = gJoyArmed[1] = 1;
  // The pack's directory is read once a run, from the folder current then: the next test may
  // run in another folder.
  ListClear(gPakDirectory);
  gPakLoaded = 0;
  // A media file named by this test is named again by the next.
  ForgetNamedMediaFiles();
  // A damaged file this test's start held is no file of the next.
  ReleaseDamagedFiles();
  TTestHooks::Reset();
  tempFolder_.reset();
}

std::optional<int> GameHarness::RunUntilEnd(const std::function<void()>& body) {
  try {
    body();
  } catch (const TProgramEnd& end) {
    return end.code;
  }
  return std::nullopt;
}

void GameHarness::AnswerScreensThatWait() {
  TTestHooks::OnSleep([lastFlips = -1, unflippedSleeps = 0](uint32_t) mutable {
    const int flips = TTestHooks::FrameCount();
    unflippedSleeps = flips == lastFlips ? unflippedSleeps + 1 : 0;
    lastFlips = flips;
    if (unflippedSleeps % 20 == 0) TTestHooks::PressKey(KeySpace);
  });
}

void GameHarness::EnterTempFolder() {
  ASSERT_FALSE(tempFolder_) << "one temporary folder per test";
  tempFolder_.emplace();
  tempFolder_->Enter();
}

void GameHarness::UseEmptyFolder() { EnterTempFolder(); }

void GameHarness::UseScratchGameFolder() {
  const fs::path game = GM_GAME_DIR;
  EnterTempFolder();
  for (const auto& entry : fs::directory_iterator(game)) {
    const std::string name = entry.path().filename().string();
    if (name == "config.cfg" || name == "scores.dat" || name == "save.dat" || name == "Snapshot") continue;
    fs::create_symlink(entry.path(), tempFolder_->Path() / name);
  }
}
