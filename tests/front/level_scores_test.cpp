// The time bonus and difficulty factor, the high-score tables, the name entry and the
// results page.
#include <SDL.h>

#include <array>
#include <utility>
#include <vector>

#include "battle/effects/screen_shake.h"
#include "battle/level/level_run.h"
#include "battle/level/level_scores.h"
#include "battle/map/map.h"
#include "battle/units/player_tank.h"
#include "core/campaign.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/score_tables.h"
#include "menu_fixture.h"
#include "platform/input.h"

namespace {

TScoreTable Table(std::initializer_list<int> scores) {
  TScoreTable table;
  int row = 1;
  for (int score : scores) {
    table[row] = {Text(), u"P" + IntToText(row), IntToText(score)};
    ++row;
  }
  return table;
}

class ScoresTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseEmptyFolder();
    gResourceCache = std::make_shared<TResourceCache>();  // the tanks look up their images
    gPlayer1 = std::make_shared<TPlayerTank>();
    gPlayer2 = nullptr;
    gTwoPlayers = 0;
    gScorePlayer1 = gScorePlayer2 = 0;
    gEnteredName.clear();
    gNewTopScore = 0;
    gGameOver = 0;
    gLevel = 3;
    gChapterLevels = 10;
    gTileSet = 1;
  }
  void TearDown() override {
    gPlayer1 = gPlayer2 = nullptr;
    gResourceCache.reset();
    MenuTest::TearDown();
  }
};

}  // namespace

TEST(LevelScore, TimeBonusAndDifficultyFactor) {
  const struct {
    int score, won, seconds, difficulty, want;
  } cases[] = {
      {0, 1, 2, 0, 5000},     {0, 1, 1, 0, 10000},   {0, 1, 100, 0, 100},     {250, 0, 100, 0, 250},
      {1001, 0, 1, 1, 500},   {1000, 0, 1, 2, 1100}, {1000, 0, 1, 3, 1600},   {1000, 0, 1, 4, 2000},
      {0, 1, 3, 4, 6666},     {7, 0, 1, 9, 7},       {2147483000, 1, 1, 4, 2147483647},
      {0, 1, 0, 0, 10000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScoreWithBonus(c.score, c.won, c.seconds, c.difficulty), c.want)
        << c.score << " won " << c.won << " in " << c.seconds << "s at " << c.difficulty;
}

TEST_F(ScoresTest, AddScoresCountsTheLevelsWholeSecondsForBothPlayers) {
  gDifficulty = 2;
  gTwoPlayers = 1;
  gPlayer2 = std::make_shared<TPlayerTank>();
  gPlayer1->score = 100;
  gPlayer2->score = 0;
  gScorePlayer1 = 1000;
  gClockPaused = 0;
  gLevelStartTime = GameMillisecs();
  TTestHooks::AdvanceTime(2500);
  TLevelRun run;
  run.AddScores(1);
  EXPECT_EQ(gLevelStartTime, 2);
  EXPECT_EQ(gPlayer1->score, 5610);  // (100 + 10000 / 2) x 1.1
  EXPECT_EQ(gScorePlayer1, 6610);
  EXPECT_EQ(gScorePlayer2, 5500);
  // A loss adds no time bonus.
  gPlayer1->score = 100;
  run.AddScores(0);
  EXPECT_EQ(gScorePlayer1, 6720);
}

TEST(HighScores, ANewTotalEntersBelowEqualScoresAndPushesTheRestDown) {
  const TScoreTable table = Table({900, 800, 700, 600, 500, 400, 300, 200});
  const struct {
    int64_t total;
    int row;
  } cases[] = {{700, 4}, {701, 3}, {901, 1}, {200, 0}, {201, 8}, {5, 0}};
  for (const auto& c : cases) EXPECT_EQ(TopScoreRow(table, c.total), c.row) << c.total;
  EXPECT_EQ(TopScoreRow(Table({50}), 1), 2);  // an empty row is beaten by any positive total

  TScoreTable moved = table;
  InsertScoreRow(moved, 4, u"New", u"700");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(moved[row], table[row]) << row;
  EXPECT_EQ(moved[4][1], u"New");
  EXPECT_EQ(moved[4][2], u"700");
  for (int row = 5; row <= 8; ++row) EXPECT_EQ(moved[row], table[row - 1]) << row;
}

TEST_F(ScoresTest, SavingAnEntryWritesTheTableOfTheModePlayed) {
  gScoresOnePlayer = Table({900, 800});
  gScoresTwoPlayers = Table({2000, 1000});
  gTwoPlayers = 1;
  gScorePlayer1 = 700;
  gScorePlayer2 = 600;
  gEnteredName = u"Duo";
  TLevelRun run;
  run.SaveScoreEntry(2);
  EXPECT_EQ(gNewRowTwoPlayers, 2);
  EXPECT_EQ(gScoresTwoPlayers[2][2], u"1300");  // the sum of both
  EXPECT_EQ(gScoresTwoPlayers[3][2], u"1000");
  gScoresTwoPlayers = TScoreTable();
  LoadScores();
  EXPECT_EQ(gScoresTwoPlayers[2][1], u"Duo");
  EXPECT_EQ(gScoresOnePlayer[1][2], u"900");
  EXPECT_EQ(ScoreText(int64_t{2147483647} + 5), u"2147483647");
}

TEST_F(ScoresTest, NameEntryKeys) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> frames;  // keys pressed in each frame; 160 holds Shift
    const char16_t* want;
  };
  const Case cases[] = {
      {"shift A then B", {{160, 'A'}, {'B'}}, u"Ab"},
      {"then two backspaces", {{160, 'A'}, {'B'}, {8}, {8}}, u""},
      {"the first letter is raised", {{'X'}}, u"X"},
      {"digits, plain and shifted", {{'A'}, {'1'}, {161, '1'}, {96 + 5}, {160, 96}}, u"A1!5)"},
      {"signs", {{'Q'}, {219}, {160, 221}, {191}, {226}, {188}, {160, 190}, {186}, {222}}, u"Q[}/\\,>;'"},
      {"space", {{'A'}, {32}, {'B'}}, u"A b"},
      {"a blank never begins the name", {{32}, {32, 32}, {'A'}, {32}, {8}, {8}, {32}, {'B'}}, u"B"},
      {"several keys of one frame: letters, digits, signs, space", {{' ', 190, '2', 'Z', 'A'}}, u"Az2. "},
      {"nine characters at most, one a frame", {{'A'}, {'B'}, {'C'}, {'D'}, {'E'}, {'F'}, {'G'}, {'H'}, {'I'}, {'J'},
                                                {'K'}},
       u"Abcdefghi"},
      {"a frame that starts at eight characters takes all its keys",
       {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, {'K', 'J', 'I'}, {'L'}},
       u"Abcdefghijk"},
      {"keys that type nothing", {{'A', KeyTab, KeyLeft, KeyF12, 'B'}}, u"Ab"},
      {"backspace comes after the letters of its frame", {{'A', 'B'}, {'D', 8, 'C'}}, u"Abc"},
      {"backspace on nothing", {{8}}, u""},
  };
  for (const Case& c : cases) {
    gEnteredName.clear();
    ClearKeyState();
    for (const auto& keys : c.frames) {
      bool shift = false;
      for (int key : keys) {
        if (key == 160 || key == 161) {
          TTestHooks::HoldKey(key, true);
          shift = true;
        } else {
          TTestHooks::PressKey(key);
        }
      }
      EXPECT_EQ(TLevelRun::ReadNameKey(), 0) << c.what;
      if (shift) TTestHooks::HoldKey(160, false), TTestHooks::HoldKey(161, false);
      FlipBuffers();
    }
    EXPECT_EQ(gEnteredName, c.want) << c.what;
  }
  TTestHooks::PressKey(KeyEnter);
  EXPECT_EQ(TLevelRun::ReadNameKey(), 1);
}

TEST_F(ScoresTest, OnlyKeysPressedOnceTypingStartsReachTheName) {
  gScoresOnePlayer = Table({900, 800, 700});
  gScorePlayer1 = 850;
  gGameOver = 1;
  TTestHooks::HoldKey(KeySpace, true);  // fire still held from the battle
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    ++flips;
    if (flips == 2) TTestHooks::HoldKey(KeySpace, false);
    // Fire and player 2's keys while the page slides in, before typing counts from frame 19.
    if (flips == 4) TTestHooks::PressKey(KeySpace);
    if (flips == 8) {
      for (int key : {int{'W'}, int{'A'}, int{KeyTab}}) TTestHooks::PressKey(key);
    }
    if (flips == 17) TTestHooks::PressKey('Z');
    if (flips == 20) TTestHooks::PressKey('T');
    if (flips == 21) TTestHooks::PressKey('O');
    if (flips == 22) TTestHooks::PressKey('M');
    if (flips == 23) TTestHooks::PressKey(KeyEnter);
  });
  TLevelRun run;
  run.ShowResults();
  EXPECT_EQ(flips, 24);
  EXPECT_EQ(gScoresOnePlayer[2][1], u"Tom");
}

TEST_F(ScoresTest, TheResultsPageCannotBeLeftBeforeItHasSlidIn) {
  TTestHooks::HoldKey('K', true);
  int flips = 0;
  TTestHooks::OnFrame([&](int) { ++flips; });
  TLevelRun run;
  run.ShowResults();
  EXPECT_EQ(flips, 25);
  EXPECT_EQ(gNewTopScore, 0);
}

TEST_F(ScoresTest, OnlyAnEndedGameAsksForANameAndTheEntryIsSaved) {
  gScoresOnePlayer = Table({900, 800, 700});
  gScorePlayer1 = 850;
  // A won level that is not the chapter's last never asks, even with a record total.
  TTestHooks::HoldKey('K', true);
  TLevelRun run;
  run.ShowResults();
  TTestHooks::HoldKey('K', false);
  EXPECT_EQ(gNewTopScore, 0);

  gGameOver = 1;
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    ++flips;
    const int keys[] = {'Z', 'E', 'D', KeyEnter};
    // Typing counts once the page is more than half in, from its 19th frame.
    if (flips >= 20 && flips < 24) TTestHooks::PressKey(keys[flips - 20]);
  });
  run.ShowResults();
  EXPECT_EQ(flips, 24);
  EXPECT_EQ(gNewTopScore, 1);
  EXPECT_EQ(gNewRowOnePlayer, 2);
  gScoresOnePlayer = TScoreTable();
  LoadScores();
  EXPECT_EQ(gScoresOnePlayer[2][1], u"Zed");
  EXPECT_EQ(gScoresOnePlayer[2][2], u"850");
  EXPECT_EQ(gScoresOnePlayer[3][2], u"800");
}

// A shake still running when the last life is lost leaves its offset behind it; the report is
// drawn where it belongs all the same, its backdrop reaching every edge.
TEST_F(ScoresTest, TheResultsPageTakesNoOffsetFromAShake) {
  gMainMenu->backImage = Solid(gScreenWidth, gScreenHeight, 255, 255, 255);
  TScreenShake shake;
  shake.Init(8, 500);
  shake.Step();  // the frame of the loss moved the picture
  SetClearColor(0, 0, 0);
  std::vector<std::array<int, 3>> corners;
  TTestHooks::OnFrame([&](int) {
    if (!corners.empty()) return;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{gScreenWidth - 1, gScreenHeight - 1}}) {
      std::array<int, 3> c{};
      EXPECT_TRUE(TTestHooks::ReadPixel(x, y, c[0], c[1], c[2]));
      corners.push_back(c);
    }
  });
  TTestHooks::HoldKey('K', true);
  TLevelRun run;
  run.ShowResults();
  TTestHooks::HoldKey('K', false);
  ASSERT_EQ(corners.size(), 2u);
  for (const auto& c : corners) EXPECT_EQ(c, (std::array<int, 3>{100, 100, 100}));  // the darkened backdrop
}

// Fire (Space) pressed as the name box opens, as the battle's habit goes, types nothing: the
// letters typed after it make the name, and a blank inside the name stays. Keys come through
// the window system's events.
TEST_F(ScoresTest, FirePressedAsTheNameBoxOpensTypesNoBlanks) {
  gScoresOnePlayer = Table({900, 800, 700});
  gScorePlayer1 = 850;
  gGameOver = 1;
  const auto type = [](SDL_Scancode code) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = code;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
  };
  std::vector<SDL_Scancode> keys(9, SDL_SCANCODE_SPACE);  // enough to fill the box
  for (const SDL_Scancode code : {SDL_SCANCODE_T, SDL_SCANCODE_O, SDL_SCANCODE_M, SDL_SCANCODE_SPACE,
                                  SDL_SCANCODE_E, SDL_SCANCODE_RETURN})
    keys.push_back(code);
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    ++flips;
    // Typing counts once the page has slid in far enough, from the 19th frame.
    const size_t next = static_cast<size_t>(flips - 20);
    if (flips >= 20 && next < keys.size()) type(keys[next]);
  });
  TLevelRun run;
  run.ShowResults();
  EXPECT_EQ(gScoresOnePlayer[2][1], u"Tom e");
}
