#pragma once
// What shells and rockets share: a shot of a unit that flies cell by cell. Only at a cell that
// may not be shot over does it hit a wall, a radar or a unit, or fly on; what a hit looks like
// is each kind's own.
#include <memory>

#include "core/color_fade.h"

class TUnit;

class TProjectile {
 public:
  virtual ~TProjectile() = default;

  float x = 100.0f, y = 100.0f;
  float vx = 2.0f, vy = 2.0f;
  int removed = 0;
  float trailScale = 0.0f;
  TColorFadePtr fade;
  std::shared_ptr<TUnit> owner;  // kept after the unit has left the field
  int damage = 0;
  int heading = 0;

 protected:
  // The shot leaves the shooter (its damage and facing) at (x, y) with its velocity and colour.
  void Launch(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* shooter);
  // A player's shot flies on through a time stop.
  bool FromPlayer() const;
  // At a cell of (x, y) that may not be shot over, the hit: true when the shot stops there.
  bool StopsAtCell();
  // A shot far off the battlefield is removed.
  void LeaveOffField();

  // The burst where the shot stops on a wall, or on a radar that a player's shot cannot harm.
  virtual void Burst() = 0;
  // Where it stops on a cell that no unit holds.
  virtual void BurstOnGround() { Burst(); }
  // Where it hits a unit of the other side.
  virtual void BurstOnUnit() { Burst(); }
  // A paralysing shot freezes the unit it reaches instead: true when it did.
  virtual bool Paralyse(TUnit& unit) { return false; }

 private:
  // 0-based cell: 1 when the shot stops here.
  int HitCell(int c, int r);
};

// The tests between projectiles run on the positions of the previous frame: shell against
// shell, rocket against rocket, rocket against shell. Then every shell, then every rocket,
// tests its cell, moves and draws; one that stopped or left the field is taken out.
int UpdateProjectiles();
