#pragma once
// The one random generator of the game: minimal-standard Lehmer (48271, 2^31 - 1).
#include <cstdint>

void SeedRandom(int32_t seed);          // 0 acts as 1
int32_t RandomInt(int32_t low, int32_t high);   // both bounds included, truncated toward zero
double RandomReal(double low, double high);     // low <= x < high
float RandomUnitFloat();                        // 0 <= x < 1
int32_t RandomState();                          // for tests: the current state
