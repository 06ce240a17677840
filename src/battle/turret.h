#pragma once
// A neutral gun: a unit of side 2 placed by the level file that fires at random.
#include "battle/unit.h"

class TTurret : public TUnit {
 public:
  // The gun's update, firing and drawing come later; a gun placed now just stands.
  int Update() override { return 0; }
  // name "Turret" with kind 0 (paralysing) or "rocketTurret" with kind 1 (rockets).
  virtual int Setup(const Text& name, int kind);

  float turnRate = 0.0f;
  float sweepDirection = 0.0f;
  float flashAlpha = 0.0f;
  TImagePtr muzzleGlowImage;
};
