#include "battle/units/projectile.h"

#include <cmath>

#include "battle/battle_flags.h"
#include "battle/effects/spawn.h"
#include "battle/units/bullet.h"
#include "battle/units/rocket.h"
#include "battle/units/unit.h"
#include "platform/mathdeg.h"

namespace {

// Two projectiles meet when they are less than 10 pixels apart on both axes and their
// owners are on different sides.
template <class A, class B>
bool Opposed(const A& a, const B& b) {
  return std::fabs(a.x - b.x) < 10 && std::fabs(a.y - b.y) < 10 && a.owner && b.owner &&
         a.owner->side != b.owner->side;
}

// The hit sparks in a rocket's colour, 24 pixels behind it along each axis of its motion.
void SparksBehind(const TRocket& rocket) {
  SpawnHitSparks(rocket.x - 24 * static_cast<float>(SignReal(rocket.vx)),
                 rocket.y - 24 * static_cast<float>(SignReal(rocket.vy)), rocket.fade);
}

// One projectile takes out every opposing one within reach.
void Collisions() {
  for (const TBulletPtr& a : gBullets)
    for (const TBulletPtr& b : gBullets)
      if (Opposed(*a, *b)) {
        SpawnHitSparks(b->x, b->y, b->fade);
        ListRemoveNode(a->listNode);
        ListRemoveNode(b->listNode);
      }
  for (const TRocketPtr& a : gRockets)
    for (const TRocketPtr& b : gRockets)
      if (Opposed(*a, *b)) {
        SpawnRocketBurst(b->x, b->y);
        SparksBehind(*b);
        ListRemoveNode(a->listNode);
        ListRemoveNode(b->listNode);
      }
  for (const TRocketPtr& rocket : gRockets)
    for (const TBulletPtr& shell : gBullets)
      if (Opposed(*rocket, *shell)) {
        // Meeting during a time stop, the pair just vanishes.
        if (gTimeStopActive == 0) {
          SpawnHitSparks(shell->x, shell->y, shell->fade);
          SpawnRocketBurst(rocket->x, rocket->y);
          SparksBehind(*rocket);
        }
        ListRemoveNode(rocket->listNode);
        ListRemoveNode(shell->listNode);
      }
}

}  // namespace

int UpdateProjectiles() {
  Collisions();
  for (const TBulletPtr& shell : gBullets) {
    shell->Update();
    if (shell->removed == 1) ListRemoveNode(shell->listNode);
  }
  for (const TRocketPtr& rocket : gRockets) {
    rocket->Update();
    if (rocket->removed == 1) ListRemoveNode(rocket->listNode);
  }
  return 0;
}
