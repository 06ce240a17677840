#include "battle/effects/screen_shake.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int TScreenShake::Init(int amplitude, int) {
  strength = amplitude;
  signX = RandomInt(0, 1) == 1 ? -1 : 1;
  signY = RandomInt(0, 1) == 1 ? -1 : 1;
  return 0;
}

int TScreenShake::Step() {
  const double amplitude = std::exp(-0.5 * phase) * CosDeg(180.0 * phase) * strength;
  phase += 0.15f;
  SetDrawOrigin(TruncInt(signX * amplitude), TruncInt(signY * amplitude));
  if (phase > 3.14159265f) {
    removed = 1;
    SetDrawOrigin(0, 0);
  }
  return 0;
}

int TScreenShake::Update() { return Step(); }
