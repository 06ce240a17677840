/*
 * Turns the letter keys pressed during a level into commands. CheckTypedWords adds each frame's
 * letters to gTypedWord and compares the result with the word list; a full match goes to Run by
 * its index, and the buffer is emptied. Without a match the buffer survives whole only while it
 * still begins some word, which IsPrefixOf decides.
 */
#include "battle/level/typed_words.h"

#include <array>

#include "battle/events/bonus.h"
#include "battle/events/bonus_bomber.h"
#include "battle/events/time_stop.h"
#include "battle/level/level_run.h"
#include "battle/level/reinforcements.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/player_tank.h"
#include "core/campaign.h"
#include "core/settings_files.h"
#include "platform/input.h"

Text gTypedWord;
int gFpsVisible = 0;

namespace {

// In the order they are compared.
constexpr std::array<const char16_t*, 12> kWords{u"quiver", u"blazon", u"vamp",  u"yelp",    u"fixbot", u"frozzlek",
                                                 u"kipe",   u"skipa",  u"ratemon", u"perix", u"skinzap", u"zerox"};

// The level ends as won at the end of this frame; stock and queue stay as they are.
void WinLevel(TLevelRun& run) {
  run.running = 0;
  gReinforcements = 0;
  gEnemiesActive = 0;
}

// The case numbers are positions in kWords, so a word inserted or moved there shifts the commands
// here with it: skipa, at index 7, wins the level.
void Run(int word, TLevelRun& run) {
  switch (word) {
    case 0: FortifyBase(); break;
    case 1: SpawnBonusBomber(500, 5, 0); break;
    case 2:
      SpawnBonusBomber(1600, 1, 1);
      for (TPlayerTank* tank : {gPlayer1.get(), gPlayer2.get()}) {
        if (!tank) continue;
        tank->shield = 1;
        tank->shieldPulse.Start(1000, 7000);
        tank->shieldPulse.active = 1;
      }
      break;
    case 3:
      if (gPlayer1) gPlayer1->upgradeRequest = 1;
      break;
    case 4:
      if (gPlayer1) {
        gPlayer1->hp = gPlayer1->maxHp;
        gPlayer1->image = gPlayer1->baseImage;
      }
      break;
    case 5: SwitchTimeStopOn(); break;
    case 6: ++gLives; break;
    case 7: WinLevel(run); break;
    case 8: gFpsVisible = 1; break;
    case 9: gLives = 0; break;
    case 10:
      WinLevel(run);
      gLevel = 10;
      break;
    case 11:
      gChapterReached = 0;
      gDifficulty = 1;
      gMedalChapter1 = gMedalChapter2 = gMedalChapter3 = gMedalComplete = 0;
      gLives = 0;
      break;
    default: break;
  }
}

}  // namespace

int IsPrefixOf(const Text& text, const Text& word) {
  // Without the test for empty text, a cleared buffer would count as the start of each word.
  if (text.empty() || text.size() > word.size()) return 0;
  return LeftChars(word, static_cast<int>(text.size())) == text ? 1 : 0;
}

int CheckTypedWords(TLevelRun& run) {
  // Letters pressed in one frame are added from A to Z, not in the order they were struck, and a
  // key pressed twice in it counts once.
  for (int key = 'A'; key <= 'Z'; ++key)
    if (KeyPressCount(key) != 0) gTypedWord += static_cast<char16_t>(key - 'A' + 'a');
  for (int k = 0; k < static_cast<int>(kWords.size()); ++k) {
    if (gTypedWord != kWords[static_cast<size_t>(k)]) continue;
    Run(k, run);
    gTypedWord.clear();
    return 0;
  }
  for (const char16_t* word : kWords)
    if (IsPrefixOf(gTypedWord, word) == 1) return 0;
  // A word may start with the letter that broke the last attempt.
  gTypedWord = gTypedWord.size() > 1 ? gTypedWord.substr(gTypedWord.size() - 1) : Text();
  return 0;
}
