/*
 * Turns a level's points into the game's totals, draws the side panel and runs the results page.
 * AddScores writes the adjusted score into the player tanks and adds it to gScorePlayer1 and
 * gScorePlayer2, which ShowResults prints, so it has to run first. When the game has ended,
 * ShowResults ranks the total with TopScoreRow, lets ReadNameKey edit gEnteredName frame by frame,
 * and on Enter has SaveScoreEntry store it. The player tanks must still exist then, or their kills
 * show as 0.
 */
#include "battle/level/level_scores.h"

#include <algorithm>

#include "battle/level/level_run.h"
#include "battle/level/reinforcements.h"
#include "battle/map/map.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit_passes.h"
#include "battle/units/unit.h"
#include "core/alarm.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "core/main_menu_state.h"
#include "core/resource_cache.h"
#include "core/screenshots.h"
#include "core/shadow_text.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mathdeg.h"
#include "platform/timing.h"

Text gEnteredName;

namespace {

constexpr int kTextAnyKey = 1;
constexpr int kTextPlayer1 = 32;
constexpr int kTextPlayer2 = 33;
constexpr int kTextScore = 34;
constexpr int kTextLevel = 31;
constexpr int kTextLives = 36;
// Compared with <= before a frame's keys are added: a name of 8 characters still takes more, a
// name of 9 takes none.
constexpr int kMaxNameTyped = 8;

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Overwrites the tank's own score before adding it to the total, so a second call for the same
// level would apply bonus and factor again. A missing tank leaves the total alone.
void AddPlayerScore(const TPlayerTankPtr& tank, int won, int seconds, int& total) {
  if (!tank) return;
  tank->score = ScoreWithBonus(tank->score, won, seconds, gDifficulty);
  total = Clamp32(static_cast<int64_t>(total) + tank->score);
}

// This frame's presses of a key, the main-row digit first and the keypad one only without it.
bool Pressed(int key) { return KeyPressCount(key) != 0; }

bool DigitPressed(int digit) {
  if (Pressed(48 + digit)) return true;
  return Pressed(96 + digit);
}

// The game has ended: lost, or the last level of the last tile set won.
bool GameHasEnded() { return gGameOver == 1 || (gLevel == gChapterLevels && gTileSet == 4); }

}  // namespace

// The bonus shrinks with time and is added before the factor, so the difficulty scales it too. A
// score of 500 won in 40 seconds gains 10000 / 40 = 250, and at difficulty 3 the 750 becomes 1200.
// Difficulties outside 1 to 4 leave the value unchanged.
int32_t ScoreWithBonus(int32_t score, int won, int seconds, int difficulty) {
  double value = score;
  if (won != 0) value = TruncInt(value + 10000.0 / std::max(seconds, 1));
  switch (difficulty) {
    case 1: value *= 0.5; break;
    case 2: value *= 1.1; break;
    case 3: value *= 1.6; break;
    case 4: value *= 2.0; break;
    default: break;
  }
  return TruncInt(value);
}

// Walks up from the last row without stopping early, so the last match is the highest row. The
// test is strict: with 900, 700 and 500 on top, a total of 700 gets row 3, behind its equal.
int TopScoreRow(const TScoreTable& table, int64_t total) {
  int row = 0;
  for (int r = gScoreRows; r >= 1; --r)
    if (total > ParseDecimal(table[r][2])) row = r;
  return row;
}

void InsertScoreRow(TScoreTable& table, int row, const Text& name, const Text& score) {
  if (row < 1 || row > gScoreRows) return;
  // Copies from the bottom up so that no row is overwritten before it has moved.
  for (int r = gScoreRows - 1; r >= row; --r) table[r + 1] = table[r];
  table[row][1] = name;
  table[row][2] = score;
}

Text ScoreText(int64_t total) { return IntToText(Clamp32(total)); }

int TLevelRun::AddScores(int won) {
  int seconds = 1;
  if (won != 0) {
    seconds = std::max((GameMillisecs() - gLevelStartTime) / 1000, 1);
    gLevelStartTime = seconds;
  }
  AddPlayerScore(gPlayer1, won, seconds, gScorePlayer1);
  if (gTwoPlayers == 1) AddPlayerScore(gPlayer2, won, seconds, gScorePlayer2);
  return 0;
}

int TLevelRun::DrawPanel() {
  SetBlendMode(BlendAlpha);
  SetDrawScale(1.0f, 1.0f);
  gColorShadow->Apply();
  SetDrawAlpha(0.4f);
  DrawImageFrame(panel, static_cast<float>(gSidePanelX + 5), 5.0f);
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1.0f);
  DrawImageFrame(panel, static_cast<float>(gSidePanelX), 0.0f);
  // Each count is stock plus tanks on the field. SpawnEnemyTank moves one from the first to the
  // second, so the sum stays the same when a tank arrives.
  const struct {
    const char16_t* image;
    int y;
    float shadowAlpha;
    int count;
  } rows[] = {{u"Tank2", 200, 0.4f, gStockTank2 + gAliveTank2},
              {u"Tank3", 260, 0.35f, gStockTank3 + gAliveTank3},
              {u"Tank4", 320, 0.35f, gStockTank4 + gAliveTank4}};
  for (const auto& row : rows) {
    TImagePtr image = CachedImage(row.image);
    CenterImageAnchor(image);
    gColorShadow->Apply();
    SetDrawRotation(0.0f);
    SetDrawScale(1.0f, 1.0f);
    SetDrawAlpha(row.shadowAlpha);
    DrawImageFrame(image, 985.0f, static_cast<float>(row.y + 5));
    SetDrawAlpha(1.0f);
    SetDrawScale(1.0f, 1.0f);
    gColorNormal->Apply();
    DrawImageFrame(image, 980.0f, static_cast<float>(row.y));
    DrawShadowText(IntToText(row.count), 940, row.y - 10, 0);
  }
  SetDrawColor(255, 255, 255);
  const Text level = StringTableText(kTextLevel) + IntToText(gLevel);
  DrawShadowText(level, gScreenWidth - MeasureTextWidth(level) - 10, 105, 0);
  const Text lives = StringTableText(kTextLives) + IntToText(gLives);
  DrawShadowText(lives, gScreenWidth - MeasureTextWidth(lives) - 10, 125, 0);
  if (gAlarm) gAlarm->Draw();
  return 0;
}

// Runs its own frame loop until the page is closed. With a place in the table only Enter closes
// it, even when the name is empty.
int TLevelRun::ShowResults() {
  // A shake still running when the level ended leaves its offset behind: the report stands still.
  SetDrawOrigin(0, 0);
  // The units stay in gUnits until the cleanup, so their engines are silenced here; the cleared
  // handle makes the cleanup skip them.
  for (const auto& unit : gUnits) {
    if (!unit->engineChannel) continue;
    StopVoice(unit->engineChannel);
    unit->engineChannel = nullptr;
  }
  bool carryOn = true;
  bool newEntry = false;
  bool typing = false;
  int entryRow = 0;
  ClearKeyState();
  float x = -450.0f;
  const TImagePtr kinds[] = {CachedImage(u"Tank2"), CachedImage(u"Tank3"), CachedImage(u"Tank4")};
  const TImagePtr nameImage = CachedImage(u"Name");
  if (GameHasEnded()) {
    const int64_t total =
        gTwoPlayers == 1 ? static_cast<int64_t>(gScorePlayer1) + gScorePlayer2 : static_cast<int64_t>(gScorePlayer1);
    // The row is valid only for this table, so SaveScoreEntry has to choose between the two by the
    // same test.
    entryRow = TopScoreRow(gTwoPlayers == 1 ? gScoresTwoPlayers : gScoresOnePlayer, total);
    newEntry = entryRow != 0;
  }
  const int rowsY[] = {200, 260, 320};
  float speed = 0.1f;
  while (carryOn) {
    ClearScreen();
    // The page slides in from the left, faster each frame: steps of 1.5, 2.85, 4.2 pixels and so
    // on. Frame 25 would pass -10 and is held there.
    x += 15.0f * speed;
    speed += 0.09f;
    if (x > -10.0f) x = -10.0f;
    const int ix = static_cast<int>(x);
    SetDrawScale(1.0f, 1.0f);
    SetBlendMode(BlendAlpha);
    gColorNormal->Apply();
    SetDrawAlpha(1.0f);
    SetDrawColor(100, 100, 100);
    if (gMainMenu) DrawImageFrame(gMainMenu->backImage, 0.0f, 0.0f);
    SetDrawColor(255, 255, 255);
    DrawImageFrame(CachedImage(u"Scores"), x, 50.0f);
    DrawShadowText(StringTableText(kTextPlayer1), 350 + ix, 150, 0);
    for (int k = 0; k < 3; ++k)
      DrawShadowText(IntToText(gPlayer1 ? gPlayer1->kills[k] : 0), 380 + ix, rowsY[k], 0);
    if (gTwoPlayers == 1) {
      DrawShadowText(StringTableText(kTextPlayer2), 510 + ix, 150, 0);
      for (int k = 0; k < 3; ++k)
        DrawShadowText(IntToText(gPlayer2 ? gPlayer2->kills[k] : 0), 540 + ix, rowsY[k], 0);
    }
    DrawShadowText(StringTableText(kTextScore) + u" " + IntToText(gScorePlayer1), 330 + ix, 370, 0);
    if (gTwoPlayers == 1)
      DrawShadowText(StringTableText(kTextScore) + u" " + IntToText(gScorePlayer2), 480 + ix, 370, 0);
    for (int k = 0; k < 3; ++k) DrawImageFrame(kinds[k], 460.0f + x, static_cast<float>(rowsY[k]));
    if (!newEntry && x == -10.0f) DrawShadowText(StringTableText(kTextAnyKey), 320, 400, 0);
    if (newEntry) {
      gNewTopScore = 1;
      DrawImageFrame(nameImage, x + 261.0f, 443.0f);
      DrawTextAt(gEnteredName + u"|", x + 420.0f, 480.0f);
      if (x > -200.0f) {
        // Typing starts here: keys of the battle and of the slide do not reach the name.
        if (!typing) ClearKeyState();
        typing = true;
        if (ReadNameKey() == 1) {
          SaveScoreEntry(entryRow);
          carryOn = false;
        }
      }
    } else {
      bool hit = false;
      // Tests keys held down, not new presses, so a key still down when the page lands closes it.
      for (int key = 1; key <= 191 && !hit; ++key) hit = IsKeyDown(key);
      if (!hit) hit = JoyAnyButton(1, 0) != 0;
      // Keys pressed while the page still slides in do not end it.
      if (hit && x >= -10.0f) carryOn = false;
    }
    if (gCursor) {
      gCursor->DrawSpotlight();
      gCursor->Draw();
    }
    RearmJoystick(0);
    CheckSnapshotKeys();
    FlipBuffers();
    HandleFocusLoss();
    WaitForTicks(gFrameTimer);
  }
  ClearKeyState();
  // The last level of a chapter is followed by a story page, 12 for chapter 2. A lost game shows
  // none.
  if (gGameOver == 0 && gLevel == gMaxChapterLevels && gChapter >= 1 && gChapter <= gChapterLimit)
    ShowStoryPage(10 + gChapter);
  return 0;
}

// Applies one frame of typing to gEnteredName and answers 1 when Enter was pressed. Letters,
// digits, signs and the blank are scanned in that order, so keys pressed in the same frame are
// added in scan order, not as typed.
int TLevelRun::ReadNameKey() {
  Text name = gEnteredName;
  if (static_cast<int>(name.size()) <= kMaxNameTyped) {
    const bool shift = IsKeyDown(KeyLeftShift) || IsKeyDown(KeyRightShift);
    for (int key = 'A'; key <= 'Z'; ++key)
      if (Pressed(key)) name += static_cast<char16_t>(shift ? key : key - 'A' + 'a');
    // Indexed by the digit itself, so the sign for 0 comes first and Shift with 2 gives '@'.
    const char16_t shifted[] = u")!@#$%^&*(";
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
      if (DigitPressed(digit)) name += shift ? shifted[digit] : static_cast<char16_t>(u'0' + digit);
    const struct {
      int key;
      char16_t plain, shifted;
    } signs[] = {{219, u'[', u'{'}, {221, u']', u'}'}, {191, u'/', u'?'}, {226, u'\\', u'|'},
                 {188, u',', u'<'}, {190, u'.', u'>'}, {186, u';', u':'}, {222, u'\'', u'\''}};
    for (const auto& sign : signs)
      if (Pressed(sign.key)) name += shift ? sign.shifted : sign.plain;
    // A name never begins with a blank: fire still pressed as the box opens types nothing.
    if (Pressed(KeySpace) && !name.empty()) name += u' ';
  }
  if (Pressed(KeyBackspace)) {
    // Drops this frame's other presses, so an Enter that comes together with Backspace does not
    // save the name.
    ClearKeyState();
    if (!name.empty()) name.pop_back();
  }
  if (!name.empty()) name = ToUpperCase(name.substr(0, 1)) + name.substr(1);
  gEnteredName = name;
  return Pressed(KeyEnter) ? 1 : 0;
}

// Takes the row TopScoreRow found. SaveScores comes last so that the saved tables hold the new
// entry.
int TLevelRun::SaveScoreEntry(int row) {
  PlayMusic(1);
  const Text name = gEnteredName;
  if (gTwoPlayers == 1) {
    InsertScoreRow(gScoresTwoPlayers, row, name, ScoreText(static_cast<int64_t>(gScorePlayer1) + gScorePlayer2));
    gNewRowTwoPlayers = row;
  } else {
    InsertScoreRow(gScoresOnePlayer, row, name, ScoreText(gScorePlayer1));
    gNewRowOnePlayer = row;
  }
  SaveScores();
  return 0;
}
