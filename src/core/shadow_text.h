#pragma once
#include "platform/text.h"

// A text with a soft shadow two pixels down and right. With keepState the caller's blend mode
// and alpha serve for both.
int DrawShadowText(const Text& text, int x, int y, int keepState);
