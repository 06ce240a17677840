#pragma once
// The game's main program: builds every shared list and singleton, starts music,
// registers resources, opens the display, shows the splash screens and hands control
// to the main menu. Also the three small services every interactive loop calls.
#include "platform/font.h"
#include "platform/image.h"
#include "platform/timing.h"

constexpr int gScreenWidth = 1024;
constexpr int gScreenHeight = 768;

extern TDrawFontPtr gFontSmall;
extern TDrawFontPtr gFontNormal;
extern TDrawFontPtr gFontLarge;
extern TTickTimerPtr gFrameTimer;
extern TImagePtr gHelpBackground;
extern TImagePtr gLoadingImage;
extern TImagePtr gLoadingMarkImage;
extern TImagePtr gLogoImage;

// Ends in the main menu, which never returns.
int GameMain();
int ShowSplash(const TImagePtr& image, int r, int g, int b);
// Waits while the window has no keyboard focus, then restores display and sound.
int HandleFocusLoss();
// Re-opens the display in the mode the windowed check box asks for.
int SetDisplayMode();
int MenuFrameHook();
// The three fonts at 14, 15 and 18 pixels; the normal one becomes current.
void LoadGameFonts();
