#include "battle/effects/screen_flash.h"

#include "core/display.h"
#include "core/game_clock.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

int TScreenFlash::Init(float px, float py, float size, int ms) {
  x = TruncInt(px);
  y = TruncInt(py);
  scale = size;
  life = ms;
  start = GameMillisecs();
  return 0;
}

int TScreenFlash::Update() {
  const int now = GameMillisecs();
  // Drawn once more in the frame it ends.
  if (now > start + life) removed = 1;
  SetBlendMode(BlendAdditive);
  SetDrawColor(255, 255, 255);
  // A flash of no life adds nothing.
  SetDrawAlpha(life > 0 ? 1.0f - static_cast<float>(now - start) / static_cast<float>(life) : 0.0f);
  FillRect(0, 0, static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight));
  return 0;
}
