// The spawners: burst sizes by density, the smoke of blasts, rings' sparks, explosion
// placement, the nuke's parts and the air-raid kinds.
#include <cmath>
#include <functional>
#include <string>

#include "battle/effects/blast_ring.h"
#include "battle/effects/explosion.h"
#include "battle/effects/particle.h"
#include "battle/effects/screen_flash.h"
#include "battle/effects/screen_shake.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/fixture.h"

namespace {

struct TBurstCase {
  const char* name;
  // Holds one of the spawners that take just a point.
  std::function<int(int, int)> burst;
  float density;
  int count;
  // Whether the burst is made of the particles that go on flying in a time stop.
  bool free;
};

class Bursts : public EffectsTest, public ::testing::WithParamInterface<TBurstCase> {};

TEST_P(Bursts, MakeTheirCountTimesTheDensityTruncated) {
  const TBurstCase& c = GetParam();
  gEffectsDensity = c.density;
  c.burst(40, 50);
  const auto particles = All<TParticle>();
  EXPECT_EQ(static_cast<int>(particles.size()), c.count);
  // The count above includes the free particles, since they are particles too, so this second
  // count is what separates the two sorts.
  EXPECT_EQ(static_cast<int>(All<TFreeParticle>().size()), c.free ? c.count : 0);
  for (const auto& p : particles) {
    EXPECT_EQ(p->x, 40);
    EXPECT_EQ(p->y, 50);
    EXPECT_EQ(p->lastFrame, 10);
  }
}

// The full counts can be read off the cases: 20 red debris at 0.04 would be 0.8 and gives none, 70
// at 0.34 would be 23.8 and gives 23. A density of 0 gives an empty burst.
INSTANTIATE_TEST_SUITE_P(
    Spawn, Bursts,
    ::testing::Values(TBurstCase{"NukeDebrisHalf", SpawnNukeDebris, 0.5f, 150, false},
                      TBurstCase{"RedDebrisHalf", SpawnFreeRedDebris, 0.5f, 10, true},
                      TBurstCase{"RedDebrisTooThin", SpawnFreeRedDebris, 0.04f, 0, true},
                      TBurstCase{"DebrisFull", SpawnDebrisBurst, 1.0f, 70, false},
                      TBurstCase{"FreeDebrisThird", SpawnFreeDebrisBurst, 0.34f, 23, true},
                      TBurstCase{"BombDebrisQuarter", SpawnBombDebris, 0.25f, 25, false},
                      TBurstCase{"BloodNone", SpawnBloodBurst, 0.0f, 0, false},
                      TBurstCase{"BloodFull", SpawnBloodBurst, 1.0f, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, FireBurstsDrawTheirCountFromTheirRange) {
  // The size is drawn at random, so both bursts are repeated and each result is checked against
  // the bounds, 25 to 45 and 40 to 60, both ends included.
  for (int i = 0; i < 20; ++i) {
    SpawnFireBurst(0, 0);
    const size_t n = gEffects.Count();
    EXPECT_GE(n, 25u);
    EXPECT_LE(n, 45u);
    gEffects.Clear();
    SpawnFreeFireBurst(0, 0);
    EXPECT_GE(All<TFreeParticle>().size(), 40u);
    EXPECT_LE(All<TFreeParticle>().size(), 60u);
    gEffects.Clear();
  }
}

TEST_F(EffectsTest, ABlastAddsDarkSmokeOnlyForSmokeOne) {
  // The last argument picks the dark smoke: 1 adds it, 0 and 2 do not. The dust puff and the ring
  // come in each case.
  for (int smoke : {0, 1, 2}) {
    SpawnBlast(100, 200, 0.1f, 700, 30, 10, gColorFire, 1, 0, 1, 0, nullptr, smoke);
    const auto puffs = All<TSmoke>();
    ASSERT_EQ(puffs.size(), smoke == 1 ? 2u : 1u) << "smoke " << smoke;
    // The dark puff lies within 5 pixels of the point, whole pixels off; the dust puff on it.
    if (smoke == 1) {
      // The dark puff is added before the dust, so it is the first of the two.
      EXPECT_EQ(puffs[0]->fade, gColorSmoke);
      EXPECT_LE(std::abs(puffs[0]->x - 100), 5);
      EXPECT_LE(std::abs(puffs[0]->y - 200), 5);
      EXPECT_EQ(puffs[0]->x, std::trunc(puffs[0]->x));
      EXPECT_GE(puffs[0]->life, 2000);
      EXPECT_LE(puffs[0]->life, 2500);
    }
    EXPECT_EQ(puffs.back()->fade, gColorGroundDust);
    EXPECT_EQ(puffs.back()->x, 100);
    EXPECT_EQ(All<TBlastRing>().size(), 1u);
    gEffects.Clear();
  }
}

TEST_F(EffectsTest, ASparkBurstHasNoDustAndIgnoresTheDensity) {
  // At density 0 the spark burst still has its 30 sparks, while the blast keeps its ring and dust
  // but loses its sparks.
  gEffectsDensity = 0;
  SpawnSparkBurst(100, 200, 0.1f, 700, 30, 10, gColorFire, 1, 1, 1, 0, nullptr, 0);
  SpawnBlast(100, 200, 0.1f, 700, 30, 10, gColorFire, 1, 1, 1, 0, nullptr, 0);
  const auto rings = All<TBlastRing>();
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_NE(std::dynamic_pointer_cast<TSparkRing>(rings[0]), nullptr);
  EXPECT_EQ(rings[0]->sparks.size(), 30u);
  EXPECT_EQ(rings[1]->sparks.size(), 0u);
  // The one puff is the blast's dust.
  EXPECT_EQ(All<TSmoke>().size(), 1u);
  gEffectsDensity = 0.5f;
  // 31 sparks at half density would be 15.5, cut to 15; an odd count is used to show the direction
  // of rounding.
  SpawnBlast(100, 200, 0.1f, 700, 31, 10, gColorFire, 1, 1, 1, 0, nullptr, 0);
  EXPECT_EQ(All<TBlastRing>().back()->sparks.size(), 15u);
}

TEST_F(EffectsTest, ExplosionsStartAtTheTruncatedPoint) {
  SpawnExplosion(10.9f, -3.7f, 4, 3, 0, gColorWhite, 2);
  SpawnFreeExplosion(10.9f, -3.7f, 4, 3, 0, gColorWhite, 1);
  const auto explosions = All<TExplosion>();
  ASSERT_EQ(explosions.size(), 2u);
  for (const auto& e : explosions) {
    // Truncation goes towards zero, so -3.7 becomes -3, where rounding down would give -4.
    EXPECT_EQ(e->x, 10);
    EXPECT_EQ(e->y, -3);
  }
  // With otherwise like arguments the ordinary explosion takes 60 ms a frame and the free one 70.
  EXPECT_EQ(explosions[0]->frameMs, 60);
  EXPECT_EQ(explosions[1]->frameMs, 70);
}

TEST_F(EffectsTest, TheNukeBlastMakesDebrisARingAShakeAndAFlash) {
  SpawnNukeBlast(400.7f, 300.2f, 0.2f, 2000);
  EXPECT_EQ(All<TParticle>().size(), 300u);
  const auto rings = All<TBlastRing>();
  ASSERT_EQ(rings.size(), 1u);
  // The ring has its own life of 5000; the 2000 passed in goes to the flash, checked below.
  EXPECT_EQ(rings[0]->life, 5000);
  EXPECT_EQ(rings[0]->slowness, 4);
  EXPECT_EQ(rings[0]->ringOn, 1);
  const auto shakes = All<TScreenShake>();
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_EQ(shakes[0]->strength, 8);
  const auto flashes = All<TScreenFlash>();
  ASSERT_EQ(flashes.size(), 1u);
  // The 400.7 given is cut to a whole pixel.
  EXPECT_EQ(flashes[0]->x, 400);
  EXPECT_EQ(flashes[0]->life, 2000);
}

TEST_F(EffectsTest, AirRaidKindsFollowACycleAfterTheFirstTwo) {
  // Zero stands for no raid flown yet, as the kinds run from 1 to 3.
  gLastAirRaidKind = gPrevAirRaidKind = 0;
  // Records a raid as flown. The picker leaves this history alone, so it can be asked repeatedly
  // without changing the outcome.
  auto fly = [](int kind) {
    gPrevAirRaidKind = gLastAirRaidKind;
    gLastAirRaidKind = kind;
  };
  const int first = PickAirRaidKind();
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3);
  fly(2);
  // With one raid flown the choice is still random but must avoid that kind; twenty tries make a
  // repeat likely to show.
  for (int i = 0; i < 20; ++i) EXPECT_NE(PickAirRaidKind(), 2);
  fly(3);
  // With two raids flown, the pick is the kind that neither of them was: after 2 and 3 comes 1,
  // after 3 and 1 comes 2, after 1 and 2 comes 3, and so round again.
  for (int expected : {1, 2, 3, 1, 2, 3}) {
    const int kind = PickAirRaidKind();
    EXPECT_EQ(kind, expected);
    fly(kind);
  }
}

}  // namespace
