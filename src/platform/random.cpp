#include "platform/random.h"

namespace {
constexpr int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr int64_t kMultiplier = 48271;
int64_t gRandomState = 1;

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

float RandomUnitFloat() { return static_cast<float>(NextUnit()); }

double RandomReal(double low, double high) { return low + (high - low) * NextUnit(); }

int32_t RandomInt(int32_t low, int32_t high) {
  if (high < low) {
    const int32_t t = low;
    low = high;
    high = t;
  }
  const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
  // Truncation toward zero, as every float-to-int conversion of the game.
  return static_cast<int32_t>(static_cast<double>(low) + span * NextUnit());
}
