#pragma once
// An additive halo that follows a unit or stands at a fixed point.
#include "shell/color_fade.h"

class TUnit;

class TGlow {
 public:
  virtual ~TGlow() = default;
  // The owner keeps the glow, so the unit outlives it.
  virtual int Attach(TUnit* unit, const TColorFadePtr& fade, float scale);
  virtual int Place(int x, int y, const TColorFadePtr& fade, float scale);
  virtual int Draw(float alpha);

  TUnit* unit = nullptr;
  TColorFadePtr fade;
  float scale = 1.0f;
  int x = 0, y = 0;
  int fixed = 0;
};
