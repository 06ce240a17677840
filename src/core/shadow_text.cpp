/*
 * Draws the text twice, the offset shadow first so that the white text covers it.
 */
#include "core/shadow_text.h"

#include "core/color_presets.h"
#include "platform/graphics.h"

int DrawShadowText(const Text& text, int x, int y, int keepState) {
  if (keepState == 0) SetBlendMode(BlendAlpha);
  if (gColorShadow) gColorShadow->Apply();
  if (keepState == 0) SetDrawAlpha(0.4f);
  DrawTextAt(text, static_cast<float>(x + 2), static_cast<float>(y + 2));
  // Set even with keepState, so the draw colour is white afterwards in either case.
  SetDrawColor(255, 255, 255);
  if (keepState == 0) SetDrawAlpha(1.0f);
  DrawTextAt(text, static_cast<float>(x), static_cast<float>(y));
  return 0;
}
