// Firing and damage of every unit: shells and rockets by weapon kind, damage stages and the
// destruction at zero hit points.
#include <array>

#include "battle/battle_flags.h"
#include "battle/effects/spawn.h"
#include "battle/units/bullet.h"
#include "battle/units/rocket.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/sound.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

namespace {

// Where shots leave a unit at rest facing one of the four directions: on the edge of its
// cell, `across` pixels along that edge from the unit's position (its lower-right corner).
struct TMuzzle {
  int facing;
  float edgeX, edgeY;      // offset of the edge from the position
  float acrossX, acrossY;  // unit step along the edge
  float dirX, dirY;        // direction of flight
};

constexpr std::array<TMuzzle, 4> kMuzzles = {{
    {0, 0.0f, -48.0f, 1.0f, 0.0f, 0.0f, -1.0f},
    {90, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {180, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    {270, -48.0f, 0.0f, 0.0f, 1.0f, -1.0f, 0.0f},
}};

const TMuzzle* MuzzleFor(float facing) {
  for (const TMuzzle& m : kMuzzles)
    if (facing == static_cast<float>(m.facing)) return &m;
  return nullptr;
}

constexpr float kShellSpeed = 10.0f;
constexpr float kRocketSpeed = 6.0f;

}  // namespace

int TUnit::Fire() {
  if (frozen != 0) return 0;
  const int now = GameMillisecs();
  if (!(now - lastShotTime > reloadMs)) return 0;
  if (facing != static_cast<float>(wantedFacing % 360)) return 0;  // never in the middle of a turn
  const TMuzzle* muzzle = MuzzleFor(facing);
  if (!muzzle) return 0;
  auto at = [&](float across, float& px, float& py) {
    px = x + muzzle->edgeX + across * muzzle->acrossX;
    py = y + muzzle->edgeY + across * muzzle->acrossY;
  };

  flash = 0.4f;

  if (weapon == 3 && now - lastRocketTime > 3 * reloadMs) {
    lastRocketTime = now;
    if (soundsOn != 0) PlaySfx(u"Rocket_snd", 0.0f);
    for (float across : {-15.0f, -35.0f}) {
      float px = 0.0f, py = 0.0f;
      at(across, px, py);
      SpawnRocket(px, py, muzzle->dirX * kRocketSpeed, muzzle->dirY * kRocketSpeed, 0.19f, shellColor, this, 0.6f,
                  1.4f, 0.02f);
    }
  }

  lastShotTime = now;
  if (soundsOn != 0) PlaySfx(u"Shoot1", 0.0f);
  SpawnMuzzleFlash(this, 500, gColorMuzzleFlash, 24, 34, 1.0f);
  const int vx = TruncInt(muzzle->dirX * kShellSpeed);
  const int vy = TruncInt(muzzle->dirY * kShellSpeed);
  auto shell = [&](float across, float trailScale) {
    float px = 0.0f, py = 0.0f;
    at(across, px, py);
    SpawnBullet(TruncInt(px), TruncInt(py), vx, vy, trailScale, shellColor, this, 1);
  };
  if (weapon == 1) {
    shell(-20.0f, 0.16f);
    shell(-30.0f, 0.16f);
  } else {
    shell(-24.0f, weapon == 2 ? 0.19f : 0.16f);
  }
  return 0;
}

int TUnit::Hit(int damage) {
  // A unit already destroyed (a crushed tank hit again by its own update, a second shell in
  // the same frame) is not destroyed a second time.
  if (hp <= 0) return 0;
  hp -= damage;

  // Damage stages by maximum hit points: stage k shows from maxHp - 10k down, the lowest wins.
  if (maxHp == 20 || maxHp == 30 || maxHp == 40 || maxHp == 50) {
    const int stages = maxHp / 10 - 1;
    for (int k = 1; k <= stages; ++k)
      if (hp <= maxHp - 10 * k && damageImages[k - 1]) image = damageImages[k - 1];
  }
  if (hp > 0) return 0;
  SpawnDestruction(4, 3.0f, 4, 0.0f);
  return 1;
}

void TUnit::SpawnDestruction(int firstPuffs, float firstSize, int secondPuffs, float volumeOffset) {
  const float cx = x - 24.0f;
  const float cy = y - 24.0f;
  // During a time stop the free kinds play on while everything else stands still.
  const bool stopped = gTimeStopActive != 0;
  if (stopped) {
    SpawnFreeDebrisBurst(TruncInt(cx), TruncInt(cy));
  } else {
    SpawnDebrisBurst(TruncInt(cx), TruncInt(cy));
  }
  auto ring = stopped ? SpawnSparkBurst : SpawnBlast;
  ring(cx, cy, 0.1f, 700, 30, 10.0f, gColorFire, 1, 0, 1, 0, nullptr, 1);
  ring(cx, cy, 0.02f, 1100, 50, 7.0f, gColorFire, 0, 1, 1, 0, nullptr, 1);
  auto explosion = stopped ? SpawnFreeExplosion : SpawnExplosion;
  explosion(cx, cy, firstPuffs, firstSize, 0.0f, gColorWhite, 2);
  explosion(cx, cy, secondPuffs, 3.0f, 0.0f, gColorWhite, 1);
  SpawnScreenShake(7, 500);
  PlaySfx(u"Explode2", volumeOffset);

  const Text crater = RandomInt(0, 1) == 0 ? Text(u"voronka") : Text(u"voronka2");
  const int rotation = RandomInt(0, 43);
  // No density, no crater: 180 s divided by nothing would be forever.
  const int life = gEffectsDensity > 0.0f ? TruncInt(180000.0 / gEffectsDensity) : 0;
  SpawnNamedDecal(TruncInt(cx), TruncInt(cy), crater, life, rotation, 1.0f);
}
