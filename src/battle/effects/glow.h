#pragma once
// An additive "Shadow" halo that follows a unit or stands at a fixed point. Its owner (a unit,
// a gun, a radar cell, a mine) keeps it and draws it.
#include "core/color_fade.h"
#include "platform/image.h"

class TBody;

class TGlow {
 public:
  TGlow();
  virtual ~TGlow() = default;
  // Follows the unit; the unit owns the glow, so it outlives it.
  virtual int Attach(TBody* unit, const TColorFadePtr& fade, float scale);
  virtual int Place(int x, int y, const TColorFadePtr& fade, float scale);
  virtual int Draw(float alpha);

  TImagePtr image;
  float x = 0.0f, y = 0.0f;
  TBody* unit = nullptr;
  TColorFadePtr fade;
  int fixed = 0;
  float scale = 1.0f;
};
