#pragma once
// One animated spark of a blast ring; its animation follows the system clock.
#include "platform/image.h"

class TSpark {
 public:
  virtual ~TSpark() = default;
  // Steps the animation and draws at (x, y). Leaves its scale and rotation set.
  virtual int Draw(int x, int y);

  int angle = 0;          // direction of flight in degrees
  float divisor = 0.0f;   // milliseconds per pixel of flight
  int frame = 0;
  int lastFrameTime = 0;  // system milliseconds
  int frameMs = 0;
  int frameCount = 0;
  float drawScale = 0.0f;
  TImagePtr image;
};

// A spark at a random angle for a ring of the given slowness, drawn with the given strip.
TSpark MakeSpark(const TImagePtr& image, int slowness);
