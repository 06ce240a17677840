// The per-frame passes over the effect lists: who steps what, in which order, how often,
// and the collisions between projectiles.
#include <string>

#include "battle/effects/blast_ring.h"
#include "battle/effects/decal.h"
#include "battle/effects/explosion.h"
#include "battle/effects/particle.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/effects/track_mark.h"
#include "battle/fixture.h"
#include "battle/level/level_frame.h"
#include "battle/units/bullet.h"
#include "battle/units/rocket.h"

namespace {

// Counts its steps and writes its name into a shared log when stepped.
class TLoggingEffect : public TEffect {
 public:
  // The log is borrowed, so the string must outlive every step of the effect.
  TLoggingEffect(TEffectKind kind, std::string name, std::string* log) : TEffect(kind), name_(name), log_(log) {}
  int Update() override {
    ++steps;
    *log_ += name_;
    // Steps start at 1, so the default of -1 never matches and the effect lives until it is
    // cleared away.
    if (steps == endAfter) removed = 1;
    return 0;
  }
  int Release() override {
    ++releases;
    return 0;
  }
  int steps = 0, releases = 0, endAfter = -1;

 private:
  std::string name_;
  std::string* log_;
};

using Passes = EffectsTest;

// Four kinds are stepped by four passes. The log proves the order between them, and the step
// counts prove that no pass also takes an effect belonging to another.
TEST_F(Passes, EveryKindIsSteppedOnceAFrameByItsOwnPassInDrawingOrder) {
  std::string log;
  // Appended in the reverse of the drawing order: the passes, not the list, decide it.
  auto flash = std::make_shared<TLoggingEffect>(TEffectKind::ScreenFlash, "F", &log);
  auto plane = std::make_shared<TLoggingEffect>(TEffectKind::Aircraft, "A", &log);
  auto other = std::make_shared<TLoggingEffect>(TEffectKind::Other, "O", &log);
  auto smoke = std::make_shared<TLoggingEffect>(TEffectKind::Smoke, "S", &log);
  for (auto& e : {flash, plane, other, smoke}) AddEffect(e);
  for (int frame = 1; frame <= 3; ++frame) {
    // Emptied each frame, so that every frame is compared by itself.
    log.clear();
    Frame();
    EXPECT_EQ(log, "SOAF") << "frame " << frame;
    for (auto& e : {flash, plane, other, smoke}) EXPECT_EQ(e->steps, frame);
  }
}

// Ending is a flag set during the step; the pass then calls Release once and drops the effect from
// the list. The test's own pointer keeps the object readable after that, and its step count must
// stay at 1 through a second frame.
TEST_F(Passes, AnEndedEffectIsReleasedAndGoneBeforeTheNextPass) {
  std::string log;
  auto ending = std::make_shared<TLoggingEffect>(TEffectKind::Other, "E", &log);
  ending->endAfter = 1;
  AddEffect(ending);
  Frame();
  EXPECT_EQ(ending->releases, 1);
  EXPECT_TRUE(gEffects.Empty());
  Frame();
  EXPECT_EQ(ending->steps, 1);
}

TEST_F(Passes, AnEffectBornInTheGeneralPassIsSteppedThereUnlessItsParentWasLast) {
  // The parent spawns a child in its first step; the child logs "c".
  class TParent : public TLoggingEffect {
   public:
    using TLoggingEffect::TLoggingEffect;
    int Update() override {
      TLoggingEffect::Update();
      // The child is appended to the very list that is being walked at this moment.
      if (steps == 1) AddEffect(std::make_shared<TLoggingEffect>(TEffectKind::Other, "c", log));
      return 0;
    }
    // The base keeps its pointer private, so the parent needs one of its own for the child, set
    // before the first frame.
    std::string* log = nullptr;
  };
  struct Case {
    const char* what;
    bool parentLast;
    const char* firstFrame;
  };
  // With the parent last, the walk ends without reaching the new child: P, then Pc in the next
  // frame. With another effect behind the parent, the child lands behind that one and the same
  // walk reaches it, giving Pac at once. From the second frame on the child is stepped in both
  // cases.
  for (const Case& c : {Case{"parent last", true, "P"}, Case{"an effect after the parent", false, "Pac"}}) {
    std::string log;
    auto parent = std::make_shared<TParent>(TEffectKind::Other, "P", &log);
    parent->log = &log;
    AddEffect(parent);
    if (!c.parentLast) AddEffect(std::make_shared<TLoggingEffect>(TEffectKind::Other, "a", &log));
    Frame();
    EXPECT_EQ(log, c.firstFrame) << c.what;
    log.clear();
    Frame();
    EXPECT_EQ(log, c.parentLast ? "Pc" : "Pac") << c.what;
    // The effects in the list point to this round's log, which goes out of scope here, so they are
    // removed first.
    TLevelRun::Cleanup();
  }
}

TEST_F(Passes, ShellSmokeIsSteppedOnceAFrameFromItsBirth) {
  OpenField();
  auto owner = std::make_shared<TUnit>();
  SpawnBullet(200, 300, 0, -10, 0.16f, gColorWhite, owner.get(), 1);
  // Each frame the shell lays two puffs; a puff grows by 0.01 at each of its steps.
  for (int frame = 1; frame <= 6; ++frame) Frame();
  auto puffs = All<TSmoke>();
  ASSERT_EQ(puffs.size(), 12u);
  for (size_t i = 0; i < puffs.size(); ++i) {
    // Puffs come in pairs, so i / 2 is the frame of birth counted from 0. Puffs 0 and 1 have taken
    // 6 steps and reached 0.21; puffs 10 and 11, born in the last frame, have already taken one
    // and stand at 0.16.
    const int stepsTaken = 6 - static_cast<int>(i / 2);
    EXPECT_NEAR(puffs[i]->scale, 0.15f + 0.01f * stepsTaken, 1e-4) << "puff " << i;
  }
}

struct TMeeting {
  const char* name;
  float dx, dy;      // from shell A to shell B
  // 0 is the player's side, 1 the enemy's and 2 the guns'; two shells meet when their sides
  // differ.
  int sideA, sideB;
  bool meet;
};

class ShellsMeet : public EffectsTest, public ::testing::WithParamInterface<TMeeting> {};

// Both distances must be strictly below 10: 9.9 on each axis meets, 10 on one axis with 0 on the
// other does not.
TEST_P(ShellsMeet, OnlyOpposingShellsCloserThanTenOnBothAxes) {
  const TMeeting& m = GetParam();
  OpenField();
  auto a = std::make_shared<TUnit>();
  auto b = std::make_shared<TUnit>();
  a->side = m.sideA;
  b->side = m.sideB;
  // Standing still, so the test sees the very positions given.
  SpawnBullet(300, 300, 0, 0, 0.16f, gColorWhite, a.get(), 0);
  SpawnBullet(300, 300, 0, 0, 0.16f, gColorFire, b.get(), 0);
  // Moved to fractions the spawner's whole pixels cannot give.
  std::shared_ptr<TBullet> second;
  // The list keeps the order of spawning, so the last one walked is shell B.
  for (const auto& s : gBullets) second = s;
  second->x += m.dx;
  second->y += m.dy;
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(gBullets.Count(), m.meet ? 0u : 2u);
  // Both shells were spawned without smoke, so the spark burst is the sole effect that can be
  // counted here.
  EXPECT_EQ(All<TEffect>().size(), m.meet ? 1u : 0u) << "one spark burst for a pair";
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ShellsMeet,
    ::testing::Values(TMeeting{"Close", 9.9f, -9.9f, 0, 1, true}, TMeeting{"TenApartAcross", 10, 0, 0, 1, false},
                      TMeeting{"TenApartAlong", 0, -10, 1, 0, false}, TMeeting{"SameSide", 0, 0, 1, 1, false},
                      TMeeting{"PlayerAndGun", 5, 5, 0, 2, true}, TMeeting{"EnemyAndGun", 5, 5, 1, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Passes, ShellsMeetOnTheirPositionsOfThePreviousFrame) {
  OpenField();
  auto player = std::make_shared<TUnit>();
  auto enemy = std::make_shared<TUnit>();
  enemy->side = 1;
  // 15 apart and closing at 20 a frame: 5 apart after the first move, crossed after the second.
  SpawnBullet(300, 300, 10, 0, 0.16f, gColorWhite, player.get(), 0);
  SpawnBullet(315, 300, -10, 0, 0.16f, gColorWhite, enemy.get(), 0);
  // Compares 300 with 315, too far apart, and moves the shells to 310 and 305.
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(gBullets.Count(), 2u);
  // Now 310 and 305 are compared and the shells meet, although another move would have left them
  // 25 apart, having flown through each other.
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(gBullets.Count(), 0u);
}

// The player's shell at (300, 300) meets one shell 5 to the right and one 5 above. It must go on
// being compared after its first meeting, or the second shell would survive; each pair gives its
// own spark burst.
TEST_F(Passes, OneShellTakesOutEveryOpposingShellInReach) {
  OpenField();
  auto player = std::make_shared<TUnit>();
  auto enemy = std::make_shared<TUnit>();
  enemy->side = 1;
  SpawnBullet(300, 300, 0, 0, 0.16f, gColorWhite, player.get(), 0);
  SpawnBullet(305, 300, 0, 0, 0.16f, gColorWhite, enemy.get(), 0);
  SpawnBullet(300, 295, 0, 0, 0.16f, gColorWhite, enemy.get(), 0);
  SpawnBullet(400, 300, 0, 0, 0.16f, gColorWhite, enemy.get(), 0);
  UpdateEffects(gLevelEffectPasses);
  // Fatal, because the next line reads the first shell and needs one to be there.
  ASSERT_EQ(gBullets.Count(), 1u);
  EXPECT_EQ(gBullets.First()->x, 400);
  EXPECT_EQ(All<TEffect>().size(), 2u);
}

TEST_F(Passes, RocketAndShellMeetingInATimeStopVanishWithoutEffects) {
  OpenField();
  auto player = std::make_shared<TUnit>();
  auto enemy = std::make_shared<TUnit>();
  enemy->side = 1;
  // The stop needs both its flag and its starting time. During it the pair still cancels out, 5
  // apart on both axes, but leaves neither explosion nor sparks.
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  SpawnRocket(300, 300, 0, 0, 0.19f, gColorWhite, enemy.get(), 0.6f, 1.4f, 0.02f);
  SpawnBullet(305, 305, 0, 0, 0.16f, gColorWhite, player.get(), 0);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_TRUE(gRockets.Empty());
  EXPECT_TRUE(gBullets.Empty());
  EXPECT_TRUE(gEffects.Empty());
}

TEST_F(Passes, RocketsMeetingBurstAtTheInnerOne) {
  OpenField();
  auto player = std::make_shared<TUnit>();
  auto enemy = std::make_shared<TUnit>();
  enemy->side = 1;
  // The last three arguments are the starting speed factor, its ceiling and its gain a frame. With
  // zeros the rockets stay where they are but keep a heading, which decides where the sparks go.
  SpawnRocket(300, 300, 6, 0, 0.19f, gColorWhite, player.get(), 0, 0, 0);
  SpawnRocket(305, 300, -6, 0, 0.19f, gColorWhite, enemy.get(), 0, 0, 0);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_TRUE(gRockets.Empty());
  // At the rocket of the inner walk: an explosion, red debris, and sparks 24 pixels behind it.
  const auto explosions = All<TFreeExplosion>();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->x, 305);
  EXPECT_EQ(All<TFreeParticle>().size(), 20u);
  const auto sparks = All<TSparkRing>();
  ASSERT_EQ(sparks.size(), 1u);
  // The second rocket heads left, so 24 pixels behind it is 305 + 24 = 329.
  EXPECT_EQ(sparks[0]->x, 329);
  EXPECT_EQ(sparks[0]->y, 300);
}

TEST_F(Passes, CleanupEmptiesEveryList) {
  OpenField();
  auto unit = std::make_shared<TUnit>();
  gUnits.Append(unit);
  SpawnBullet(100, 100, 0, 10, 0.16f, gColorWhite, unit.get(), 1);
  SpawnRocket(100, 100, 0, 6, 0.19f, gColorWhite, unit.get(), 0.6f, 1.4f, 0.02f);
  SpawnDebrisBurst(200, 200);
  SpawnBlast(200, 200, 0.1f, 700, 30, 10, gColorFire, 1, 1, 1, 0, nullptr, 1);
  SpawnNukeBlast(300, 300, 0.2f, 2000);
  SpawnNamedDecal(100, 100, u"voronka", 1000, 0, 1);
  SpawnTrackMark(*unit, 10000);
  // One step first, so that the lists also hold what the projectiles lay while flying, such as the
  // shell's smoke.
  UpdateEffects(gLevelEffectPasses);
  // Checked before the cleanup, as finding an empty list afterwards would otherwise prove nothing.
  ASSERT_FALSE(gEffects.Empty());
  TLevelRun::Cleanup();
  EXPECT_TRUE(gEffects.Empty());
  EXPECT_TRUE(gBullets.Empty());
  EXPECT_TRUE(gRockets.Empty());
  EXPECT_TRUE(gDecals.Empty());
  EXPECT_TRUE(gTrackMarks.Empty());
  EXPECT_TRUE(gDrops.Empty());
  EXPECT_TRUE(gCarriers.Empty());
}

}  // namespace
