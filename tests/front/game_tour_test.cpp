// The whole front end as a player meets it: start-up, the menu and its pages, help, a level
// with its pause menu, and the exit; then a second start that finds the options kept.
// With GM_SHOT_DIR set, every screen is saved there as PNG for looking at.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "battle/level/pause_menu.h"
#include "battle/map/map.h"
#include "battle/units/player_tank.h"
#include "core/campaign.h"
#include "core/help_viewer.h"
#include "core/score_tables.h"
#include "core/settings_files.h"
#include "menu_fixture.h"
#include "platform/input.h"
#include "platform/sanitizer.h"

extern char** environ;

namespace {

// Scripted steps, each run a number of flips after the one before, once the main menu runs.
class TTour {
 public:
  using Step = std::function<void()>;
  void Then(int wait, Step step) { steps_.push_back({wait, std::move(step)}); }
  void OnFlip() {
    if (!gMainMenu || !gMainMenu->menuBackImage) {
      TTestHooks::PressKey(KeySpace);  // skips the splash screens
      return;
    }
    if (++sinceLast_ > 4000) EndProgram(99);  // a screen that never closes fails instead of hanging
    while (next_ < steps_.size() && sinceLast_ >= steps_[next_].first) {
      sinceLast_ = 0;
      steps_[next_++].second();
    }
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::pair<int, Step>> steps_;
  size_t next_ = 0;
  int sinceLast_ = 0;
};

void Shot(const char* name) {
  if (const char* dir = std::getenv("GM_SHOT_DIR")) {
    EXPECT_TRUE(TTestHooks::SaveFramePng(std::string(dir) + "/" + name + ".png")) << name;
  }
}

void PointAt(const std::shared_ptr<TButton>& b) {
  TTestHooks::MoveMouse(b->x + PanelShift(b->panelRelative) + b->w / 2, b->y + b->h / 2);
}

}  // namespace

TEST_F(GameHarness, APlayerTakesTheTourAndComesBackToHisOptions) {
  UseScratchGameFolder();
  TTour tour;
  TMainMenuState* m = nullptr;
  tour.Then(30, [&] {
    m = gMainMenu.get();
    Shot("01-main-menu");
    PointAt(m->optionsButton);
  });
  tour.Then(10, [&] { ClickOn(m->optionsButton); });
  tour.Then(60, [&] {
    EXPECT_EQ(m->page, TMainMenu::kOptionsPage);
    Shot("02-options");
    TTestHooks::Click(1, m->talkBox->x - 50 + 5, m->talkBox->y + 5);
  });
  tour.Then(2, [&] {
    EXPECT_EQ(m->talkBox->checked, 0);
    TTestHooks::Click(1, m->musicSlider->x - 50 + 20, m->musicSlider->y + 10);
  });
  tour.Then(2, [&] {
    EXPECT_NEAR(m->musicSlider->value, 20.0f / 85.0f, 1e-4);
    ClickOn(m->statisticsButton);
  });
  tour.Then(100, [&] {
    EXPECT_EQ(m->page, TMainMenu::kStatisticsPage);
    Shot("03-statistics");
    ClickOn(m->creditsButton);
  });
  tour.Then(100, [&] {
    EXPECT_EQ(m->page, TMainMenu::kCreditsPage);
    Shot("04-credits");
    ClickOn(m->helpButton);
  });
  tour.Then(5, [&] {
    Shot("05-help-1");
    TTestHooks::PressKey(KeyRight);
  });
  tour.Then(3, [&] {
    EXPECT_EQ(gHelp->page, 2);
    Shot("06-help-2");
    TTestHooks::PressKey(KeyEscape);
  });
  tour.Then(3, [&] { ClickOn(m->playButton); });
  tour.Then(60, [&] {
    EXPECT_EQ(m->page, TMainMenu::kPlayPage);
    Shot("07-play");
    PointAt(m->startButton);
  });
  tour.Then(10, [&] { ClickOn(m->startButton); });
  tour.Then(200, [&] {
    EXPECT_TRUE(gMap != nullptr);
    Shot("08-level");
    TTestHooks::PressKey(KeySpace);  // ends the controls hint of the first level
  });
  tour.Then(10, [&] { TTestHooks::PressKey(KeyEscape); });
  tour.Then(20, [&] {
    Shot("09-pause");
    ClickOn(gPauseMenu->mainMenuButton);
  });
  tour.Then(3, [&] {
    Shot("10-pause-question");
    TTestHooks::PressKey(KeyRight);
  });
  tour.Then(2, [&] { TTestHooks::PressKey(KeyEnter); });
  tour.Then(3, [&] { TTestHooks::PressKey(KeyEscape); });  // no: back to the battle
  tour.Then(40, [&] {
    EXPECT_TRUE(gMap != nullptr);
    // The battle is lost with points on the board; from here on no Space is sent, so the name
    // entry gets only the letters typed.
    TTestHooks::OnSleep(nullptr);
    gPlayer1->score = 500;
    gLives = 0;
  });
  tour.Then(150, [&] {
    Shot("11-results-name");
    TTestHooks::PressKey('Z');
  });
  tour.Then(2, [&] { TTestHooks::PressKey('E'); });
  tour.Then(2, [&] { TTestHooks::PressKey('D'); });
  tour.Then(2, [&] {
    Shot("12-results-typed");
    TTestHooks::PressKey(KeyEnter);
  });
  tour.Then(120, [&] {
    EXPECT_TRUE(gMap == nullptr);
    EXPECT_EQ(m->page, TMainMenu::kStatisticsPage);  // opened by itself for the new row
    Shot("13-statistics-new-row");
    ClickOn(m->exitButton);
  });
  tour.Then(3, [&] {
    Shot("14-exit-question");
    TTestHooks::PressKey(KeyLeft);
  });
  tour.Then(2, [&] { TTestHooks::PressKey(KeyEnter); });
  TTestHooks::OnFrame([&](int) { tour.OnFlip(); });
  AnswerScreensThatWait();
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 0);
  EXPECT_TRUE(tour.Done());

  const TSettings kept = ReadSettings();
  EXPECT_EQ(kept.talk, 0);
  EXPECT_NEAR(kept.musicVolume, 20.0f / 85.0f, 1e-4);
  gScoresOnePlayer = TScoreTable();
  LoadScores();
  EXPECT_EQ(gScoresOnePlayer[1][1], u"Zed");
  EXPECT_EQ(gScoresOnePlayer[1][2], u"550");  // 500 at the second difficulty, no time bonus for a loss
  EXPECT_EQ(gScoresOnePlayer[2][2], u"10");
}

TEST_F(GameHarness, ASecondStartKeepsTheOptionsAndContinuesAfterTheLevelSaved) {
  UseScratchGameFolder();
  TSettings options;
  options.talk = 0;
  options.difficulty = 3;
  options.chapterReached = 2;
  ASSERT_TRUE(WriteSettings(options));
  WriteFileBytes("save.dat", TBytes().I32(1).I32(1).bytes);
  TTour tour;
  TMainMenuState* m = nullptr;
  tour.Then(30, [&] {
    m = gMainMenu.get();
    EXPECT_EQ(m->talkBox->checked, 0);
    EXPECT_EQ(m->difficultyBoxes[2]->checked, 1);
    ClickOn(m->playButton);
  });
  tour.Then(60, [&] {
    Shot("15-play-continue");
    ClickOn(m->continueButton);
  });
  tour.Then(200, [&] {
    EXPECT_EQ(gChapter, 1);
    EXPECT_EQ(gLevel, 2);
    Shot("16-level-2");
    EndProgram(5);
  });
  TTestHooks::OnFrame([&](int) { tour.OnFlip(); });
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 5);
  EXPECT_TRUE(tour.Done());
}

// The word typed in a level that resets the progress also sets the first difficulty: back in the
// menu the play page ticks that one, and the next game runs at it.
TEST_F(GameHarness, ADifficultyTypedInALevelIsTheOneThePlayPageTicks) {
  UseScratchGameFolder();
  TSettings options;
  options.difficulty = 3;
  ASSERT_TRUE(WriteSettings(options));
  TTour tour;
  TMainMenuState* m = nullptr;
  auto ticked = [&] {
    int box = 0;
    for (int i = 0; i < 4; ++i)
      if (m->difficultyBoxes[i]->checked != 0) box = box == 0 ? i + 1 : -1;
    return box;  // -1 when more than one is ticked
  };
  tour.Then(30, [&] {
    m = gMainMenu.get();
    ClickOn(m->playButton);
  });
  tour.Then(60, [&] {
    EXPECT_EQ(ticked(), 3);
    ClickOn(m->startButton);
  });
  tour.Then(200, [&] { TTestHooks::PressKey(KeySpace); });  // ends the controls hint
  for (const int letter : {'Z', 'E', 'R', 'O', 'X'})
    tour.Then(2, [letter] { TTestHooks::PressKey(letter); });
  tour.Then(150, [&] {
    EXPECT_EQ(gDifficulty, 1);
    TTestHooks::PressKey(KeySpace);  // leaves the results page of the lost level
  });
  tour.Then(120, [&] {
    EXPECT_TRUE(gMap == nullptr);
    ClickOn(m->playButton);
  });
  tour.Then(60, [&] {
    Shot("17-play-after-a-typed-difficulty");
    EXPECT_EQ(ticked(), 1);
    ClickOn(m->startButton);
  });
  tour.Then(200, [&] {
    EXPECT_TRUE(gMap != nullptr);
    EXPECT_EQ(gDifficulty, 1);
    EndProgram(5);
  });
  TTestHooks::OnFrame([&](int) { tour.OnFlip(); });
  AnswerScreensThatWait();
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 5);
  EXPECT_TRUE(tour.Done());
}

namespace {

// Set for the run below in a process of its own; with the plant, that run loses memory on purpose.
constexpr char kOwnProcess[] = "GM_TOUR_IN_OWN_PROCESS";
constexpr char kPlantLeak[] = "GM_TOUR_PLANTS_A_LEAK";

// Ten blocks, each pointer written over by the next: whatever the last one left in a register
// or on the stack, nine are lost for certain.
__attribute__((noinline)) void PlantLeak() {
  for (int i = 0; i < 10; ++i) {
    void* volatile lost = std::malloc(4000);
    static_cast<void>(lost);
  }
}

struct TOwnRun {
  int status = -1;  // the exit code, -1 when it did not exit by itself
  std::string out;
};

// This program again, running only the tour below, in the current folder; its output lands in "run.log".
TOwnRun RunTourInOwnProcess(bool plantLeak) {
  std::vector<std::string> env = {std::string(kOwnProcess) + "=1"};
  if (plantLeak) env.push_back(std::string(kPlantLeak) + "=1");
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=GameHarness.DISABLED_ATourEndingAsTheGameEnds";
  char* argv[] = {const_cast<char*>("tour"), filter.data(), const_cast<char*>("--gtest_also_run_disabled_tests"),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "run.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  TOwnRun run;
  const bool started = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return run;
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  std::ifstream log("run.log", std::ios::binary);
  run.out.assign(std::istreambuf_iterator<char>(log), {});
  return run;
}

}  // namespace

// Into a level, lost, through the results page back to the menu and out through the exit
// question: the game's own end, which closes the platform and leaves the process at once.
TEST_F(GameHarness, DISABLED_ATourEndingAsTheGameEnds) {
  if (!std::getenv(kOwnProcess)) GTEST_SKIP() << "run by TheGamesOwnEndSearchesForLeaks";
  if (std::getenv(kPlantLeak)) PlantLeak();
  TTour tour;
  TMainMenuState* m = nullptr;
  tour.Then(30, [&] {
    m = gMainMenu.get();
    ClickOn(m->playButton);
  });
  tour.Then(60, [&] { ClickOn(m->startButton); });
  tour.Then(200, [&] { TTestHooks::PressKey(KeySpace); });  // ends the controls hint
  tour.Then(60, [&] { gLives = 0; });
  tour.Then(150, [&] { TTestHooks::PressKey(KeySpace); });  // leaves the results page
  tour.Then(120, [&] { ClickOn(m->exitButton); });
  tour.Then(3, [&] { TTestHooks::PressKey(KeyLeft); });
  tour.Then(2, [&] { TTestHooks::PressKey(KeyEnter); });
  TTestHooks::OnFrame([&](int) { tour.OnFlip(); });
  AnswerScreensThatWait();
  TTestHooks::CatchProgramEnd(false);
  GameMain();
}

// Under the sanitizer the game's end searches for leaks, as a normal end of a program would:
// a run that loses memory ends with the sanitizer's report and a failure's status, and the
// game's own run loses none.
TEST_F(GameHarness, TheGamesOwnEndSearchesForLeaks) {
  if (!gAddressSanitized) GTEST_SKIP() << "the game is built without AddressSanitizer";
  UseScratchGameFolder();
  const TOwnRun clean = RunTourInOwnProcess(false);
  EXPECT_EQ(clean.status, 0) << clean.out;
  EXPECT_EQ(clean.out.find("LeakSanitizer"), std::string::npos) << clean.out;
  const TOwnRun leaking = RunTourInOwnProcess(true);
  EXPECT_NE(leaking.status, 0) << leaking.out;
  EXPECT_NE(leaking.out.find("LeakSanitizer: detected memory leaks"), std::string::npos) << leaking.out;
}
