#include "battle/day_night.h"

int gDayPhase = 0;
std::array<int, 3> gDayTint{};
std::array<int, 3> gNightTint{};
std::array<int, 3> gDuskTint{};
std::array<int, 3> gDawnTint{};

// The cycle comes later; the ambient tint stays as it is.
int UpdateDayNight() { return 0; }
