#include "battle/units/rocket.h"

#include <algorithm>

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/units/bullet.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

TList<TRocket> gRockets;

TRocket::TRocket() {
  image = gResourceCache->GetImage(u"rocket");
  if (image) CenterImageAnchor(image);
  flameImage = gResourceCache->GetImage(u"rocket_fire");
  if (flameImage) CenterImageAnchor(flameImage);
}

int TRocket::Init(float px, float py, float dx, float dy, float size, const TColorFadePtr& colour, TUnit* shooter,
                  float factor, float ceiling, float gain) {
  speedFactor = factor;
  maxFactor = ceiling;
  acceleration = gain;
  if (shooter) {
    owner = shooter->SharedUnit();
    damage = shooter->shellDamage;
    heading = TruncInt(shooter->facing);
  }
  x = px;
  y = py;
  vx = dx;
  vy = dy;
  fade = colour;
  trailScale = size;
  return 0;
}

int TRocket::HitCell(int c, int r) {
  removed = 1;
  TMap& map = *gMap;
  const int rc = std::clamp(c, 0, std::max(0, map.columns - 1));
  const int rr = std::clamp(r, 0, std::max(0, map.rows - 1));
  const TTile* border = map.TileAt(rc, rr);
  if (border && border->kind == gKindRadar && owner && owner->side == gSidePlayer) {
    SpawnRocketBurst(x, y);
    return 1;
  }
  if (map.HitCell(c, r, damage) != 1) return 1;
  const TTile* tile = map.TileAt(c, r);
  const std::shared_ptr<TUnit> unit = tile ? tile->occupant : nullptr;
  if (!unit) {
    SpawnRocketBurst(x, y);
    return 1;
  }
  const bool near = PointDistance(unit->x - 24, unit->y - 24, x, y) < 24;
  if (near && owner && unit != owner && unit->side != owner->side && owner->paralyser == 0 && unit->shield == 0) {
    SpawnFreeExplosion(x, y, 2, 0.5f, 0, gColorWhite, 0);
    SpawnHitSparks(x, y, fade);
    CreditKill(*owner, *unit, damage);
    if (unit->hp > 0) unit->Hit(damage);
    return 1;
  }
  removed = 0;
  return 0;
}

int TRocket::Update() {
  const int c = TruncInt(x / 48);
  const int r = TruncInt(y / 48);
  const bool player = IsPlayerShot(owner.get());
  const bool frozen = gTimeStopActive != 0 && !player;
  if (!frozen) {
    if (!gMap || gMap->CanShootOverAt(c + 1, r + 1) == 0) {
      if (!gMap || HitCell(c, r) == 1) {
        removed = 1;
        return 0;
      }
    }
    x += vx * speedFactor;
    y += vy * speedFactor;
    speedFactor += acceleration;
    if (speedFactor > maxFactor) speedFactor = maxFactor;
  }
  const int now = GameMillisecs();
  if ((player || gTimeStopActive == 0) && lastSmokeTime + 20 < now) {
    const float sinH = static_cast<float>(SinDeg(heading));
    const float cosH = static_cast<float>(CosDeg(heading));
    AddSmoke(x - 10 * sinH, y + 10 * cosH, 0.1f, 0.02f, -2 * sinH, 2 * cosH, 600, gColorRocketTrail, player ? 1 : 0,
             1, 0);
    lastSmokeTime = now;
  }
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawScale(0.3f, 0.3f);
  SetDrawRotation(static_cast<float>(heading));
  SetDrawAlpha(0.4f);
  DrawImageFrame(image, x + 10, y + 10, 0);
  gColorWhite->Apply();
  SetDrawAlpha(1);
  DrawImageFrame(image, x, y, 0);
  SetBlendMode(BlendAdditive);
  gColorWhite->Apply();
  DrawImageFrame(flameImage, x, y, 0);
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  SetDrawRotation(0);
  if (x > 1224 || y > 900 || y < -100 || x < -100) removed = 1;
  return 0;
}

int SpawnRocket(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                float speedFactor, float maxFactor, float acceleration) {
  auto rocket = std::make_shared<TRocket>();
  rocket->Init(x, y, vx, vy, trailScale, fade, owner, speedFactor, maxFactor, acceleration);
  rocket->listNode = ListAppend(gRockets, rocket);
  return 0;
}
