#pragma once
// Between the platform's parts; not for game code.
#include <string>

struct SDL_Window;

// The caption WindowCaption set, in UTF-8, for the window the display opens.
const std::string& WindowCaptionUtf8();
// The game's window, or none while the display is closed.
SDL_Window* FindGameWindow();
