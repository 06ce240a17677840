// A player plays, goes back to the main menu from the pause menu and starts a new game: the
// second game starts as the first did, frame for frame, with the same map, units and draws.
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/effects/effect.h"
#include "battle/events/aircraft.h"
#include "battle/level/pause_menu.h"
#include "battle/map/day_night.h"
#include "battle/map/map.h"
#include "battle/units/unit.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "front/game_main.h"
#include "menu_fixture.h"
#include "platform/random.h"
#include "platform/timing.h"

namespace {

constexpr int kLevelFrames = 160;  // the story page, the controls hint and the first enemy's arrival

// What a player could tell apart in one frame: the picture (every eighth pixel of every eighth
// row), the map, and each unit with where it stands, faces and how it fares.
struct TFrame {
  uint64_t picture = 1469598103934665603ull;
  std::string battle;
};

TFrame Look() {
  TFrame frame;
  for (int y = 0; y < 768; y += 8)
    for (int x = 0; x < 1024; x += 8) {
      int r = 0, g = 0, b = 0;
      TTestHooks::ReadPixel(x, y, r, g, b);
      for (int c : {r, g, b}) frame.picture = (frame.picture ^ static_cast<uint64_t>(c)) * 1099511628211ull;
    }
  std::ostringstream battle;
  if (gMap)
    for (int i = 0; i < gMap->columns; ++i)
      for (int j = 0; j < gMap->rows; ++j) {
        const TTile* tile = gMap->TileAt(i, j);  // none while the map still loads
        battle << (tile ? tile->kind : -1);
      }
  battle << " |";
  for (const auto& unit : gUnits)
    battle << ' ' << unit->side << ':' << unit->x << ',' << unit->y << '/' << unit->facing << '#' << unit->hp;
  battle << " | effects " << ListCount(gEffects);
  frame.battle = battle.str();
  return frame;
}

// The two games as the player plays them: the menu's Play and Start, the level's first frames,
// then Esc, the pause menu's main-menu button and its question answered yes.
class TTwoGames {
 public:
  void OnFlip() {
    if (!gMainMenu || !gMainMenu->menuBackImage) {
      TTestHooks::PressKey(KeySpace);  // skips the splash screens
      return;
    }
    if (++flips_ > 20000) EndProgram(99);  // a screen that never closes fails instead of hanging  // a screen that never closes fails instead of hanging
    if (!gMap) {
      MenuFrame();
      return;
    }
    menuFrames_ = 0;
    std::vector<TFrame>& frames = games_[game_];
    if (frames.size() < kLevelFrames) {
      frames.push_back(Look());
      if (frames.size() == 5) TTestHooks::PressKey(KeySpace);  // ends the controls hint
      return;
    }
    ++leaving_;
    if (leaving_ == 1) TTestHooks::PressKey(KeyEscape);
    if (leaving_ == 30 && gPauseMenu) ClickOn(gPauseMenu->mainMenuButton);
    if (leaving_ == 35) TTestHooks::PressKey(KeyLeft);
    if (leaving_ == 37) TTestHooks::PressKey(KeyEnter);
  }
  const std::vector<TFrame>& Game(int n) const { return games_[n]; }

 private:
  void MenuFrame() {
    if (!games_[game_].empty()) {  // back from a game
      if (game_ == 1) EndProgram(0);
      game_ = 1;
      leaving_ = 0;
    }
    ++menuFrames_;
    // Past the menu's fade-in, then past the play page's slide.
    if (menuFrames_ == 40) ClickOn(gMainMenu->playButton);
    if (menuFrames_ == 100) {
      StartTheSameWay();
      ClickOn(gMainMenu->startButton);
    }
  }

  // What the program keeps for its whole run, by design, is put where it stood when the first
  // game began: the random numbers, the game clock and the air raids it times, and the point of
  // the day and night cycle, which follows the system clock.
  void StartTheSameWay() {
    SeedRandom(18);
    if (game_ == 0) {
      clock_ = gClockGameMs;
      raid_ = {gLastAirRaidTime, gLastAirRaidKind, gPrevAirRaidKind};
      dayPoint_ = MillisecondClock() % gDayCycleMs;
      return;
    }
    gClockGameMs = clock_;
    gLastAirRaidTime = raid_[0];
    gLastAirRaidKind = raid_[1];
    gPrevAirRaidKind = raid_[2];
    TTestHooks::AdvanceTime((gDayCycleMs + dayPoint_ - MillisecondClock() % gDayCycleMs) % gDayCycleMs);
  }

  std::vector<TFrame> games_[2];
  int game_ = 0, flips_ = 0, menuFrames_ = 0, leaving_ = 0;
  int32_t clock_ = 0;
  std::array<int, 3> raid_{};
  uint32_t dayPoint_ = 0;
};

}  // namespace

TEST_F(GameHarness, ASecondGameFromTheMainMenuStartsAsTheFirstDid) {
  UseScratchGameFolder();
  auto games = std::make_shared<TTwoGames>();
  TTestHooks::OnFrame([games](int) { games->OnFlip(); });
  AnswerScreensThatWait();
  ASSERT_EQ(RunUntilEnd([] { GameMain(); }), 0);

  const std::vector<TFrame>& first = games->Game(0);
  const std::vector<TFrame>& second = games->Game(1);
  ASSERT_EQ(first.size(), size_t(kLevelFrames));
  ASSERT_EQ(second.size(), size_t(kLevelFrames));
  EXPECT_NE(first.front().battle, first.back().battle) << "the battle moves";
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(second[i].battle, first[i].battle) << "frame " << i + 1;
    ASSERT_EQ(second[i].picture, first[i].picture) << "frame " << i + 1;
  }
}
