/*
 * Counts drawn frames against the game clock, so the figure shown stands still while that clock is
 * paused.
 */
#include "core/fps_counter.h"

#include "core/game_clock.h"
#include "platform/graphics.h"

std::shared_ptr<TFpsCounter> gFpsCounter;

TFpsCounter::TFpsCounter() : periodStart(GameMillisecs()) {}

int TFpsCounter::Draw(int x, int y) {
  ++frames;
  // Until the first period has run out, the text shows 0.
  if (periodStart + 1001 < GameMillisecs()) {
    shown = frames;
    frames = 0;
    periodStart = GameMillisecs();
  }
  SetDrawColor(255, 255, 255);
  SetBlendMode(BlendAlpha);
  DrawTextAt(u"FPS: " + IntToText(shown), static_cast<float>(x), static_cast<float>(y));
  return 0;
}
