/*
 * Derives a pulse and a fade from the game clock. Start only sets the times, so until the owner
 * also sets active, Update just holds value at 1.0.
 */
#include "battle/units/pulse_timer.h"

#include "battle/battle_flags.h"
#include "core/game_clock.h"

int TPulseTimer::Start(int pulsePeriod, int runMs) {
  period = pulsePeriod;
  duration = runMs;
  startTime = GameMillisecs();
  return 0;
}

int TPulseTimer::Update() {
  if (active == 0) {
    value = 1.0f;
    return 0;
  }
  const int now = GameMillisecs();
  if (gTimeStopActive == 0 && now > startTime + duration) active = 0;
  if (gTimeStopActive != 0) startTime = now;
  if (now > cycleStart + period) cycleStart = now;
  // Real quotients: in whole numbers the pulse and the fade would never leave their ends.
  const int phase = now - cycleStart;
  if (period <= 0) {
    value = 0.0f;
  } else if (phase < static_cast<int>(static_cast<unsigned>(period) / 2u)) {
    value = static_cast<float>(phase) / static_cast<float>(period);
  } else {
    // With a period of 1000, phase 750 gives 0.25, the same as phase 250 on the way up.
    value = 1.0f - static_cast<float>(phase) / static_cast<float>(period);
  }
  fade = duration > 0 ? 1.0f - static_cast<float>(now - startTime) / (2.0f * static_cast<float>(duration)) : 0.5f;
  return 0;
}
