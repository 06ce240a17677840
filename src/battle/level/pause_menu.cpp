/*
 * Holds the level still behind a menu by running its own frame loop until the player goes back or
 * leaves. Run, the fades and YesNo each build their frames on DrawGameBehind, which draws the
 * battle without updating it. Arrow keys and joystick work by moving the mouse pointer onto a
 * button, so the buttons need only the pointer and a click. Init has to run before the menu is
 * opened.
 */
#include "battle/level/pause_menu.h"

#include "battle/battle_flags.h"
#include "battle/events/infantry.h"
#include "battle/level/level_frame.h"
#include "battle/map/map.h"
#include "battle/units/unit.h"
#include "core/display.h"
#include "core/exit_routine.h"
#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "core/main_menu_state.h"
#include "core/menu_frame.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/timing.h"

std::shared_ptr<TPauseMenu> gPauseMenu;

int TPauseMenu::Init() {
  resumeButton->Init(u"backtogame", 200, 410, 0, 0, 1, 0, u"Button");
  mainMenuButton->Init(u"MainMenu", 200, 460, 0, 0, 1, 0, u"Button");
  helpButton->Init(u"HelpB", 200, 510, 0, 0, 1, 0, u"Button");
  exitButton->Init(u"Exit", 200, 560, 0, 0, 1, 0, u"Button");
  yesNoImage = CachedImage(u"YesNo");
  yesButton->Init(u"Yes", 373, 408, 0, 0, 0, 0, u"");
  noButton->Init(u"No", 513, 408, 0, 0, 0, 0, u"");
  return 0;
}

// Also handles lost focus and keeps the music going, since the level's own frame does not run
// while the menu loops.
int TPauseMenu::DrawGameBehind() {
  HandleFocusLoss();
  UpdateMusic();
  SetDrawColor(255, 255, 255);
  SetDrawOrigin(50, 0);
  if (gMap) gMap->DrawGround(gLevelGroundPasses);
  for (const auto& man : gInfantry) man->Draw();
  for (const auto& unit : gUnits) {
    unit->Draw();
    unit->DrawOverlay();
  }
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.0f, 1.0f);
  // The battle was drawn 50 pixels to the right; without this reset the menu would be shifted too.
  SetDrawOrigin(0, 0);
  SetBlendMode(BlendSolid);
  if (gMainMenu) DrawImageFrame(gMainMenu->backImage, 50.0f, 0.0f);
  SetBlendMode(BlendAlpha);
  if (gMainMenu) DrawImageFrame(gMainMenu->menuBackImage, 0.0f, 0.0f);
  DrawMouseShadow(gLogoImage, 585.0f, 50.0f, 0, 0.005f);
  if (gMedalChapter1 != 0) DrawImageShadowed(CachedImage(u"MedalChapter1"), 50, 40);
  if (gMedalChapter2 != 0) DrawImageShadowed(CachedImage(u"MedalChapter2"), 150, 40);
  if (gMedalChapter3 != 0) DrawImageShadowed(CachedImage(u"MedalChapter3"), 250, 60);
  if (gMedalComplete != 0) DrawImageShadowed(CachedImage(u"MedalComplete"), 360, 60);
  return 0;
}

int TPauseMenu::MoveMouseTo(const std::shared_ptr<TButton>& button, int xOffset) {
  SetMousePosition(button->x + button->w / 2 + xOffset, button->y + button->h / 2);
  return 0;
}

// Passes no click, so one meant for Yes or No cannot also press a menu button behind the question.
void TPauseMenu::DrawIdleButtons() {
  for (const auto& button : {resumeButton, mainMenuButton, helpButton, exitButton}) button->Update(0);
}

int TPauseMenu::Run() {
  PauseAllSounds(0);
  gClockPaused = 1;
  FadeIn();
  gSoundResume = 0;  // a returning window focus must not wake the effects while the menu is open
  int result = 0;
  focus = 1;
  // Otherwise the Esc that opened the menu could close it again in the first frame.
  ClearKeyState();
  // The order has to match the numbers of focus: focus 3 is order[2], help.
  const std::shared_ptr<TButton> order[] = {resumeButton, mainMenuButton, helpButton, exitButton};
  for (;;) {
    ClearScreen();
    SetDrawOrigin(0, 0);
    DrawGameBehind();
    if (KeyPressCount(KeyEscape) != 0) result = kResume;
    click = MouseClickCount(1);
    const bool down = KeyPressCount(KeyDown) != 0 || JoyStickDown(1, 0) != 0;
    const bool up = KeyPressCount(KeyUp) != 0 || JoyStickUp(1, 0) != 0;
    if (down) focus = focus % 4 + 1;
    // Adds 2 instead of subtracting 2 so that the remainder never goes negative: 1 wraps to 3 % 4
    // + 1 = 4, and 3 goes to 5 % 4 + 1 = 2.
    if (up) focus = (focus + 2) % 4 + 1;
    if (KeyPressCount(KeyEnter) != 0 || JoyAnyButton(1, 0) != 0) click = 1;
    if (down || up) MoveMouseTo(order[focus - 1], 0);
    if (resumeButton->Update(click) == 1) result = kResume;
    if (mainMenuButton->Update(click) == 1) result = kMainMenu;
    if (helpButton->Update(click) == 1) helpRequested = 1;
    if (exitButton->Update(click) == 1) result = kExit;
    // The frame is finished before a question opens, because YesNo runs a loop of its own.
    EndMenuFrame(helpRequested, false);
    RearmJoystick(0);
    if (result == kMainMenu && YesNo(StringTableText(27), StringTableText(28)) == 0) result = 0;
    if (result == kExit) {
      // Cleared first so that No leads back to the menu; kExit is never returned to the caller.
      result = 0;
      if (YesNo(StringTableText(19), Text()) == 1) {
        SaveConfig();
        OpenUrlFile(u"Vexlane.url");
        EndProgram(0);
      }
    }
    if (result == kResume || result == kMainMenu) {
      // The clock stays paused through the fade and its reading is reset before it runs again, so
      // neither menu nor fade costs game time.
      FadeOut();
      ResetGameClockReading();  // the paused time is not counted
      gClockPaused = 0;
      gTimeStopActive = 0;
      gSoundResume = 1;
      ResumeAllSounds(0);
      return result;
    }
  }
}

void TPauseMenu::FadeFrame(float alpha) {
  ClearScreen();
  SetDrawAlpha(1.0f);
  DrawGameBehind();
  DrawIdleButtons();
  MenuFrameHook();
  DrawMenuOverlay();
  DrawBlackVeil(alpha);
  SetDrawAlpha(1.0f);
  FlipBuffers();
  WaitForTicks(gFrameTimer);
}

int TPauseMenu::FadeIn() {
  // Six frames, with the cover going from 1.0 to 0.0 in steps of 0.2.
  for (float alpha = 1.0f; alpha >= 0.0f; alpha -= 0.2f) FadeFrame(alpha);
  return 0;
}

int TPauseMenu::FadeOut() {
  for (float alpha = 0.0f; alpha <= 1.0f; alpha += 0.2f) FadeFrame(alpha);
  ClearScreen();
  SleepMillis(100);
  return 0;
}

// Answers 1 for yes and 0 for no, and loops until one is given; Esc means no. Keys are cleared
// first so that the press that chose the menu entry does not answer as well.
int TPauseMenu::YesNo(const Text& line1, const Text& line2) {
  int answer = -1;
  ClearKeyState();
  while (answer == -1) {
    ClearScreen();
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(1.0f);
    DrawGameBehind();
    DrawIdleButtons();
    SetBlendMode(BlendAlpha);
    DrawImageFrame(yesNoImage, 345.0f, 286.0f);
    DrawTextAt(line1, static_cast<float>(500 - MeasureTextWidth(line1) / 2), 350.0f);
    DrawTextAt(line2, static_cast<float>(500 - MeasureTextWidth(line2) / 2), 370.0f);
    int c = MouseClickCount(1);
    if (KeyPressCount(KeyLeft) != 0 || JoyStickLeft(1, 0) != 0) MoveMouseTo(yesButton, 0);
    if (KeyPressCount(KeyRight) != 0 || JoyStickRight(1, 0) != 0) MoveMouseTo(noButton, 0);
    if (KeyPressCount(KeyEnter) != 0 || JoyAnyButton(1, 0) != 0) c = 1;
    if (yesButton->Update(c) == 1) answer = 1;
    if (noButton->Update(c) == 1) answer = 0;
    MenuFrameHook();
    DrawMenuOverlay();
    if (KeyPressCount(KeyEscape) != 0) answer = 0;
    if (KeyPressCount(KeyEnter) != 0) answer = 1;
    RearmJoystick(0);
    FlipBuffers();
  }
  return answer;
}
