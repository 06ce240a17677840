#pragma once
// Shells in flight: a tank's smoky shell, or the paralysing gun's fading trail of circles.
#include <memory>

#include "battle/units/projectile.h"
#include "core/color_fade.h"
#include "platform/image.h"
#include "platform/list.h"

class TUnit;

class TBullet : public TProjectile {
 public:
  TBullet();
  virtual int Init(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade,
                   TUnit* owner, int smoky);
  // Test, hit or move, animate, draw, bounds.
  virtual int Update();

  TImagePtr trailImage;
  TImagePtr glowImage;
  TImagePtr image;
  float trailStepX = 0.0f, trailStepY = 0.0f;
  int trailLength = 20;
  int trailCount = 0;
  int lastFrameTime = 0;  // system milliseconds
  int frameMs = 100;
  int frame = 0;
  int frames = 5;
  float scale = 1.0f;
  int smoky = 0;
  TListNode<TBullet>* listNode = nullptr;

 private:
  // Sparks in the shell's colour.
  void Burst() override;
  // Sparks and a puff of dust.
  void BurstOnGround() override;
  // A paralysing gun's shell freezes the unit, with sparks and the overlay.
  bool Paralyse(TUnit& unit) override;
  void DrawSmoky();
  void DrawTrail();
};
using TBulletPtr = std::shared_ptr<TBullet>;

extern TList<TBullet> gBullets;

// A shell of the unit, appended to gBullets.
int SpawnBullet(int x, int y, int vx, int vy, float trailScale, const TColorFadePtr& fade, TUnit* owner, int smoky);
