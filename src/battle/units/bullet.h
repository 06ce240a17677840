#pragma once
// Shells in flight: a tank's smoky shell, or the paralysing gun's fading trail of circles.
// A shell works cell by cell: only at a cell that may not be shot over does it hit a wall,
// a radar or a unit, or fly on.
#include <memory>

#include "core/color_fade.h"
#include "platform/image.h"
#include "platform/list.h"

class TUnit;

class TBullet {
 public:
  TBullet();
  virtual ~TBullet() = default;
  virtual int Init(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade,
                   TUnit* owner, int smoky);
  // Test, hit or move, animate, draw, bounds.
  virtual int Update();

  TImagePtr trailImage;
  TImagePtr glowImage;
  TImagePtr image;
  float x = 100.0f, y = 100.0f;
  float vx = 2.0f, vy = 2.0f;
  float trailStepX = 0.0f, trailStepY = 0.0f;
  int trailLength = 20;
  int removed = 0;
  float trailScale = 0.0f;
  TColorFadePtr fade;
  std::shared_ptr<TUnit> owner;  // kept after the unit has left the field
  int trailCount = 0;
  int damage = 0;
  int lastFrameTime = 0;  // system milliseconds
  int frameMs = 100;
  int frame = 0;
  int frames = 5;
  int heading = 0;
  float scale = 1.0f;
  int smoky = 0;
  TListNode<TBullet>* listNode = nullptr;

 private:
  // At a cell that may not be shot over: 1 when the shell stops here.
  int HitCell(int c, int r);
  void DrawSmoky();
  void DrawTrail();
};
using TBulletPtr = std::shared_ptr<TBullet>;

extern TList<TBullet> gBullets;

// Whether the projectile's owner is one of the player tanks (their shots ignore a time stop).
bool IsPlayerShot(const TUnit* owner);
// A hit that takes the unit's points to 0 or below credits the owner by the unit's kind
// (1, 2, 3: 15, 10, 20 points) before the unit takes it.
void CreditKill(TUnit& owner, const TUnit& unit, int damage);

// A shell of the unit, appended to gBullets.
int SpawnBullet(int x, int y, int vx, int vy, float trailScale, const TColorFadePtr& fade, TUnit* owner, int smoky);
