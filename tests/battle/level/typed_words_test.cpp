/*
 * Feeds letter presses to CheckTypedWords one level frame at a time and checks the global
 * gTypedWord and the game state a finished word changes. Each frame presses its letters, runs the
 * check and then flips the buffers, so a letter counts once. A finished word leaves gTypedWord
 * empty, which lets several words be typed in a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fixture.h"
#include "battle/level/reinforcements.h"
#include "battle/level/typed_words.h"
#include "core/settings_files.h"

using TypedWords = ExtrasTest;

namespace {

// One level frame's letter presses, then the check.
void TypeFrame(TLevelRun& run, const std::string& letters) {
  for (char c : letters) TTestHooks::PressKey(c);
  CheckTypedWords(run);
  FlipBuffers();  // lets the keys up
}

}  // namespace

// A letter that breaks an attempt stays for that frame and is judged at the next check: after k,
// i, p, an x leaves "x", and the following empty frame clears it because no word begins with x.
TEST_F(TypedWords, LettersGatherIntoWordsAndABrokenAttemptKeepsItsLastLetter) {
  struct Case {
    const char* name;
    std::vector<std::string> frames;   // letters pressed in each frame
    std::vector<std::u16string> left;  // gTypedWord after each frame
  };
  const Case cases[] = {
      {"kipe", {"K", "I", "P", "E"}, {u"k", u"ki", u"kip", u""}},
      {"kipx", {"K", "I", "P", "X", ""}, {u"k", u"ki", u"kip", u"x", u""}},
      // Gathered alphabetically, i k p begins no word: p remains and begins "perix".
      {"k i p in one frame", {"KIP", "E"}, {u"p", u"pe"}},
      {"skx", {"S", "K", "X", ""}, {u"s", u"sk", u"x", u""}},
      {"ska", {"S", "K", "A", ""}, {u"s", u"sk", u"a", u""}},
      {"one frame, any order", {"PEKI"}, {u"p"}},  // gathered as e i k p: only p is kept
  };
  for (const Case& c : cases) {
    TLevelRun run;
    // The typed word is global and would otherwise carry letters from one case into the next.
    gTypedWord.clear();
    for (size_t k = 0; k < c.frames.size(); ++k) {
      TypeFrame(run, c.frames[k]);
      EXPECT_EQ(gTypedWord == c.left[k], true) << c.name << " frame " << k;
    }
  }
  // The first case above also finishes kipe, so lives are set here to make the gain of exactly one
  // visible.
  gLives = 3;
  gTypedWord.clear();
  TLevelRun run;
  for (const char* letter : {"K", "I", "P", "E"}) TypeFrame(run, letter);
  EXPECT_EQ(gLives, 4);
}

TEST_F(TypedWords, Commands) {
  Player(gPlayer1, 480, 720);
  gPlayer1->maxHp = 20;
  gPlayer1->hp = 3;
  TLevelRun run;
  run.running = 1;
  gLives = 3;
  gReinforcements = 4;
  gEnemiesActive = 2;
  auto type = [&run](const std::string& word) {
    // Keys are pressed as capitals, 'f' becoming 'F', while gTypedWord holds small letters.
    for (char c : word) TypeFrame(run, std::string(1, static_cast<char>(c - 'a' + 'A')));
    EXPECT_TRUE(gTypedWord.empty()) << word;
  };
  type("fixbot");
  EXPECT_EQ(gPlayer1->hp, 20);
  type("yelp");
  EXPECT_EQ(gPlayer1->upgradeRequest, 1);
  type("ratemon");
  EXPECT_EQ(gFpsVisible, 1);
  type("frozzlek");
  EXPECT_EQ(gTimeStopActive, 1);
  const int duration = gTimeStop->duration;
  const int start = gTimeStopStart;
  // Moves the clock on, so a restarted time stop would show a different start.
  Advance(100);
  type("frozzlek");
  EXPECT_EQ(gTimeStop->duration, duration + 7000) << "lengthened, not restarted";
  EXPECT_EQ(gTimeStopStart, start);
  type("skinzap");
  EXPECT_EQ(run.running, 0);
  EXPECT_EQ(gReinforcements, 0);
  EXPECT_EQ(gEnemiesActive, 0);
  EXPECT_EQ(gLevel, 10);
  // Set to nonzero values first, so the zero sum after zerox shows a reset.
  gMedalChapter1 = gMedalComplete = 1;
  gChapterReached = 3;
  type("zerox");
  EXPECT_EQ(gMedalChapter1 + gMedalComplete + gChapterReached + gLives, 0);
  EXPECT_EQ(gDifficulty, 1);
}

TEST_F(TypedWords, IsPrefixOf) {
  // An empty string does not count as a prefix here.
  EXPECT_EQ(IsPrefixOf(u"", u"ab"), 0);
  EXPECT_EQ(IsPrefixOf(u"abc", u"ab"), 0);
  EXPECT_EQ(IsPrefixOf(u"ab", u"abc"), 1);
  EXPECT_EQ(IsPrefixOf(u"ac", u"abc"), 0);
}
