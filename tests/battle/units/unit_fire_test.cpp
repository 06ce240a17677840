/*
 * Exercises the Fire and Hit methods of TUnit: when a shot is allowed, which shells and rockets it
 * creates and where, and how damage changes the picture until the unit is destroyed. None of the
 * units joins gUnits, so time and turning advance only through the explicit Advance and Update
 * calls in a test. Results are read from the global lists gBullets, gRockets, gDecals and
 * gEffects, with Shells and Rockets copying shots into plain values for comparison. A test that
 * counts entries case by case must first empty the list it counts.
 */
#include <vector>

#include "battle/effects/explosion.h"
#include "battle/effects/particle.h"
#include "battle/fixture.h"
#include "platform/image.h"

namespace {

// The position is the lower right corner of the cell, so the unit's centre is (168, 264). Facing
// and wantedFacing are set to the same angle because a unit still turning holds its fire.
std::shared_ptr<TUnit> Tank(int weapon, int reloadMs, float facing) {
  auto unit = std::make_shared<TUnit>();
  unit->SetPosition(192, 288);
  unit->weapon = weapon;
  unit->reloadMs = reloadMs;
  unit->facing = facing;
  unit->wantedFacing = static_cast<int>(facing);
  unit->shellColor = gColorFire;
  unit->shellDamage = 10;
  return unit;
}

struct TShot {
  float x, y, vx, vy, trailScale;
};

std::vector<TShot> Shells() {
  std::vector<TShot> shots;
  for (const auto& b : gBullets) shots.push_back({b->x, b->y, b->vx, b->vy, b->trailScale});
  return shots;
}

// A rocket stores its velocity at full factor, so it is multiplied by speedFactor to get the
// pixels moved per frame: 6 * 0.6 = 3.6. The trail scale is left at 0 to match the expected rows;
// the test checks it on the rockets themselves.
std::vector<TShot> Rockets() {
  std::vector<TShot> shots;
  for (const auto& r : gRockets) shots.push_back({r->x, r->y, r->vx * r->speedFactor, r->vy * r->speedFactor, 0});
  return shots;
}

}  // namespace

using UnitFireTest = UnitsTest;

TEST_F(UnitFireTest, FiresOnlyOnceTheReloadTimeHasStrictlyPassed) {
  auto tank = Tank(0, 550, 0);
  tank->lastShotTime = Now();
  const int t = tank->lastShotTime;
  // Exactly 550 ms is still too early, since the elapsed time must exceed reloadMs; the shot comes
  // at 551 and that moment becomes the new lastShotTime.
  Advance(550);
  ASSERT_EQ(Now(), t + 550);
  tank->Fire();
  EXPECT_EQ(ListCount(gBullets), 0u);
  EXPECT_EQ(tank->flash, 0.0f);
  Advance(1);
  tank->Fire();
  EXPECT_EQ(ListCount(gBullets), 1u);
  EXPECT_EQ(tank->lastShotTime, t + 551);
  EXPECT_FLOAT_EQ(tank->flash, 0.4f);
}

// The facing test below fires the same kind of tank right after creating it, so here only the
// freeze can be holding the shot back.
TEST_F(UnitFireTest, FrozenUnitDoesNotFire) {
  auto tank = Tank(0, 550, 90);
  tank->frozen = 1;
  tank->Fire();
  EXPECT_EQ(ListCount(gBullets), 0u);
}

TEST_F(UnitFireTest, WaitsForTheFacingToReachTheWantedDirection) {
  auto tank = Tank(0, 550, 0);
  tank->turnStep = 15;
  tank->wantedFacing = 90;  // ordered right while the fire key is held
  int firstShotFrame = 0;
  // Fire runs before Update, as the expected frame number assumes. In frame 6 Fire still sees 75
  // degrees and Update then reaches 90, so frame 7 is the first that can shoot.
  for (int frame = 1; frame <= 10 && firstShotFrame == 0; ++frame) {
    Advance(25);
    tank->Fire();
    if (!ListEmpty(gBullets)) firstShotFrame = frame;
    tank->Update();  // turns 15 degrees
  }
  // Six frames of turning, then the shot in the frame after.
  EXPECT_EQ(firstShotFrame, 7);
  EXPECT_FLOAT_EQ(gBullets.First()->vx, 10.0f);
}

TEST_F(UnitFireTest, RocketTankAddsAPairToEveryThirdShot) {
  auto tank = Tank(3, 500, 0);
  std::vector<int> pairsPerShot;
  std::vector<int> shotTimes;
  size_t shells = 0;
  while (shotTimes.size() < 9) {
    Advance(25);
    const size_t rocketsBefore = ListCount(gRockets);
    tank->Fire();
    if (ListCount(gBullets) > shells) {
      shells = ListCount(gBullets);
      shotTimes.push_back(Now());
      pairsPerShot.push_back(static_cast<int>(ListCount(gRockets) - rocketsBefore) / 2);
    } else {
      EXPECT_EQ(ListCount(gRockets), rocketsBefore);
    }
  }
  // A shell in the first frame after each 500 ms: every 525 ms at 40 frames a second.
  for (size_t i = 1; i < shotTimes.size(); ++i) EXPECT_EQ(shotTimes[i] - shotTimes[i - 1], 525);
  // The pair comes with the first shot of each three, so a new tank's very first shot already
  // carries rockets.
  EXPECT_EQ(pairsPerShot, (std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST_F(UnitFireTest, ShellsAndRocketsLeaveTheCellEdgeForEveryFacingAndWeapon) {
  // The unit stands at (192, 288): its cell spans 144..192 and 240..288.
  struct Case {
    float facing;
    int weapon;
    std::vector<TShot> shells;
    std::vector<TShot> rockets;
  };
  // Sideways offsets are added to the centre and are not mirrored when the unit turns round: twin
  // shells lie at +4 and -6 (172 and 162 around 168) for both up and down, and rockets at +9 and
  // -11 (177 and 157). The order within a row matters, because shots are compared in list order.
  const std::vector<Case> cases = {
      {0, 0, {{168, 240, 0, -10, 0.16f}}, {}},
      {0, 1, {{172, 240, 0, -10, 0.16f}, {162, 240, 0, -10, 0.16f}}, {}},
      {0, 2, {{168, 240, 0, -10, 0.19f}}, {}},
      {0, 3, {{168, 240, 0, -10, 0.16f}}, {{177, 240, 0, -3.6f, 0}, {157, 240, 0, -3.6f, 0}}},
      {90, 0, {{192, 264, 10, 0, 0.16f}}, {}},
      {90, 1, {{192, 268, 10, 0, 0.16f}, {192, 258, 10, 0, 0.16f}}, {}},
      {90, 2, {{192, 264, 10, 0, 0.19f}}, {}},
      {90, 3, {{192, 264, 10, 0, 0.16f}}, {{192, 273, 3.6f, 0, 0}, {192, 253, 3.6f, 0, 0}}},
      {180, 0, {{168, 288, 0, 10, 0.16f}}, {}},
      {180, 1, {{172, 288, 0, 10, 0.16f}, {162, 288, 0, 10, 0.16f}}, {}},
      {180, 2, {{168, 288, 0, 10, 0.19f}}, {}},
      {180, 3, {{168, 288, 0, 10, 0.16f}}, {{177, 288, 0, 3.6f, 0}, {157, 288, 0, 3.6f, 0}}},
      {270, 0, {{144, 264, -10, 0, 0.16f}}, {}},
      {270, 1, {{144, 268, -10, 0, 0.16f}, {144, 258, -10, 0, 0.16f}}, {}},
      {270, 2, {{144, 264, -10, 0, 0.19f}}, {}},
      {270, 3, {{144, 264, -10, 0, 0.16f}}, {{144, 273, -3.6f, 0, 0}, {144, 253, -3.6f, 0, 0}}},
  };
  // A failed ASSERT leaves only this lambda, so a wrong count skips the element checks, which
  // would index past the end, and the remaining cases still run.
  auto same = [](const std::vector<TShot>& got, const std::vector<TShot>& want, const char* what, const Case& c) {
    ASSERT_EQ(got.size(), want.size()) << what << " facing " << c.facing << " weapon " << c.weapon;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i].x, want[i].x) << what << " " << i << " facing " << c.facing << " weapon " << c.weapon;
      EXPECT_FLOAT_EQ(got[i].y, want[i].y) << what << " " << i << " facing " << c.facing << " weapon " << c.weapon;
      EXPECT_NEAR(got[i].vx, want[i].vx, 1e-5) << what << " facing " << c.facing << " weapon " << c.weapon;
      EXPECT_NEAR(got[i].vy, want[i].vy, 1e-5) << what << " facing " << c.facing << " weapon " << c.weapon;
      EXPECT_FLOAT_EQ(got[i].trailScale, want[i].trailScale) << what << " facing " << c.facing;
    }
  };
  for (const Case& c : cases) {
    ListClear(gBullets);
    ListClear(gRockets);
    // A new tank for each case starts its reload and its rocket count afresh, so weapon 3 shows
    // its pair every time.
    auto tank = Tank(c.weapon, 550, c.facing);
    tank->Fire();
    same(Shells(), c.shells, "shell", c);
    same(Rockets(), c.rockets, "rocket", c);
    for (const auto& b : gBullets) {
      EXPECT_EQ(b->owner.get(), tank.get());
      EXPECT_EQ(b->smoky, 1);
      EXPECT_EQ(b->damage, 10);
    }
    for (const auto& r : gRockets) {
      EXPECT_FLOAT_EQ(r->speedFactor, 0.6f);
      EXPECT_FLOAT_EQ(r->maxFactor, 1.4f);
      EXPECT_FLOAT_EQ(r->acceleration, 0.02f);
      EXPECT_FLOAT_EQ(r->trailScale, 0.19f);
    }
  }
}

TEST_F(UnitFireTest, DamageStagesFollowTheMaximumHitPoints) {
  TImagePtr body = CreateBlankImage(48, 48, 1, 0);
  std::array<TImagePtr, 4> stages;
  for (auto& s : stages) s = CreateBlankImage(48, 48, 1, 0);
  struct Case {
    int maxHp;
    int damage;
    std::vector<int> stageAfterEachHit;  // 0: the undamaged body
  };
  // The stage depends on the maximum as well as on what is left: with 10 points remaining, a unit
  // of 20 shows stage 1, one of 30 stage 2, one of 40 stage 3 and one of 50 stage 4. A single
  // large hit may skip stages, as 50 - 45 = 5 goes straight to 4.
  const std::vector<Case> cases = {
      {20, 5, {0, 1, 1, 1}},           // "Tank1", "Tank3"
      {30, 5, {0, 1, 1, 2, 2, 2}},     // "Tank2", "medium", "rockettank"
      {40, 5, {0, 1, 1, 2, 2, 3, 3, 3}},  // "Tank4"
      {50, 10, {1, 2, 3, 4, 4}},       // "boss"
      {50, 45, {4}},
      {180, 100, {0, 0}},              // a gun's hit points change nothing here
  };
  for (const Case& c : cases) {
    auto unit = std::make_shared<TUnit>();
    unit->SetPosition(192, 288);
    unit->maxHp = unit->hp = c.maxHp;
    unit->image = unit->baseImage = body;
    unit->damageImages = stages;
    for (size_t i = 0; i < c.stageAfterEachHit.size(); ++i) {
      const int destroyed = unit->Hit(c.damage);
      const int stage = c.stageAfterEachHit[i];
      EXPECT_EQ(unit->image, stage == 0 ? body : stages[static_cast<size_t>(stage - 1)])
          << "maxHp " << c.maxHp << " hit " << i + 1;
      // Hit returns 1 only for the blow that destroys the unit. This comparison holds because each
      // row ends no later than that blow; a further hit would return 0 with hp still at or below
      // zero.
      EXPECT_EQ(destroyed, unit->hp <= 0 ? 1 : 0) << "maxHp " << c.maxHp << " hit " << i + 1;
    }
  }
}

TEST_F(UnitFireTest, DestructionLeavesOneCraterAndASecondHitDoesNothing) {
  auto unit = Tank(0, 550, 0);
  unit->maxHp = unit->hp = 20;
  EXPECT_EQ(unit->Hit(15), 0);
  EXPECT_TRUE(ListEmpty(gDecals));
  EXPECT_EQ(unit->Hit(15), 1);
  ASSERT_EQ(ListCount(gDecals), 1u);
  const size_t effects = ListCount(gEffects);
  EXPECT_GT(effects, 0u);
  // A crushed tank's own update hits it again with 0; a second shell in the frame too.
  EXPECT_EQ(unit->Hit(0), 0);
  EXPECT_EQ(unit->Hit(10), 0);
  EXPECT_EQ(ListCount(gDecals), 1u);
  EXPECT_EQ(ListCount(gEffects), effects);
  const auto crater = gDecals.First();
  // The crater is centred on the cell, 24 pixels up and left of the unit's position (192, 288).
  EXPECT_EQ(crater->x, 168);
  EXPECT_EQ(crater->y, 264);
  EXPECT_GE(crater->rotation, 0);
  EXPECT_LE(crater->rotation, 43);
}

TEST_F(UnitFireTest, CraterLifeFollowsTheEffectsDensityAndIsZeroWithoutIt) {
  struct Case {
    float density;
    int life;
  };
  // Life is 180000 divided by the density, so 0.5 doubles it. Zero density gives life 0 instead of
  // a division by zero, yet the decal is still added.
  const Case cases[] = {{1.0f, 180000}, {0.5f, 360000}, {0.0f, 0}};
  for (const Case& c : cases) {
    ListClear(gDecals);
    gEffectsDensity = c.density;
    auto unit = Tank(0, 550, 0);
    unit->maxHp = unit->hp = 20;
    unit->Hit(20);
    ASSERT_EQ(ListCount(gDecals), 1u);
    EXPECT_EQ(gDecals.First()->life, c.life) << "density " << c.density;
  }
}

TEST_F(UnitFireTest, DestructionDuringATimeStopUsesTheKindsThatPlayOn) {
  for (int stopped : {0, 1}) {
    ListClear(gEffects);
    gTimeStopActive = stopped;
    auto unit = Tank(0, 550, 0);
    unit->maxHp = unit->hp = 20;
    unit->Hit(20);
    int freeParticles = 0, particles = 0, freeExplosions = 0, explosions = 0;
    for (const auto& e : gEffects) {
      // The free kinds are tested first, so an effect that also casts to the plain kind is counted
      // once, as free.
      if (dynamic_cast<TFreeParticle*>(e.get())) {
        ++freeParticles;
      } else if (dynamic_cast<TParticle*>(e.get())) {
        ++particles;
      }
      if (dynamic_cast<TFreeExplosion*>(e.get())) {
        ++freeExplosions;
      } else if (dynamic_cast<TExplosion*>(e.get())) {
        ++explosions;
      }
    }
    EXPECT_EQ(freeParticles > 0, stopped == 1);
    EXPECT_EQ(particles > 0, stopped == 0);
    EXPECT_EQ(freeExplosions, stopped == 1 ? 2 : 0);
    EXPECT_EQ(explosions, stopped == 1 ? 0 : 2);
  }
}
