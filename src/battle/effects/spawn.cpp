#include "battle/effects/spawn.h"

#include <memory>

#include "battle/effects/blast_ring.h"
#include "battle/effects/decal.h"
#include "battle/effects/effect.h"
#include "battle/effects/explosion.h"
#include "battle/effects/muzzle_flash.h"
#include "battle/effects/particle.h"
#include "battle/effects/screen_flash.h"
#include "battle/effects/screen_shake.h"
#include "battle/effects/smoke.h"
#include "core/color_presets.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int SpawnMuzzleFlash(TBody* unit, int life, const TColorFadePtr& fade, int handleX, int handleY, float scale) {
  auto flash = std::make_shared<TMuzzleFlash>();
  flash->Init(unit, life, fade, handleX, handleY, scale);
  return AddEffect(flash);
}

int SpawnScreenShake(int strength, int duration) {
  auto shake = std::make_shared<TScreenShake>();
  shake->Init(strength, duration);
  return AddEffect(shake);
}

int SpawnExplosion(float x, float y, int maxPuffs, float size, float speed, const TColorFadePtr& fade, int style) {
  auto explosion = std::make_shared<TExplosion>();
  explosion->Init(TruncInt(x), TruncInt(y), maxPuffs, size, speed, fade, style);
  return AddEffect(explosion);
}

int SpawnFreeExplosion(float x, float y, int maxPuffs, float size, float speed, const TColorFadePtr& fade,
                       int style) {
  auto explosion = std::make_shared<TFreeExplosion>();
  explosion->Init(TruncInt(x), TruncInt(y), maxPuffs, size, speed, fade, style);
  return AddEffect(explosion);
}

int SpawnNamedDecal(int x, int y, const Text& name, int life, int rotation, float scale) {
  auto decal = std::make_shared<TDecal>();
  decal->InitNamed(x, y, name, life, rotation, scale);
  decal->listNode = ListAppend(gDecals, decal);
  return 0;
}

namespace {

// One row of the burst table. A range whose ends are equal draws no random number.
struct TBurst {
  bool free;  // TFreeParticle: never freezes
  int countLow, countHigh;
  const char16_t* image;
  int frameMs;
  float scaleLow, scaleHigh;
  float speedLow, speedHigh;
  float growth, decay;
  int lifeLow, lifeHigh;
  TColorFadePtr* fade;
};

const TBurst kFireBurst{false, 25, 45, u"Particle32", 30, 0.5f, 0.7f, 2, 5, 0.01f, 0.0014f, 800, 2500,
                        &gColorGroundParticle};
const TBurst kFreeFireBurst{true, 40, 60, u"Particle32", 30, 0.5f, 0.7f, 3, 5, 0.01f, 0.0014f, 1500, 2500,
                            &gColorGroundParticle};
const TBurst kDebrisBurst{false, 70, 70, u"Oskolok", 40, 0.6f, 1.0f, 1, 3, 0.01f, 0.0005f, 500, 2900, &gColorDebris};
const TBurst kFreeDebrisBurst{true, 70, 70, u"Oskolok", 40, 0.6f, 1.0f, 1, 3, 0.01f, 0.0005f, 500, 2900,
                              &gColorDebris};
const TBurst kBombDebris{false, 100, 100, u"Oskolok", 50, 0.3f, 0.3f, 1, 3.5f, 0.03f, 0.0006f, 300, 2000,
                         &gColorBombDebris};
const TBurst kNukeDebris{false, 300, 300, u"Oskolok", 10, 0.5f, 0.5f, 3.5f, 6, 0.02f, 0.0004f, 1000, 7000,
                         &gColorNukeDebris};
const TBurst kFreeRedDebris{true, 20, 20, u"Oskolok", 50, 0.5f, 0.5f, 0.5f, 2, 0.01f, 0.0006f, 300, 800,
                            &gColorBlood};
const TBurst kBloodBurst{false, 40, 40, u"Oskolok", 50, 0.5f, 0.5f, 1, 3.5f, 0.01f, 0.0006f, 500, 1500,
                         &gColorBlood};

float Draw(float low, float high) { return low == high ? low : static_cast<float>(RandomReal(low, high)); }
int Draw(int low, int high) { return low == high ? low : RandomInt(low, high); }

int Burst(const TBurst& burst, int x, int y) {
  const int count = TruncInt(Draw(burst.countLow, burst.countHigh) * gEffectsDensity);
  if (count <= 0) return 0;
  // One look-up for the whole burst.
  TImagePtr strip = gResourceCache->GetImage(burst.image);
  if (strip) CenterImageAnchor(strip);
  for (int i = 0; i < count; ++i) {
    const float scale = Draw(burst.scaleLow, burst.scaleHigh);
    const float angle = static_cast<float>(RandomInt(0, 360));
    const float speed = Draw(burst.speedLow, burst.speedHigh);
    const int life = Draw(burst.lifeLow, burst.lifeHigh);
    auto particle = burst.free ? std::make_shared<TFreeParticle>() : std::make_shared<TParticle>();
    particle->Init(strip, burst.frameMs, static_cast<float>(x), static_cast<float>(y), scale, angle, speed,
                   burst.growth, burst.decay, life, *burst.fade, 10);
    AddEffect(particle);
  }
  return 0;
}

// The smoke and the ring that blasts and spark bursts share.
template <class TRingKind>
int Ring(float x, float y, float scale, int life, int sparkCount, float slowness, const TColorFadePtr& fade,
         int ringOn, int hasSparks, int flashOn, int follow, TBody* target, int smoke, bool dust) {
  if (smoke == 1) {
    const int dx = RandomInt(-5, 5);
    const int dy = RandomInt(-5, 5);
    const int smokeLife = RandomInt(2000, 2500);
    AddSmoke(x + static_cast<float>(dx), y + static_cast<float>(dy), 0.15f, 0.03f, 0, 0, smokeLife, gColorSmoke, 1,
             1, 0);
  }
  if (dust) AddSmoke(x, y, 0.8f, 0.03f, 0, 0, 2500, gColorGroundDust, 1, 1, 0);
  auto ring = std::make_shared<TRingKind>();
  ring->Init(x, y, scale, life, sparkCount, TruncInt(slowness), fade, ringOn, hasSparks, flashOn, follow, target);
  return AddEffect(ring);
}

}  // namespace

int SpawnFireBurst(int x, int y) { return Burst(kFireBurst, x, y); }
int SpawnFreeFireBurst(int x, int y) { return Burst(kFreeFireBurst, x, y); }
int SpawnDebrisBurst(int x, int y) { return Burst(kDebrisBurst, x, y); }
int SpawnFreeDebrisBurst(int x, int y) { return Burst(kFreeDebrisBurst, x, y); }
int SpawnBombDebris(int x, int y) { return Burst(kBombDebris, x, y); }
int SpawnNukeDebris(int x, int y) { return Burst(kNukeDebris, x, y); }
int SpawnFreeRedDebris(int x, int y) { return Burst(kFreeRedDebris, x, y); }
int SpawnBloodBurst(int x, int y) { return Burst(kBloodBurst, x, y); }

int SpawnBlast(float x, float y, float scale, int life, int sparkCount, float slowness, const TColorFadePtr& fade,
               int ringOn, int hasSparks, int flashOn, int follow, TBody* target, int smoke) {
  return Ring<TBlastRing>(x, y, scale, life, sparkCount, slowness, fade, ringOn, hasSparks, flashOn, follow, target,
                          smoke, true);
}

int SpawnSparkBurst(float x, float y, float scale, int life, int sparkCount, float slowness,
                    const TColorFadePtr& fade, int ringOn, int hasSparks, int flashOn, int follow, TBody* target,
                    int smoke) {
  return Ring<TSparkRing>(x, y, scale, life, sparkCount, slowness, fade, ringOn, hasSparks, flashOn, follow, target,
                          smoke, false);
}

int SpawnNukeBlast(float x, float y, float scale, int life) {
  SpawnNukeDebris(TruncInt(x), TruncInt(y));
  SpawnBlast(x, y, 5.0f, 5000, 30, 4.0f, gColorFire, 1, 0, 0, 0, nullptr, 0);
  SpawnScreenShake(8, 1400);
  auto flash = std::make_shared<TScreenFlash>();
  flash->Init(x, y, scale, life);
  return AddEffect(flash);
}

int SpawnHitSparks(float x, float y, const TColorFadePtr& fade) {
  return SpawnSparkBurst(x, y, 0.12f, 300, 10, 10.0f, fade, 0, 1, 0, 0, nullptr, 0);
}

int SpawnRocketBurst(float x, float y) {
  SpawnFreeExplosion(x, y, 2, 0.5f, 0, gColorWhite, 0);
  return SpawnFreeRedDebris(TruncInt(x), TruncInt(y));
}
