#pragma once
// The day and night tint of the battlefield.
#include <array>

// 1 day, 2 night, 3 dusk, 4 dawn; 0 before the first update.
extern int gDayPhase;
// The four tints the cycle blends, red, green, blue; set by each map load.
extern std::array<int, 3> gDayTint;
extern std::array<int, 3> gNightTint;
extern std::array<int, 3> gDuskTint;
extern std::array<int, 3> gDawnTint;

int UpdateDayNight();
