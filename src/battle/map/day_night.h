#pragma once
// The day and night tint of the battlefield: a cycle of 130 seconds on the system clock (day,
// dusk, night, dawn) with 10-second cross-fades, so it runs on in the pause menu too.
#include <array>

constexpr int gDayCycleMs = 130000;
// 1 day, 2 night, 3 dusk, 4 dawn; 0 before the first update.
extern int gDayPhase;
// The four tints the cycle blends, red, green, blue; set by each map load.
extern std::array<int, 3> gDayTint;
extern std::array<int, 3> gNightTint;
extern std::array<int, 3> gDuskTint;
extern std::array<int, 3> gDawnTint;

// Sets gColorAmbient and gDayPhase for the moment of the system clock.
int UpdateDayNight();
