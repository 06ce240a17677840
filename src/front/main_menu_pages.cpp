// The four pages of the main menu's sliding panel. Every widget here is panel-relative and
// labels follow the panel by the same shift.
#include <algorithm>

#include "core/campaign.h"
#include "core/display.h"
#include "core/joystick_keys.h"
#include "front/main_menu.h"
#include "core/resource_cache.h"
#include "core/score_tables.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace {

void Label(int textIndex, int x, int y) {
  DrawTextAt(StringTableText(textIndex), static_cast<float>(x), static_cast<float>(y));
}

// The score column starts at 700 of the page, the name column at 570: a name ends a little
// before its score.
constexpr int kNameColumnWidth = 124;

// The text as it fits in the width in the current font: whole when it fits, else its longest
// beginning that fits with "..." after it.
Text ShortenToPixels(const Text& text, int width) {
  if (MeasureTextWidth(text) <= width) return text;
  const Text more = u"...";
  size_t fits = 0, wider = text.size();
  while (wider - fits > 1) {
    const size_t middle = (fits + wider) / 2;
    if (MeasureTextWidth(text.substr(0, middle) + more) <= width)
      fits = middle;
    else
      wider = middle;
  }
  return text.substr(0, fits) + more;
}

}  // namespace

int TMainMenu::OptionsPage() {
  const int dx = panelX - 450;
  if (defaultButton->Update(click) == 1) {
    musicSlider->value = 1.0f;
    effectsSlider->value = 0.65f;
    brightnessSlider->value = 1.0f;
    densitySlider->value = 1.0f;
    talkBox->checked = 1;
    infantryBox->checked = 1;
    gInfantryOption = 1;
    if (windowedBox->checked != 0) {
      windowedBox->checked = 0;
      SetDisplayMode();
    }
    windowedBox->checked = 0;
  }
  const std::pair<int, std::shared_ptr<TSlider>> sliders[] = {
      {6, effectsSlider}, {7, musicSlider}, {8, densitySlider}, {9, brightnessSlider}};
  for (const auto& [text, slider] : sliders) {
    Label(text, dx + 555, slider->y);
    slider->Update();
  }
  Label(10, dx + 555, 530);
  if (talkBox->Update(click) == 1) talkBox->checked = 1 - talkBox->checked;
  Label(11, dx + 555, 560);
  if (infantryBox->Update(click) == 1) {
    infantryBox->checked = 1 - infantryBox->checked;
    gInfantryOption = infantryBox->checked;
  }
  Label(42, dx + 555, 590);
  if (windowedBox->Update(click) == 1) {
    windowedBox->checked = 1 - windowedBox->checked;
    SetDisplayMode();
  }
  return 0;
}

int TMainMenu::PlayPage() {
  const int dx = panelX - 450;
  SetDrawFont(gFontNormal);
  Label(12, dx + 570, 390);
  Label(13, dx + 570, 420);
  if (onePlayerBox->Update(click) == 1) {
    onePlayerBox->checked = 1;
    twoPlayersBox->checked = 0;
    gTwoPlayers = 0;
  }
  if (twoPlayersBox->Update(click) == 1) {
    twoPlayersBox->checked = 1;
    onePlayerBox->checked = 0;
    gTwoPlayers = 1;
  }
  // The boxes show the difficulty the next game will use, whatever set it last: a click here,
  // "config.cfg" or a word typed in a level.
  for (size_t i = 0; i < difficultyBoxes.size(); ++i)
    difficultyBoxes[i]->checked = gDifficulty == static_cast<int>(i) + 1 ? 1 : 0;
  for (size_t i = 0; i < difficultyBoxes.size(); ++i)
    if (difficultyBoxes[i]->Update(click) == 1) gDifficulty = static_cast<int>(i) + 1;
  Label(14, dx + 545, 445);
  // A few pixels lower than the chapter caption's line would put it, so the caption over it
  // never touches it.
  Label(20, dx + 600, 533);
  Label(21, dx + 550, 553);
  Label(22, dx + 550, 583);
  Label(23, dx + 690, 553);
  Label(24, dx + 690, 583);

  const bool right = KeyPressCount(KeyRight) != 0 || JoyStickRight(1, 0) != 0;
  const bool left = KeyPressCount(KeyLeft) != 0 || JoyStickLeft(1, 0) != 0;
  if (right) ++chapterFocus;
  if (left) --chapterFocus;
  chapterFocus = std::clamp(chapterFocus, 0, 4);
  if (right || left) {
    if (chapterFocus == 0) {
      MoveMouseTo(playButton, 0);
    } else {
      const auto& icon = chapterIcons[chapterFocus - 1];
      SetMousePosition(icon->x + icon->w / 2 - 50, icon->y + icon->h / 2);
    }
  }

  SetBlendMode(BlendSolid);
  int go = 0;
  int cont = 0;
  const auto& begin = SaveExists() == 0 ? startButton : continueButton;
  if (begin->Update(click) == 1) {
    gChapter = 1;
    go = 1;
    cont = 1;
  }
  for (int i = 0; i < 4; ++i) {
    const int chapter = i + 1;
    if (chapterIcons[i]->Update(click, chapter > 1 && gChapterReached < chapter ? 1 : 0) == 1) {
      gChapter = chapter;
      go = 1;
    }
  }
  SetBlendMode(BlendAlpha);
  // A chapter's name sits between the icons and the difficulty heading: small, and in amber so
  // it reads as the icon's caption rather than as part of the heading.
  SetDrawFont(gFontSmall);
  SetDrawColor(255, 200, 0);
  for (int i = 0; i < 4; ++i)
    if (chapterIcons[i]->hovered != 0) Label(15 + i, dx + 545, 515);
  SetDrawColor(255, 255, 255);
  SetDrawFont(gFontNormal);
  // A click while the panel is still far in starts nothing.
  if (go == 1 && dx > -200) StartGame(cont);
  return 0;
}

int TMainMenu::StatisticsPage() {
  const int dx = panelX - 450;
  // The small font keeps the box labels off their boxes.
  SetDrawFont(gFontSmall);
  const bool onePlayer = tableOnePlayerBox->checked != 0;
  const TScoreTable& table = onePlayer ? gScoresOnePlayer : gScoresTwoPlayers;
  const int newRow = onePlayer ? gNewRowOnePlayer : gNewRowTwoPlayers;
  for (int row = 1; row <= gScoreRows; ++row) {
    SetDrawColor(255, 255, 255);
    if (CompareText(table[row][2], u"0") <= 0) continue;
    if (row == newRow) SetDrawColor(255, 200, 0);
    const float y = static_cast<float>(410 + 20 * row);
    DrawTextAt(IntToText(row) + u". ", static_cast<float>(dx + 545), y);
    DrawTextAt(ShortenToPixels(table[row][1], kNameColumnWidth), static_cast<float>(dx + 570), y);
    DrawTextAt(table[row][2], static_cast<float>(dx + 700), y);
  }
  SetDrawColor(255, 255, 255);
  Label(12, dx + 550, 385);
  Label(13, dx + 550, 405);
  SetDrawFont(gFontNormal);
  // Across the page's frame (x 524..784), 6 pixels inside either end.
  DrawLineSegment(static_cast<float>(dx + 530), 425.0f, static_cast<float>(dx + 778), 425.0f);
  if (creditsButton->Update(click) == 1 && (slidePhase == 0 || slidePhase == 4)) {
    targetPage = kCreditsPage;
    PlaySfx(u"button_snd", 0.0f);
  }
  if (tableOnePlayerBox->Update(click) == 1) {
    tableOnePlayerBox->checked = 1;
    tableTwoPlayersBox->checked = 0;
  }
  if (tableTwoPlayersBox->Update(click) == 1) {
    tableTwoPlayersBox->checked = 1;
    tableOnePlayerBox->checked = 0;
  }
  return 0;
}

int TMainMenu::CreditsPage() {
  DrawImageFrame(gResourceCache ? gResourceCache->GetImage(u"CreditsImg") : nullptr,
                 static_cast<float>(panelX - 450 + 540), 375.0f);
  return 0;
}
