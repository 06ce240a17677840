/*
 * These tests run TLevelRun through its three stages: Start reads a level file and fills the
 * battle globals, Play shows frames until the level is won, lost or left, and Cleanup empties
 * those globals for the next level. Most tests write a small level to disk first, because Start
 * loads the map from a file chosen by chapter and level. Play blocks, so input and early exits are
 * injected from a hook that runs on frames, and RunUntilEnd reports the exit code that tells which
 * branch stopped it. Results are read from the globals and from flip counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "battle/battle_flags.h"
#include "battle/effects/decal.h"
#include "battle/effects/effect.h"
#include "battle/effects/track_mark.h"
#include "battle/events/bonus.h"
#include "battle/events/infantry.h"
#include "battle/events/mine.h"
#include "battle/fixture.h"
#include "battle/level/controls_hint.h"
#include "battle/level/level_scores.h"
#include "battle/level/pause_menu.h"
#include "battle/level/reinforcements.h"
#include "battle/level/typed_words.h"
#include "battle/map/decoration.h"
#include "battle/map/structure.h"
#include "battle/units/bullet.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/player_tank.h"
#include "battle/units/rocket.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit.h"
#include "core/alarm.h"
#include "core/display.h"
#include "core/pack_file.h"
#include "core/sound.h"
#include "platform/test_hooks.h"

namespace {

// Counts the flips of each scene loop the level run shows.
class TCountingRun : public TLevelRun {
 public:
  // The flips are the difference in the global frame count around the base call, so level frames
  // shown before or after the message are not included. The base version still does the drawing,
  // which keeps the timing real.
  int ShowMessage(const Text& text, float step, int pauseMs) override {
    const int before = TTestHooks::FrameCount();
    TLevelRun::ShowMessage(text, step, pauseMs);
    messages.push_back({step, TTestHooks::FrameCount() - before});
    return 0;
  }
  int FadeIn() override {
    const int before = TTestHooks::FrameCount();
    TLevelRun::FadeIn();
    fades.push_back(TTestHooks::FrameCount() - before);
    return 0;
  }
  // The results page waits for the player; it has tests of its own.
  int ShowResults() override { return 0; }
  std::vector<std::pair<float, int>> messages;  // step, flips
  std::vector<int> fades;                        // flips
};

// Answers 2 without showing a menu, which Play takes as leaving for the main menu. It spares the
// test from steering a real menu with keys.
class TQuitMenu : public TPauseMenu {
 public:
  int Run() override { return 2; }
};

}  // namespace

class LevelRun : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    gFrameTimer = CreateTickTimer(40.0);
  }
  // A small level: a radar, a gun, a respawn point and the players' spawns.
  static TLevelBytes Level() {
    // Cells count from 0 while spawns and respawns count from 1: player 1's spawn 8, 16 is cell
    // [7][15] and lands at pixel 384, 768. The first three numbers of stockAndCaps are the stock
    // of the three enemy kinds, so 3, 3 and 1 give seven reinforcements.
    TLevelBytes b;
    b.tileSet = 2;
    b.cells[9][14] = 3;
    b.guns = {{2, 2}};
    b.respawns = {{1, 1}};
    b.spawns = {8, 16, 12, 16};
    b.stockAndCaps = {3, 3, 1, 2, 2, 1, 1};
    return b;
  }
};

TEST_F(LevelRun, StartPlacesThePlayersAfterTheGuns) {
  gLevel = 3;
  Level().Write(1, 3);
  TLevelRun run;
  run.Start();
  EXPECT_EQ(run.running, 1);
  ASSERT_TRUE(gPlayer1);
  EXPECT_FALSE(gPlayer2);
  EXPECT_EQ(gPlayer1->x, 48.0f * 8);
  EXPECT_EQ(gPlayer1->y, 48.0f * 16);
  EXPECT_EQ(gPlayer1->hp, 20);
  EXPECT_EQ(gPlayer1->speed, 4);
  EXPECT_EQ(gPlayer1->keyFire, 32);
  // One gun and one tank. The gun must be first in the list, which shows that it was added before
  // the player.
  ASSERT_EQ(ListCount(gUnits), 2u);
  EXPECT_EQ(gUnits.First()->side, gSideGun);
  EXPECT_EQ(gReinforcements, 7);
  EXPECT_EQ(gSoundResume, 1);
  EXPECT_EQ(gHintStage, 1);
  EXPECT_EQ(gAlarm->x, 922);
}

// With two players, caps of 2 grow to 3 except those for the nuke and the mines, which stay at 2,
// and caps of 1 stay at 1. Stock of 3 grows to 5 and stock of 1 stays, so the reinforcements are 5
// + 5 + 1 = 11 instead of 7.
TEST_F(LevelRun, TwoPlayersScaleCapsAndStock) {
  gLevel = 7;  // caps 2, 2, 2, 2, 1, 2, 2, 1, 2
  Level().Write(1, 7);
  gTwoPlayers = 1;
  TLevelRun run;
  run.Start();
  const std::array<int, 9> caps{gDropCapStar, gDropCapStrike, gDropCapDefend,
                                gDropCapRepair, gDropCapTimestop, gDropCapLive,
                                gDropCapNuke, gDropCapImmort, gDropCapMines};
  EXPECT_EQ(caps, (std::array<int, 9>{3, 3, 3, 3, 1, 3, 2, 1, 2}));
  EXPECT_EQ(gStockTank2, 5);
  EXPECT_EQ(gStockTank3, 5);
  EXPECT_EQ(gStockTank4, 1);
  EXPECT_EQ(gReinforcements, 11);
  ASSERT_TRUE(gPlayer2);
  EXPECT_EQ(gPlayer2->x, 48.0f * 12);
  EXPECT_EQ(gPlayer2->keyLeft, 65);
  EXPECT_EQ(gPlayer2->keyFire, 9);
  EXPECT_EQ(ListCount(gUnits), 3u);
}

// Start takes one star off the carried count and asks the tank for an upgrade in its place, so 2
// becomes 1 with one request pending. A count of 0 stays 0 and asks for nothing; it must not go
// negative.
TEST_F(LevelRun, CarriedStarsComeBackThroughTheTanks) {
  Level().Write(1, 3);
  gTwoPlayers = 1;
  gP1Stars = 2;
  gP2Stars = 0;
  TLevelRun run;
  run.Start();
  EXPECT_EQ(gP1Stars, 1);
  EXPECT_EQ(gPlayer1->upgradeRequest, 1);
  EXPECT_EQ(gP2Stars, 0);
  EXPECT_EQ(gPlayer2->upgradeRequest, 0);
}

// The bonuses some shipped levels lay out at their start lie where player 1 can drive from his
// spawn cell, through open cells and bricks he can shoot away.
class ShippedLevels : public BattleFixture {
 protected:
  // A fatal failure inside a helper only leaves that helper. The wrapper makes it leave SetUp as
  // well.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBattle(false)); }
};

TEST_F(ShippedLevels, EveryFixedBonusLiesOnACellATankCanReach) {
  int levelsWithBonuses = 0;
  for (int chapter = 1; chapter <= gChapterLimit; ++chapter)
    for (int level = 1; level <= gMaxChapterLevels; ++level) {
      const std::vector<TFixedBonus> bonuses = FixedBonuses(chapter, level);
      if (bonuses.empty()) continue;
      ++levelsWithBonuses;
      gChapter = chapter;
      gMap = std::make_shared<TMap>();
      TLevelFile file;
      ASSERT_EQ(gMap->Load(level, file), 1) << chapter << "_" << level;
      std::vector<std::array<bool, 16>> reached(19);
      // A flood fill from player 1's spawn, turned from 1-based to 0-based. The vector serves as a
      // stack, so the order of visits is depth first; only the final set of reached cells matters.
      std::vector<std::array<int, 2>> open = {{gP1Spawn[0] - 1, gP1Spawn[1] - 1}};
      while (!open.empty()) {
        const auto [i, j] = open.back();
        open.pop_back();
        TTile* tile = gMap->TileAt(i, j);
        // The null test has to come first: neighbours are pushed without a bounds check, and a
        // missing tile is what stops the fill at the map's edge before reached is indexed. The
        // reached test ends the loop, since neighbouring cells keep pushing each other.
        if (!tile || reached[i][j] || !(tile->IsPassable() || tile->kind == gKindBrick)) continue;
        reached[i][j] = true;
        for (const auto& [di, dj] : {std::array{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) open.push_back({i + di, j + dj});
      }
      // Bonus positions are pixels, and whole division by 48 gives the 0-based cell: 100 / 48 is
      // cell 2.
      for (const TFixedBonus& bonus : bonuses)
        EXPECT_TRUE(reached[bonus.x / 48][bonus.y / 48])
            << chapter << "_" << level << ": " << ToUtf8(bonus.kind) << " at " << bonus.x << ", " << bonus.y;
      TLevelRun::Cleanup();
    }
  // Without this the test would pass even if FixedBonuses returned nothing for every level.
  EXPECT_GT(levelsWithBonuses, 0);
}

TEST_F(LevelRun, CleanupEmptiesEveryList) {
  TLevelBytes b = Level();
  b.tileSet = 1;
  b.objects = {{100, 100, 9}, {5, 5, 16}};
  b.Write(1, 3);
  TLevelRun run;
  run.Start();
  // Start alone does not fill all the lists, so entries are added by hand to several of them, and
  // the two asserts below confirm that the level's objects did produce structures and decorations.
  // An empty list afterwards is then Cleanup's work.
  gEffectsDensity = 1.0f;
  SpawnTrackMark(*gPlayer1, 1000);
  ListAppend(gEffects, std::make_shared<TEffect>());
  ListAppend(gDrops, std::make_shared<TGameObject>());
  ListAppend(gCarriers, std::make_shared<TGameObject>());
  ListAppend(gSpawnQueue, std::make_shared<TPendingSpawn>());
  gTimeStopActive = 1;
  gPlayer1->engineChannel = nullptr;
  gDropCapStar = 9;
  gDropCapNuke = 7;
  ASSERT_FALSE(ListEmpty(gStructures));
  ASSERT_FALSE(ListEmpty(gDecorations));

  TLevelRun::Cleanup();
  EXPECT_TRUE(ListEmpty(gUnits));
  EXPECT_TRUE(ListEmpty(gSpawnQueue));
  EXPECT_TRUE(ListEmpty(gStructures));
  EXPECT_TRUE(ListEmpty(gBullets));
  EXPECT_TRUE(ListEmpty(gRockets));
  EXPECT_TRUE(ListEmpty(gRespawnPoints));
  EXPECT_EQ(gRespawnPointCount, 0);
  EXPECT_TRUE(ListEmpty(gEffects));
  EXPECT_TRUE(ListEmpty(gSpeechBubbles));
  EXPECT_TRUE(ListEmpty(gDecals));
  EXPECT_TRUE(ListEmpty(gDrops));
  EXPECT_TRUE(ListEmpty(gCarriers));
  EXPECT_TRUE(ListEmpty(gDecorations));
  EXPECT_TRUE(ListEmpty(gTrackMarks));
  EXPECT_TRUE(ListEmpty(gMines));
  EXPECT_TRUE(ListEmpty(gBonuses));
  EXPECT_TRUE(ListEmpty(gInfantry));
  EXPECT_FALSE(gMap);
  EXPECT_FALSE(gPlayer1);
  EXPECT_FALSE(gPlayer2);
  EXPECT_EQ(gTimeStopActive, 0);
  // The star cap goes back to 1, while the nuke cap keeps the 7 it was given: Cleanup does not
  // reset every cap.
  EXPECT_EQ(gDropCapStar, 1);
  EXPECT_EQ(gDropCapNuke, 7);
}

// What one level counted, typed or raised is gone when the next one starts.
TEST_F(LevelRun, TheNextLevelStartsWithNothingOfTheLastCounted) {
  Level().Write(1, 3);
  TLevelRun first;
  first.Start();
  // Each counter is made non-zero through its address, so that the all-zero array expected after
  // the second Start cannot come from counters that were never touched.
  for (int* count : {&gDropCountStar, &gDropCountStrike, &gDropCountDefend, &gDropCountRepair, &gDropCountTimestop,
                     &gDropCountLive, &gDropCountNuke, &gDropCountImmort, &gDropCountMines})
    *count = 1;
  gTypedWord = u"tank";
  gEnteredName = u"Ann";
  gTutorialFrames = 77;
  gLastSpawnTime = 5000;
  gEnemiesActive = 3;
  gBaseFortified = 1;
  TLevelRun::Cleanup();

  TLevelRun next;
  next.Start();
  const std::array<int, 9> counts{gDropCountStar, gDropCountStrike, gDropCountDefend,
                                  gDropCountRepair, gDropCountTimestop, gDropCountLive,
                                  gDropCountNuke, gDropCountImmort, gDropCountMines};
  EXPECT_EQ(counts, (std::array<int, 9>{}));
  EXPECT_TRUE(gTypedWord.empty());
  EXPECT_TRUE(gEnteredName.empty());
  EXPECT_EQ(gTutorialFrames, 0);
  EXPECT_EQ(gLastSpawnTime, 0);
  EXPECT_EQ(gEnemiesActive, 0);
  EXPECT_EQ(gBaseFortified, 0);
}

// Respawn points count from 1, so 0, 0 lies off the map and the level is refused. Start reports it
// in exactly one line of output and sets gGameOver, which makes the following Play return before
// its first flip.
TEST_F(LevelRun, ARefusedLevelEndsTheGameWithoutAFrame) {
  TLevelBytes b = Level();
  b.respawns = {{0, 0}};
  b.Write(1, 3);
  testing::internal::CaptureStdout();
  TLevelRun run;
  run.Start();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_EQ(gGameOver, 1);
  EXPECT_TRUE(ListEmpty(gUnits));
  const int flips = TTestHooks::FrameCount();
  run.Play();
  EXPECT_EQ(TTestHooks::FrameCount(), flips);
  TLevelRun::Cleanup();
}

TEST_F(LevelRun, ALevelWithNothingToComeIsWonInItsFirstFrame) {
  TLevelBytes b = Level();
  // No stock of any kind means no enemy will come, so the win test already holds in the first
  // frame. A win clears running and leaves gGameOver at 0.
  b.stockAndCaps = {0, 0, 0, 1, 1, 1, 1};
  b.Write(1, 3);
  TCountingRun run;
  run.Start();
  run.Play();
  EXPECT_EQ(gGameOver, 0);
  EXPECT_EQ(run.running, 0);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].first, 0.01f);
  EXPECT_EQ(run.messages[0].second, 101 + 1);  // the darkening frames, then the text on black
  ASSERT_TRUE(gMainMenu->backImage);
}

// Both conditions hold at once here, and the outcome shows which is tested first: a loss sets
// gGameOver and leaves running at 1, whereas a win would clear running.
TEST_F(LevelRun, TheLossTestComesBeforeTheWinTest) {
  struct Case {
    const char* what;
    std::function<void()> lose;
  };
  const Case cases[] = {
      {"no life left", [] { gLives = 0; }},
      {"a radar destroyed", [] { gMap->HitCell(9, 14, 100); }},
  };
  for (const Case& c : cases) {
    TLevelBytes b = Level();
    b.stockAndCaps = {0, 0, 0, 1, 1, 1, 1};  // also won in the first frame
    b.Write(1, 3);
    gGameOver = 0;
    gLives = 3;
    TCountingRun run;
    run.Start();
    // This has to follow Start, because the radar case hits a cell of gMap, which Start loads.
    c.lose();
    const int flips = TTestHooks::FrameCount();
    run.Play();
    EXPECT_EQ(gGameOver, 1) << c.what;
    EXPECT_EQ(run.running, 1) << c.what;
    ASSERT_EQ(run.messages.size(), 1u) << c.what;
    // The closing message accounts for all 102 flips, 101 darkening frames and one with the text.
    EXPECT_EQ(TTestHooks::FrameCount() - flips, 102) << c.what << ": no level frame was shown";
    TLevelRun::Cleanup();
  }
}

TEST_F(LevelRun, EscDarkensPausesAndFadesBackIn) {
  Level().Write(1, 3);  // stock without a way in: the level runs until stopped
  TCountingRun run;
  run.Start();
  // A fade is recorded only after FadeIn returns, so the program ends on the first frame after the
  // whole fade and its count of 20 is complete. Exit code 5 therefore means that play resumed
  // after the pause.
  TTestHooks::OnFrame([&run](int frame) {
    if (frame == 3) TTestHooks::PressKey(KeyEscape);
    if (!run.fades.empty()) EndProgram(5);
  });
  EXPECT_EQ(RunUntilEnd([&run] { run.Play(); }), 5);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].first, 0.2f);
  // A step of 0.2 darkens the screen in five frames, and one more shows the message.
  EXPECT_EQ(run.messages[0].second, 5 + 1);
  ASSERT_EQ(run.fades.size(), 1u);
  EXPECT_EQ(run.fades[0], 20);
  EXPECT_EQ(gGameOver, 0);
}

TEST_F(LevelRun, TheEscThatEndsTheControlsHintDoesNothingElse) {
  gChapter = 2;
  gLevel = 1;
  Level().Write(2, 1);  // the first level of tile set 2 shows the hint
  TCountingRun run;
  run.Start();
  float alphaBeforePause = 0.0f;
  TTestHooks::OnFrame([&](int frame) {
    if (frame == 3) TTestHooks::PressKey(KeyEscape);  // ends the hint
    // The fade takes about a hundred frames. Begun near frame 3, it is roughly three quarters
    // visible at frame 30, so the second Esc arrives while the hint is still on screen but no
    // longer waiting for input.
    if (frame == 30) {
      alphaBeforePause = gHintAlpha;
      TTestHooks::PressKey(KeyEscape);  // the next one pauses
    }
    if (!run.fades.empty()) EndProgram(5);
  });
  EXPECT_EQ(RunUntilEnd([&run] { run.Play(); }), 5);
  EXPECT_EQ(gHintStage, 0);
  EXPECT_GT(alphaBeforePause, 0.0f) << "the hint was still fading";
  EXPECT_LT(alphaBeforePause, 1.0f);
  EXPECT_EQ(run.messages.size(), 1u) << "the pause menu opened once, for the second Esc";
  EXPECT_EQ(gHintAlpha, 0.0f) << "the hint does not come back after the pause";
}

TEST_F(LevelRun, LeavingToTheMainMenuEndsWithoutResults) {
  Level().Write(1, 3);
  gPauseMenu = std::make_shared<TQuitMenu>();
  TCountingRun run;
  run.Start();
  TTestHooks::OnFrame([](int frame) {
    if (frame == 2) TTestHooks::PressKey(KeyEscape);
    // A guard against hanging: if the menu's answer were ignored, the level would run on and end
    // with code 9. The expected nullopt means that Play returned by itself.
    if (frame > 100) EndProgram(9);
  });
  EXPECT_EQ(RunUntilEnd([&run] { run.Play(); }), std::nullopt);
  EXPECT_EQ(gGameOver, 1);
  EXPECT_EQ(run.messages.size(), 1u);  // only the darkening before the menu
  EXPECT_TRUE(run.fades.empty());
  gPauseMenu = nullptr;
}

TEST_F(LevelRun, APlayerDrivesInTheLevelFrame) {
  TLevelBytes b = Level();
  b.cells[7][14] = 1;  // a brick right above player 1's spawn
  b.Write(1, 3);
  TLevelRun run;
  run.Start();
  TTestHooks::HoldKey(KeyUp, true);
  TTestHooks::OnFrame([](int frame) {
    // The occupancy claimed in this frame holds until the next frame's ground pass.
    const TTile* own = gMap->TileAt(gPlayer1->cellX - 1, gPlayer1->cellY - 1);
    // Code 3 marks a frame in which the tank did not hold its own cell, and so cannot be confused
    // with the normal end, code 4. The tank's cell numbers count from 1, the map's from 0.
    if (!own || own->occupant != gPlayer1) EndProgram(3);
    if (frame == 5) {
      TTestHooks::HoldKey(KeyUp, false);
      TTestHooks::HoldKey(KeyRight, true);
    }
    // Right is pressed in frame 5. The tank then turns and covers one cell, 12 frames at 4 pixels
    // each making 48, so x goes from 8 to 9 cells.
    if (frame == 5 + 6 + 12) EndProgram(4);  // six frames to turn, twelve to step
  });
  EXPECT_EQ(RunUntilEnd([&run] { run.Play(); }), 4);
  EXPECT_EQ(gPlayer1->y, 48.0f * 16);  // the brick held it
  EXPECT_EQ(gPlayer1->x, 48.0f * 9);
  EXPECT_EQ(gPlayer1->facing, 90.0f);
}

// The result is a number of files, not the highest level: 1_2.map alone makes one level for
// chapter 1, and 2_10.map adds just one to chapter 2.
TEST_F(LevelRun, CountChapterMapsInTheFolder) {
  for (const char* name : {"2_1.map", "2_2.MAP", "20_1.txt", "1_2.map", "2_x.map", "21_1.map", "2_10.map",
                           "2_.map", "2.map", "2_03.map"})
    TLevelBytes::WriteFile(std::string("maps/") + name, {1});
  gChapter = 2;
  CountChapterMaps();
  EXPECT_EQ(gChapterLevels, 3);
  gChapter = 1;
  CountChapterMaps();
  EXPECT_EQ(gChapterLevels, 1);
}

TEST_F(LevelRun, CountChapterMapsInThePack) {
  // Names padded with spaces to 100 characters, each byte shifted; no data needed.
  std::vector<uint8_t> pak;
  // Writes the low byte first, so the entry count of 5 becomes 05 00 00 00.
  auto i32 = [&pak](int32_t v) {
    for (int k = 0; k < 4; ++k) pak.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  };
  const std::vector<std::string> names = {"maps/3_1.map", "maps/3_2.map", "maps/30_1.map", "media/gfx/3_3.png",
                                          "maps/4_1.map"};
  i32(static_cast<int32_t>(names.size()));
  for (const std::string& name : names) {
    std::string padded = name;
    padded.resize(100, ' ');
    for (char c : padded) pak.push_back(static_cast<uint8_t>(c + gPakNameShift));
    i32(0);
    i32(0);
  }
  TLevelBytes::WriteFile("media/media.pak", pak);
  gPakLoaded = 0;
  gChapter = 3;
  CountChapterMaps();
  // Only 3_1 and 3_2 count: 30_1 belongs to another chapter, and 3_3.png is neither a map nor in
  // the maps folder.
  EXPECT_EQ(gChapterLevels, 2);
}

// The win word typed while an enemy shell is on its way to player 1: the shell lands under the
// level-won message, which runs the battle on, and costs neither a life nor the stars carried,
// so the next level never opens lost.
TEST_F(LevelRun, ALevelWonStaysWonWhateverHitsUnderItsClosingMessage) {
  const struct {
    int lives, stars;
  } cases[] = {{1, 0}, {3, 2}};
  // The first case would lose its last life to the hit, the second its stars.
  for (const auto& c : cases) {
    Level().Write(1, 3);
    gGameOver = 0;
    gLives = c.lives;
    gP1Stars = c.stars;
    // The bullet gets a raw pointer to its shooter, so this local keeps the tank alive for the
    // whole of Play.
    auto shooter = std::make_shared<TEnemyTank>();
    shooter->side = gSideEnemy;
    shooter->shellDamage = 100;
    TCountingRun run;
    run.Start();
    int frame = 0;
    TTestHooks::OnFrame([&](int) {
      // Typed once the shield the tank starts with has gone.
      const char word[] = "SKIPA";
      ++frame;
      // Frames 220 to 224 type the five letters in turn. The shell starts with the last one, 120
      // pixels above the drawn centre at 8 pixels a frame, so it arrives 15 frames later, when the
      // win message is already running.
      if (frame >= 220 && frame < 225) TTestHooks::PressKey(word[frame - 220]);
      // Aimed down at the tank's drawn centre, 15 frames away.
      if (frame == 224)
        SpawnBullet(static_cast<int>(gPlayer1->x) - 24, static_cast<int>(gPlayer1->y) - 144, 0, 8, 1.0f, gColorNormal,
                    shooter.get(), 0);
    });
    run.Play();
    // The hook refers to locals of this pass, so it is removed before they go out of scope.
    TTestHooks::OnFrame(nullptr);
    const std::string what = std::to_string(c.lives) + " lives, " + std::to_string(c.stars) + " stars";
    EXPECT_EQ(run.running, 0) << what;
    EXPECT_EQ(gGameOver, 0) << what;
    EXPECT_EQ(gLives, c.lives) << what;
    // Start had lowered a count of 2 to 1, so this also shows that the star came back through the
    // tank and survived the hit.
    EXPECT_EQ(gP1Stars, c.stars) << what;
    EXPECT_TRUE(ListFindNode(gUnits, gPlayer1.get())) << what;
    TLevelRun::Cleanup();
  }
}
