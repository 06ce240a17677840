/*
 * Opens the graphics mode, loads the fonts and holds the game while its window is out of focus.
 * SetDisplayMode closes the mode and builds it again through OpenDisplay and LoadGameFonts.
 * HandleFocusLoss blocks its caller until focus returns, then takes that same path for full screen
 * before it brings the sound back.
 */
#include "core/display.h"

#include "core/alarm.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "squall/squall.h"

TDrawFontPtr gFontSmall;
TDrawFontPtr gFontNormal;
TDrawFontPtr gFontLarge;
TTickTimerPtr gFrameTimer;
TImagePtr gHelpBackground;
TImagePtr gLoadingImage;
TImagePtr gLoadingMarkImage;
TImagePtr gLogoImage;

void OpenDisplay(bool windowed) {
  if (!OpenGraphics(gScreenWidth, gScreenHeight, windowed ? 0 : 16, 75, gGraphicsFlags)) {
    // Nothing can be shown at all: say so plainly and fail.
    PrintLine("Gravelmoor needs a display: none could be opened (is DISPLAY set?)");
    EndProgram(1);
  }
  HideMouseCursor();
}

const Text gFontPath = u"Media/font.ttf";

void LoadGameFonts() {
  gFontSmall = LoadDrawFont(gFontPath, 14, 4);
  gFontNormal = LoadDrawFont(gFontPath, 15, 4);
  gFontLarge = LoadDrawFont(gFontPath, 18, 4);
  SetDrawFont(gFontNormal);
}

int HandleFocusLoss() {
  bool waited = false;
  while (!GetFocus()) {
    if (!waited) PauseAllSounds(1);
    waited = true;
    SleepMillis(500);
    IsKeyDown(0);
    // A fresh reading every half second drops the time spent waiting, so the game clock does not
    // jump on return.
    ResetGameClockReading();
  }
  if (!waited) return 0;
  // Only full screen is opened again; a window keeps its mode.
  if (gMainMenu && gMainMenu->windowedBox->checked == 0) SetDisplayMode();
  if (gSoundResume != 0) {
    ResumeAllSounds(1);
    if (gAlarm && gAlarm->active == 0) PauseVoice(gAlarm->voice);  // a silent alarm stays silent
  }
  // The music is unpaused whatever gSoundResume says.
  if (SQUALL_Channel_Status(gMusicChannel) > 0) SQUALL_Channel_Pause(gMusicChannel, 0);
  return 0;
}

int SetDisplayMode() {
  CloseGraphicsMode();
  OpenDisplay(gMainMenu && gMainMenu->windowedBox->checked != 0);
  LoadGameFonts();
  ClearKeyState();
  return 0;
}

int MenuFrameHook() { return 0; }

void DrawBlackVeil(float alpha) {
  SetBlendMode(BlendAlpha);
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(alpha);
  SetDrawColor(0, 0, 0);
  // Starting at -50, a width of 1024 + 100 ends at 1074, 50 pixels past the right edge.
  FillRect(-50.0f, -50.0f, static_cast<float>(gScreenWidth + 100), static_cast<float>(gScreenHeight + 100));
  SetDrawColor(255, 255, 255);
}
