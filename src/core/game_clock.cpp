/*
 * Builds game time by adding up the differences between successive readings of the system clock,
 * so its pace does not depend on how often it is read.
 */
#include "core/game_clock.h"

#include <cmath>

#include "platform/timing.h"

int32_t gClockLast = 0;
int32_t gClockGameMs = 0;
int32_t gClockPaused = 0;

int32_t GameMillisecs() {
  const auto now = static_cast<int32_t>(MillisecondClock());
  if (gClockLast == 0) gClockLast = now;
  // Unsigned arithmetic: the 32-bit clock may wrap.
  if (gClockPaused == 0)
    gClockGameMs = static_cast<int32_t>(static_cast<uint32_t>(gClockGameMs) + static_cast<uint32_t>(now) -
                                        static_cast<uint32_t>(gClockLast));
  // Stored while paused too; otherwise the first reading after a pause would add the whole pause.
  gClockLast = now;
  return gClockGameMs;
}

void ResetGameClockReading() { gClockLast = static_cast<int32_t>(MillisecondClock()); }

float PointDistance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}
