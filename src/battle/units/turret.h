#pragma once
// A neutral gun: a unit of side 2 placed by the level file. Its barrel sweeps back and forth
// at random and it fires at random along it, so it endangers both sides; shells of both
// sides destroy it. Kind 0 fires paralysing shells, kind 1 pairs of rockets.
#include "battle/units/unit.h"

class TTurret : public TUnit {
 public:
  int Hit(int damage) override;
  int Fire() override;
  int Update() override;
  int SetPosition(int x, int y) override;
  int Draw() override;
  int DrawOverlay() override;
  // name "Turret" with kind 0 (paralysing) or "rocketTurret" with kind 1 (rockets).
  virtual int Setup(const Text& name, int kind);

  float turnRate = 0.0f;        // degrees a frame of the sweep
  float sweepDirection = 0.0f;  // 1 while the barrel turns clockwise
  float flashAlpha = 0.0f;      // the paralysing gun's muzzle glow
  TImagePtr muzzleGlowImage;
};
