#pragma once
// A damped oscillation of the drawing origin: 21 frames, whatever duration is asked for.
#include "battle/effects/effect.h"

class TScreenShake : public TEffect {
 public:
  int Update() override;
  // The duration is not used: every shake lasts 21 frames.
  virtual int Init(int strength, int duration);
  // One step: sets the origin, and puts it back to (0, 0) when the shake ends.
  virtual int Step();

  int strength = 5;  // amplitude in pixels
  float phase = 0.0f;
  int signX = 1, signY = 1;
};
