#include "platform/random.h"

#include <cmath>

namespace {
constexpr int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr int64_t kMultiplier = 48271;
int64_t gRandomState = 1;

// The next state over the modulus, in (0, 1): the state is never 0.
double NextUnit() {
  gRandomState = gRandomState * kMultiplier % kModulus;
  return static_cast<double>(gRandomState) / static_cast<double>(kModulus);
}
}  // namespace

void SeedRandom(int32_t seed) {
  int64_t s = static_cast<int64_t>(seed) & 0x7fffffff;
  s %= kModulus;
  gRandomState = s == 0 ? 1 : s;
}

int32_t RandomState() { return static_cast<int32_t>(gRandomState); }

float RandomUnitFloat() {
  // The largest states round up to 1.0 in single precision.
  const float x = static_cast<float>(NextUnit());
  return x < 1.0f ? x : std::nextafter(1.0f, 0.0f);
}

double RandomReal(double low, double high) { return low + (high - low) * NextUnit(); }

int32_t RandomInt(int32_t low, int32_t high) {
  if (high < low) {
    const int32_t t = low;
    low = high;
    high = t;
  }
  const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
  const double v = static_cast<double>(low) + span * NextUnit();
  // Truncation toward zero, as every float-to-int conversion of the game. Below zero it
  // rounds up, which on a range wholly below zero would give high + 1: that stays high.
  return v >= static_cast<double>(high) ? high : static_cast<int32_t>(v);
}
