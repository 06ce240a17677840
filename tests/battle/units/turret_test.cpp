#include "battle/units/turret.h"

#include <cmath>

#include "battle/fixture.h"
#include "platform/image.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

class TurretTest : public UnitsTest {
 protected:
  static std::shared_ptr<TTurret> Gun(int kind, float facing) {
    auto gun = std::make_shared<TTurret>();
    gun->Setup(kind == 0 ? u"Turret" : u"rocketTurret", kind);
    gun->SetPosition(480, 336);  // 0-based cell (9, 6), centre (456, 312)
    gun->facing = facing;
    ListAppend(gUnits, gun);
    return gun;
  }
  // Fires until the coin lets the gun shoot, a reload period apart.
  static void FireOnce(TTurret& gun) {
    const size_t before = ListCount(gBullets) + ListCount(gRockets);
    for (int i = 0; i < 100 && ListCount(gBullets) + ListCount(gRockets) == before; ++i) {
      Advance(gun.reloadMs + 1);
      gun.Fire();
    }
  }
};

// Whatever its kind, a gun facing a tank fires something that reaches it and tells: the
// paralysing gun's shell freezes the tank without harm, the rocket gun's pair takes hit points.
TEST_F(TurretTest, EachKindFiresSomethingThatHitsATankInFront) {
  struct Case {
    int kind;
    bool freezes, hurts;
  };
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}}) {
    ListClear(gUnits);
    ListClear(gBullets);
    ListClear(gRockets);
    OpenField();
    auto gun = Gun(c.kind, 180);  // facing down
    auto tank = Player(gPlayer1, 48 * 10, 48 * 10);  // three cells below the gun
    tank->hp = tank->maxHp = 100;  // armour to spare: a hit shows as hit points lost
    FireOnce(*gun);
    ASSERT_FALSE(ListEmpty(gBullets) && ListEmpty(gRockets)) << "kind " << c.kind;
    for (int frame = 0; frame < 100 && !(ListEmpty(gBullets) && ListEmpty(gRockets)); ++frame) BattleFrame();
    EXPECT_EQ(tank->frozen == 1, c.freezes) << "kind " << c.kind;
    EXPECT_EQ(tank->hp < tank->maxHp, c.hurts) << "kind " << c.kind;
  }
}

TEST_F(TurretTest, BarrelSweepsAndWrapsDroppingTheRemainder) {
  struct Case {
    float facing;
    float direction;
    int kind;
    float after;
  };
  const Case cases[] = {
      {180, 1, 0, 183}, {180, 0, 0, 177}, {180, 1, 1, 181}, {359, 1, 0, 0},
      {357, 1, 0, 360}, {1, 0, 0, 360},   {3, 0, 0, 0},     {0.5f, 0, 1, 360},
  };
  for (const Case& c : cases) {
    ListClear(gUnits);
    auto gun = Gun(c.kind, c.facing);
    gun->sweepDirection = c.direction;
    gun->lastShotTime = Now();  // no shot in this frame
    // A seed whose first draw does not flip the sweep.
    uint32_t seed = 1;
    for (;; ++seed) {
      SeedRandom(seed);
      if (RandomInt(1, 130) != 1) break;
    }
    SeedRandom(seed);
    gun->Update();
    EXPECT_EQ(gun->facing, c.after) << c.facing << " dir " << c.direction;
  }
}

TEST_F(TurretTest, SweepFlipsAboutOnceIn130FramesAndNeverDuringATimeStop) {
  auto gun = Gun(1, 90);
  SeedRandom(4242);
  int flips = 0;
  for (int i = 0; i < 13000; ++i) {
    const float before = gun->sweepDirection;
    gun->lastShotTime = Now();
    gun->Update();
    if (gun->sweepDirection != before) ++flips;
  }
  EXPECT_GT(flips, 70);
  EXPECT_LT(flips, 130);
  gTimeStopActive = 1;
  const float facing = gun->facing;
  Advance(5000);
  for (int i = 0; i < 200; ++i) gun->Update();
  EXPECT_EQ(gun->facing, facing);
  EXPECT_TRUE(ListEmpty(gBullets));
  EXPECT_TRUE(ListEmpty(gRockets));
}

TEST_F(TurretTest, DecidesAfterEachReloadAndFiresOnHalfOfThem) {
  auto gun = Gun(0, 0);
  gun->lastShotTime = Now();
  Advance(700);
  gun->Fire();
  EXPECT_EQ(gun->lastShotTime, Now() - 700);  // not yet
  SeedRandom(99);
  int decisions = 0;
  for (int i = 0; i < 400; ++i) {
    Advance(701);
    const int before = gun->lastShotTime;
    gun->Fire();
    if (gun->lastShotTime != before) ++decisions;
  }
  EXPECT_EQ(decisions, 400);
  EXPECT_GT(ListCount(gBullets), 160u);
  EXPECT_LT(ListCount(gBullets), 240u);
}

TEST_F(TurretTest, ParalysingGunFiresOneShellAlongTheBarrel) {
  struct Case {
    float facing;
    int x, y, vx, vy;
  };
  // The centre is (456, 312); 20 pixels out, both whole pixels truncated toward zero.
  const Case cases[] = {{0, 456, 292, 0, -10}, {45, 470, 297, 7, -7}, {90, 476, 312, 10, 0}, {225, 441, 326, -7, 7}};
  for (const Case& c : cases) {
    ListClear(gBullets);
    ListClear(gUnits);
    auto gun = Gun(0, c.facing);
    FireOnce(*gun);
    ASSERT_EQ(ListCount(gBullets), 1u);
    EXPECT_TRUE(ListEmpty(gRockets));
    const auto shell = gBullets.First();
    EXPECT_EQ(shell->x, c.x) << c.facing;
    EXPECT_EQ(shell->y, c.y) << c.facing;
    EXPECT_EQ(shell->vx, c.vx) << c.facing;
    EXPECT_EQ(shell->vy, c.vy) << c.facing;
    EXPECT_FLOAT_EQ(shell->trailScale, 0.15f);
    EXPECT_EQ(shell->smoky, 0);
    EXPECT_EQ(shell->owner.get(), gun.get());
    EXPECT_FLOAT_EQ(gun->flashAlpha, 0.4f);
  }
}

TEST_F(TurretTest, RocketGunFiresAPairAcrossTheBarrel) {
  struct Case {
    float facing;
  };
  for (const Case& c : {Case{0}, Case{90}, Case{30}}) {
    ListClear(gRockets);
    ListClear(gUnits);
    auto gun = Gun(1, c.facing);
    FireOnce(*gun);
    ASSERT_EQ(ListCount(gRockets), 2u);
    EXPECT_TRUE(ListEmpty(gBullets));
    const double s = SinDeg(c.facing), k = CosDeg(c.facing);
    const double bx = 456 + 30 * s, by = 312 - 30 * k;  // 30 pixels out along the barrel
    int side = 1;
    for (const auto& rocket : gRockets) {
      EXPECT_NEAR(rocket->x, bx + side * 10 * k, 1e-3) << c.facing;
      EXPECT_NEAR(rocket->y, by + side * 10 * s, 1e-3) << c.facing;
      EXPECT_NEAR(rocket->vx, 4 * s, 1e-5);
      EXPECT_NEAR(rocket->vy, -4 * k, 1e-5);
      EXPECT_FLOAT_EQ(rocket->speedFactor, 0.1f);
      EXPECT_FLOAT_EQ(rocket->maxFactor, 1.2f);
      EXPECT_FLOAT_EQ(rocket->acceleration, 0.03f);
      EXPECT_FLOAT_EQ(rocket->trailScale, 0.25f);
      EXPECT_EQ(rocket->owner.get(), gun.get());
      side = -side;
    }
  }
}

TEST_F(TurretTest, LooksDamagedBelowHalfAndLeavesOnceWhenDestroyed) {
  auto gun = Gun(1, 0);
  TImagePtr base = CreateBlankImage(48, 48, 1, 0), barrel = CreateBlankImage(48, 48, 1, 0);
  TImagePtr damagedBase = CreateBlankImage(48, 48, 1, 0), damagedBarrel = CreateBlankImage(48, 48, 1, 0);
  gun->image = base;
  gun->baseImage = barrel;
  gun->damageImages[0] = damagedBase;
  gun->damageImages[1] = damagedBarrel;
  EXPECT_EQ(gun->Hit(90), 0);  // 90 left: still whole
  EXPECT_EQ(gun->image, base);
  EXPECT_EQ(gun->baseImage, barrel);
  EXPECT_EQ(gun->Hit(1), 0);
  EXPECT_EQ(gun->image, damagedBase);
  EXPECT_EQ(gun->baseImage, damagedBarrel);
  EXPECT_TRUE(ListEmpty(gDecals));
  EXPECT_EQ(gun->Hit(89), 1);
  EXPECT_FALSE(ListFindNode(gUnits, gun.get()));
  EXPECT_EQ(ListCount(gDecals), 1u);
  EXPECT_TRUE(gun->glow);  // a gun leaves without a release
  // A second shell or bomb of the same frame finds it in its cell again.
  EXPECT_EQ(gun->Hit(10), 0);
  EXPECT_EQ(ListCount(gDecals), 1u);
}

TEST_F(TurretTest, TwinShellsOfOneFrameDestroyAGunOnceAndCreditItOnce) {
  OpenField();
  auto gun = Gun(1, 0);  // a rocket gun counts as a kill of kind 1
  gun->hp = 10;
  gun->lastShotTime = Now() + 100000;  // it holds its fire
  auto tank = Player(gPlayer1, 48 * 10, 48 * 10);  // three cells below the gun, facing up
  tank->weapon = 1;
  tank->Fire();
  ASSERT_EQ(ListCount(gBullets), 2u);
  for (int frame = 0; frame < 20 && !ListEmpty(gBullets); ++frame) BattleFrame();
  EXPECT_FALSE(ListFindNode(gUnits, gun.get()));
  EXPECT_EQ(tank->kills[0], 1);
  EXPECT_EQ(tank->score, 15);
  EXPECT_EQ(ListCount(gDecals), 1u);
}

TEST_F(TurretTest, ParalysingShellFreezesATankForThreeSecondsAndAgainOnTheNextHit) {
  OpenField();
  auto gun = Gun(0, 180);  // facing down at the tank two cells below
  gun->sweepDirection = 0;
  auto tank = Player(gPlayer1, 48 * 10, 48 * 9);
  auto shootAndFly = [&] {
    ListClear(gBullets);
    gun->facing = 180;
    gun->lastShotTime = Now() - 1000;
    for (int i = 0; i < 100 && ListEmpty(gBullets); ++i) {
      gun->lastShotTime = Now() - 1000;
      gun->Fire();
    }
    for (int frame = 0; frame < 20 && !ListEmpty(gBullets); ++frame) BattleFrame();
  };
  shootAndFly();
  ASSERT_EQ(tank->frozen, 1);
  const int first = tank->freezeStart;
  EXPECT_EQ(tank->freezeMs, 3000);
  EXPECT_EQ(tank->hp, 20);  // no damage
  Advance(2000);
  shootAndFly();
  EXPECT_GT(tank->freezeStart, first + 2000);  // frozen anew from the second hit
  Advance(2500);
  tank->Update();
  EXPECT_EQ(tank->frozen, 1);
  Advance(600);
  tank->Update();
  EXPECT_EQ(tank->frozen, 0);
}
