#pragma once
// The "Paralize" overlay on a paralysed unit, until its freeze ends or it is destroyed.
#include <memory>

#include "battle/effects/effect.h"
#include "platform/image.h"

class TUnit;

class TParalyzeEffect : public TEffect {
 public:
  int Update() override;
  virtual int Init(TUnit* unit);

  std::shared_ptr<TUnit> unit;
  TImagePtr image;
  int x = 0, y = 0;  // the unit's drawn centre
  int frameMs = 100;
  int lastFrameTime = 0;
  int lastFrame = 4;
  int frame = 0;
  int start = 0;
  int duration = 0;  // the unit's freeze time when the overlay was made
};

// The overlay on the unit, appended to gEffects.
int SpawnParalyzeEffect(TUnit* unit);
