#pragma once
// The game's main program: builds every shared list and singleton, starts music,
// registers resources, opens the display, shows the splash screens and hands control
// to the main menu.
#include "platform/image.h"

// Ends in the main menu, which never returns.
int GameMain();
int ShowSplash(const TImagePtr& image, int r, int g, int b);
