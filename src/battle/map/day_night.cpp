/*
 * Maps the system clock onto the day cycle, setting gDayPhase and then either holding one tint or
 * fading between two in gColorAmbient.
 */
#include "battle/map/day_night.h"

#include <cstdint>

#include "core/color_presets.h"
#include "platform/timing.h"

int gDayPhase = 0;
std::array<int, 3> gDayTint{};
std::array<int, 3> gNightTint{};
std::array<int, 3> gDuskTint{};
std::array<int, 3> gDawnTint{};

namespace {

constexpr int kFadeMs = 10000;

void CrossFade(const std::array<int, 3>& from, const std::array<int, 3>& to, int step) {
  gColorAmbient->SetFrom(from[0], from[1], from[2], 1.0f);
  gColorAmbient->SetTo(to[0], to[1], to[2], 1.0f);
  gColorAmbient->Blend(step, kFadeMs);
}

void Constant(const std::array<int, 3>& tint) { gColorAmbient->SetRGB(tint[0], tint[1], tint[2]); }

}  // namespace

int UpdateDayNight() {
  // Widened so that adding the offset cannot overflow.
  const int t = static_cast<int>((static_cast<uint64_t>(MillisecondClock()) + 20000) % gDayCycleMs);
  // A clock of 0 gives t = 20000, the first moment of day. The phase is set even while
  // gColorAmbient is missing.
  gDayPhase = t < 20000 ? 4 : t < 70000 ? 1 : t < 90000 ? 3 : 2;
  if (!gColorAmbient) return 0;
  // Dawn and dusk take two fades each: at t = 75000 the step is 5000, halfway from day to dusk.
  if (t <= 10000)
    CrossFade(gNightTint, gDawnTint, t);
  else if (t < 20000)
    CrossFade(gDawnTint, gDayTint, t - 10000);
  else if (t < 70000)
    Constant(gDayTint);
  else if (t <= 80000)
    CrossFade(gDayTint, gDuskTint, t - 70000);
  else if (t < 90000)
    CrossFade(gDuskTint, gNightTint, t - 80000);
  else
    Constant(gNightTint);
  return 0;
}
