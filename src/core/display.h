#pragma once
// The display and what every screen shares: its size, the fonts, the frame timer, the
// common images, and the three small services every interactive loop calls.
#include "platform/font.h"
#include "platform/image.h"
#include "platform/timing.h"

constexpr int gScreenWidth = 1024;
constexpr int gScreenHeight = 768;
// Render flags the driver is selected and the display opened with.
constexpr int gGraphicsFlags = 2;

extern TDrawFontPtr gFontSmall;
extern TDrawFontPtr gFontNormal;
extern TDrawFontPtr gFontLarge;
extern TTickTimerPtr gFrameTimer;
extern TImagePtr gHelpBackground;
extern TImagePtr gLoadingImage;
extern TImagePtr gLoadingMarkImage;
extern TImagePtr gLogoImage;

// Opens the display full screen or in a window, hiding the system pointer; without any
// display the program ends with a clear line.
void OpenDisplay(bool windowed);
// Waits while the window has no keyboard focus, then restores display and sound.
int HandleFocusLoss();
// Re-opens the display in the mode the windowed check box asks for.
int SetDisplayMode();
int MenuFrameHook();
// Black at the alpha over the whole screen and 50 pixels past its edges: the fades' veil. Leaves
// alpha blending, scale 1, that alpha and white set, as the text drawn over it wants.
void DrawBlackVeil(float alpha);
extern const Text gFontPath;  // "Media/font.ttf"
// The three fonts at 14, 15 and 18 pixels from gFontPath; the normal one becomes current.
void LoadGameFonts();
