#pragma once
// Air raids: a fighter, a bomber or a missile crossing the battlefield now and then. Scenery
// only: it does no damage; a missile shakes the screen as it leaves, as if it struck far away.
#include "battle/effects/effect.h"
#include "platform/image.h"

class TAircraft : public TEffect {
 public:
  TAircraft();
  int Update() override;
  // Kind 1 fighter, 2 bomber, 3 missile: speed, entry sound, entry point and heading.
  virtual int Init(int kind);
  virtual int Move();

  TImagePtr fighterImage, bomberImage, missileImage, flameImage;
  int kind = 0;
  float x = 0.0f, y = 0.0f;  // the plane's centre
  int heading = 0;           // degrees: 0 right, 90 down
  int startX = 0, startY = 0;
  float speed = 0.0f;  // pixels a frame
  int lastSmokeTime = 0;
};

// A raid of kind 1 (fighter), 2 (bomber) or 3 (missile), appended to gEffects.
int SpawnAircraft(int kind);
