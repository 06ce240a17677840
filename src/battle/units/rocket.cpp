/*
 * Flies and draws rockets, using the cell tests and launch data of TProjectile. SpawnRocket builds
 * one and appends it to gRockets; from then on UpdateProjectiles calls Update once a pass and
 * takes the rocket out when its removed flag is set.
 */
#include "battle/units/rocket.h"

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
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
  // Launch copies the shooter's facing and damage, so the rocket keeps both even if the shooter
  // turns afterwards.
  Launch(px, py, dx, dy, size, colour, shooter);
  return 0;
}

void TRocket::Burst() { SpawnRocketBurst(x, y); }

void TRocket::BurstOnUnit() {
  SpawnFreeExplosion(x, y, 2, 0.5f, 0, gColorWhite, 0);
  SpawnHitSparks(x, y, fade);
}

int TRocket::Update() {
  const bool player = FromPlayer();
  const bool frozen = gTimeStopActive != 0 && !player;
  if (!frozen) {
    // The cell is tested before the move, and a rocket that stops is not drawn again in this pass.
    if (StopsAtCell()) return 0;
    x += vx * speedFactor;
    y += vy * speedFactor;
    // The gain is per update, not per millisecond. From 0.1 with a gain of 0.03, a ceiling of 1.2
    // is reached after 37 updates.
    speedFactor += acceleration;
    if (speedFactor > maxFactor) speedFactor = maxFactor;
  }
  const int now = GameMillisecs();
  if ((player || gTimeStopActive == 0) && lastSmokeTime + 20 < now) {
    const float sinH = static_cast<float>(SinDeg(heading));
    const float cosH = static_cast<float>(CosDeg(heading));
    // The puff starts behind the tail: at heading 0, which points up, it appears at (x, y + 10)
    // and drifts down.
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
  LeaveOffField();
  return 0;
}

int SpawnRocket(float x, float y, float vx, float vy, float trailScale, const TColorFadePtr& fade, TUnit* owner,
                float speedFactor, float maxFactor, float acceleration) {
  auto rocket = std::make_shared<TRocket>();
  rocket->Init(x, y, vx, vy, trailScale, fade, owner, speedFactor, maxFactor, acceleration);
  // UpdateProjectiles removes a rocket through this node, so it must be stored when the rocket is
  // appended.
  rocket->listNode = ListAppend(gRockets, rocket);
  return 0;
}
