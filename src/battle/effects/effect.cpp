#include "battle/effects/effect.h"

#include <cmath>

#include "battle/effects/blast_ring.h"
#include "battle/effects/bullet.h"
#include "battle/effects/rocket.h"
#include "battle/effects/spawn.h"
#include "battle/events/aircraft.h"
#include "battle/events/bomb.h"
#include "battle/events/bonus_bomber.h"
#include "battle/events/helicopter.h"
#include "battle/events/infantry.h"
#include "battle/events/supply_crate.h"
#include "battle/events/time_stop.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit.h"
#include "core/game_clock.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

TList<TEffect> gEffects;
TList<TGameObject> gDrops;
TList<TGameObject> gCarriers;

int gLastAirRaidTime = 0;
int gLastAirRaidKind = 0;
int gPrevAirRaidKind = 0;

int AddEffect(TEffectPtr effect) {
  TEffect* raw = effect.get();
  raw->listNode = ListAppend(gEffects, std::move(effect));
  return 0;
}

int RemoveEffect(TEffect& effect) {
  ListRemoveNode(effect.listNode);
  effect.listNode = nullptr;
  return 0;
}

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

void SmokePass() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != TEffectKind::Smoke) continue;
    effect->Update();
    if (effect->removed == 1) RemoveEffect(*effect);
    effect->updated = 1;
  }
}

// The tests between projectiles run on the positions of the previous frame; one projectile
// takes out every opposing one within reach.
void ProjectileCollisions() {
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

void ProjectilePass() {
  for (const TBulletPtr& shell : gBullets) {
    shell->Update();
    if (shell->removed == 1) ListRemoveNode(shell->listNode);
  }
  for (const TRocketPtr& rocket : gRockets) {
    rocket->Update();
    if (rocket->removed == 1) ListRemoveNode(rocket->listNode);
  }
}

// Every effect but the screen flashes and the aircraft, which have passes of their own;
// a puff the smoke pass stepped is skipped once.
void GeneralPass() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind == TEffectKind::ScreenFlash || effect->kind == TEffectKind::Aircraft) continue;
    if (effect->updated == 1) {
      effect->updated = 0;
      continue;
    }
    effect->Update();
    if (effect->removed == 1) {
      effect->Release();
      RemoveEffect(*effect);
    }
  }
}

// The pass of one kind that the general pass leaves alone.
void KindPass(TEffectKind kind) {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != kind) continue;
    effect->Update();
    if (effect->removed == 1) RemoveEffect(*effect);
  }
}

// Each blast ring kills the man nearest to its point when he is within 40 pixels. Two rings at
// one point take the same man: one already dead is left as he is (he bleeds only once), and
// the ring takes nobody else this frame.
void BlastInfantry() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != TEffectKind::BlastRing) continue;
    const auto& ring = static_cast<const TBlastRing&>(*effect);
    TMan* nearest = nullptr;
    float best = 9999;
    for (const auto& man : gInfantry) {
      const float d = PointDistance(ring.x, ring.y, static_cast<float>(man->x + man->offsetX),
                                    static_cast<float>(man->y + man->offsetY));
      if (d < best) {
        best = d;
        nearest = man.get();
      }
    }
    if (!nearest || best >= 40 || nearest->dead == 1) continue;
    nearest->dead = 1;
    if (gTimeStopActive == 0) SpawnBloodBurst(nearest->x + nearest->offsetX, nearest->y + nearest->offsetY);
  }
}

void AirRaid() {
  if (gTimeStopActive != 0) return;
  // The chance is drawn every frame outside a time stop.
  if (RandomInt(1, 5) == 1 && GameMillisecs() > gLastAirRaidTime + gAirRaidInterval) SpawnAircraft(PickAirRaidKind());
}

}  // namespace

int UpdateEffects() {
  SmokePass();
  ProjectileCollisions();
  ProjectilePass();
  GeneralPass();
  KindPass(TEffectKind::Aircraft);
  BlastInfantry();
  UpdateBombs();
  UpdateSupplyCrates();
  UpdateBonusBombers();
  UpdateHelicopters();
  KindPass(TEffectKind::ScreenFlash);
  AirRaid();
  UpdateSpeechBubbles();
  gTimeStop->Update();
  return 0;
}
