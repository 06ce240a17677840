#include "battle/units/projectile.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_flags.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/bullet.h"
#include "battle/units/player_tank.h"
#include "battle/units/rocket.h"
#include "battle/units/unit.h"
#include "core/game_clock.h"
#include "platform/mathdeg.h"

namespace {

// A hit that takes the unit's points to 0 or below credits the owner by the unit's kind
// (1, 2, 3: 15, 10, 20 points) before the unit takes it.
void CreditKill(TUnit& owner, const TUnit& unit, int damage) {
  if (unit.hp <= 0 || unit.hp - damage > 0) return;
  static constexpr int kPoints[3] = {15, 10, 20};
  if (unit.kind < 1 || unit.kind > 3) return;
  ++owner.kills[static_cast<size_t>(unit.kind - 1)];
  owner.score += kPoints[unit.kind - 1];
}

// Two projectiles meet when they are less than 10 pixels apart on both axes and their
// owners are on different sides.
bool Opposed(const TProjectile& a, const TProjectile& b) {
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

void TProjectile::Launch(float px, float py, float dx, float dy, float size, const TColorFadePtr& colour,
                         TUnit* shooter) {
  if (shooter) {
    owner = shooter->SharedUnit();
    heading = TruncInt(shooter->facing);
    damage = shooter->shellDamage;
  }
  x = px;
  y = py;
  vx = dx;
  vy = dy;
  fade = colour;
  trailScale = size;
}

bool TProjectile::FromPlayer() const {
  const TUnit* unit = owner.get();
  return unit && ((gPlayer1 && unit == gPlayer1.get()) || (gPlayer2 && unit == gPlayer2.get()));
}

bool TProjectile::StopsAtCell() {
  const int c = TruncInt(x / 48);
  const int r = TruncInt(y / 48);
  if (gMap && gMap->CanShootOverAt(c + 1, r + 1) != 0) return false;
  if (gMap && HitCell(c, r) != 1) return false;
  removed = 1;
  return true;
}

void TProjectile::LeaveOffField() {
  if (x > 1224 || y > 900 || y < -100 || x < -100) removed = 1;
}

int TProjectile::HitCell(int c, int r) {
  removed = 1;
  TMap& map = *gMap;
  // A player's shot never damages a radar: it only bursts on it.
  const int rc = std::clamp(c, 0, std::max(0, map.columns - 1));
  const int rr = std::clamp(r, 0, std::max(0, map.rows - 1));
  const TTile* border = map.TileAt(rc, rr);
  if (border && border->kind == gKindRadar && owner && owner->side == gSidePlayer) {
    Burst();
    return 1;
  }
  if (map.HitCell(c, r, damage) != 1) return 1;
  const TTile* tile = map.TileAt(c, r);
  const std::shared_ptr<TUnit> unit = tile ? tile->occupant : nullptr;
  if (!unit) {
    BurstOnGround();
    return 1;
  }
  const bool near = PointDistance(unit->x - 24, unit->y - 24, x, y) < 24;
  const bool opposed = owner && unit != owner && unit->side != owner->side && unit->shield == 0;
  if (near && opposed && owner->paralyser == 0) {
    BurstOnUnit();
    CreditKill(*owner, *unit, damage);
    if (unit->hp > 0) unit->Hit(damage);
    return 1;
  }
  if (near && opposed && Paralyse(*unit)) return 1;
  // Far, the shooter itself, its own side or shielded: the shot flies over.
  removed = 0;
  return 0;
}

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
