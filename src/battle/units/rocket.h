#pragma once
// Rockets in flight: they speed up to a ceiling, trail smoke and burst where they stop.
#include <memory>

#include "core/color_fade.h"
#include "platform/image.h"
#include "platform/list.h"

class TUnit;

class TRocket {
 public:
  TRocket();
  virtual ~TRocket() = default;
  virtual int Init(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                   float speedFactor, float maxFactor, float acceleration);
  // Test, hit or move, smoke, draw, bounds.
  virtual int Update();

  TImagePtr image;
  TImagePtr flameImage;
  int lastSmokeTime = 0;
  float x = 100.0f, y = 100.0f;
  float vx = 2.0f, vy = 2.0f;
  int removed = 0;
  float trailScale = 0.0f;  // kept; the drawing does not use it
  TColorFadePtr fade;
  std::shared_ptr<TUnit> owner;
  int damage = 0;
  int heading = 0;
  float speedFactor = 0.0f;  // multiplies the velocity
  float maxFactor = 0.0f;
  float acceleration = 0.0f;
  TListNode<TRocket>* listNode = nullptr;

 private:
  // At a cell that may not be shot over: 1 when the rocket stops here.
  int HitCell(int c, int r);
};
using TRocketPtr = std::shared_ptr<TRocket>;

extern TList<TRocket> gRockets;

// A rocket of the unit, appended to gRockets.
int SpawnRocket(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                float speedFactor, float maxFactor, float acceleration);
