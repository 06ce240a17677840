#pragma once
// Rockets in flight: they speed up to a ceiling, trail smoke and burst where they stop.
#include <memory>

#include "battle/units/projectile.h"
#include "core/color_fade.h"
#include "platform/image.h"
#include "platform/list.h"

class TUnit;

class TRocket : public TProjectile {
 public:
  TRocket();
  // The trail scale is kept; the drawing does not use it.
  virtual int Init(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                   float speedFactor, float maxFactor, float acceleration);
  // Test, hit or move, smoke, draw, bounds.
  virtual int Update();

  TImagePtr image;
  TImagePtr flameImage;
  int lastSmokeTime = 0;
  float speedFactor = 0.0f;  // multiplies the velocity
  float maxFactor = 0.0f;
  float acceleration = 0.0f;
  TListNode<TRocket>* listNode = nullptr;

 private:
  // A small white explosion and red debris.
  void Burst() override;
  // The explosion and sparks in the rocket's colour.
  void BurstOnUnit() override;
};
using TRocketPtr = std::shared_ptr<TRocket>;

extern TList<TRocket> gRockets;

// A rocket of the unit, appended to gRockets.
int SpawnRocket(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                float speedFactor, float maxFactor, float acceleration);
