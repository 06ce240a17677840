// Explosions, blast rings and their sparks: puff placement and chains, ring and spark
// arithmetic on known pixels, the time stop, and the men a blast ring kills.
#include <cmath>
#include <string>

#include "battle/effects/blast_ring.h"
#include "battle/effects/explosion.h"
#include "battle/effects/particle.h"
#include "battle/events/infantry.h"
#include "battle/fixture.h"
#include "battle/level/level_frame.h"
#include "platform/mathdeg.h"

namespace {

using Explosions = EffectsTest;

TEST_F(Explosions, WithNoPuffsEndAtOnce) {
  auto e = std::make_shared<TExplosion>();
  // The third argument is the number of puffs. With none to wait for, the first update already
  // marks the explosion removed.
  e->Init(100, 100, 0, 3, 0, gColorWhite, 2);
  e->Update();
  EXPECT_EQ(e->removed, 1);
  EXPECT_EQ(e->puffCount, 0);
}

TEST_F(Explosions, PlacePuffsAndBlendByStyle) {
  struct TStyle {
    int style, nearest, farthest, blend;
  };
  // Offsets are counted per axis in whole pixels: style 0 stays within 3 of the centre, while
  // styles 1 and 2 keep 4 to 10 away. Only style 2 blends by alpha.
  for (const TStyle& s : {TStyle{0, 0, 3, BlendAdditive}, TStyle{1, 4, 10, BlendAdditive},
                          TStyle{2, 4, 10, BlendAlpha}}) {
    // The start values lie outside every expected range, so the first offset replaces both. The
    // 200 explosions give 400 offsets, enough for both ends of a range to turn up, which the exact
    // comparisons below rely on.
    int smallest = 99, largest = 0;
    for (int i = 0; i < 200; ++i) {
      auto e = std::make_shared<TExplosion>();
      e->Init(100, 200, 1, 3, 0, gColorWhite, s.style);
      e->Update();
      EXPECT_EQ(GetBlendMode(), s.blend);
      ASSERT_EQ(e->puffs.size(), 1u);
      for (int offset : {TruncInt(e->puffs[0].x) - 100, TruncInt(e->puffs[0].y) - 200}) {
        smallest = std::min(smallest, AbsInt(offset));
        largest = std::max(largest, AbsInt(offset));
      }
      const float scale = e->puffs[0].scale;
      EXPECT_GE(scale, 1.0f - 1e-5f);
      EXPECT_LE(scale, 2.0f + 1e-5f);
    }
    EXPECT_EQ(smallest, s.nearest) << "style " << s.style;
    EXPECT_EQ(largest, s.farthest) << "style " << s.style;
  }
}

TEST_F(Explosions, ChainTheirPuffsAndEndAfterTheLastHasShownItsLastFrame) {
  auto e = std::make_shared<TExplosion>();
  e->Init(100, 100, 4, 3, 0, gColorWhite, 1);
  int frames = 0;
  // The cap turns a chain that never ends into a failure instead of a hang.
  while (e->removed == 0 && frames < 1000) {
    // At 25 ms an update, a puff's step of 60 ms takes three updates, hence the factor 3 in the
    // limit below: 60 + 33 + 4 = 97.
    Wait(25);
    e->Update();
    ++frames;
    for (const TExplosionPuff& puff : e->puffs) EXPECT_LE(puff.frame, 10);
  }
  EXPECT_EQ(e->puffCount, 4);
  // Each puff asks for the next by its fifth frame at the latest; a puff lives 11 steps of 60 ms.
  EXPECT_LT(frames, 4 * 5 * 3 + 11 * 3 + 4);
}

TEST_F(Explosions, HoldTheirFramesInATimeStopUnlessFree) {
  auto held = std::make_shared<TExplosion>();
  held->Init(100, 100, 4, 3, 1, gColorWhite, 1);
  auto free = std::make_shared<TFreeExplosion>();
  free->Init(100, 100, 4, 3, 1, gColorWhite, 1);
  // Both are updated once before the stop begins, so each has its first puff and the held one has
  // something to hold.
  held->Update();
  free->Update();
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  // A copy, because the updates below change the puff in place.
  const TExplosionPuff before = held->puffs[0];
  // 80 waits of 25 ms are 2000 ms, long enough for the free explosion to run through its whole
  // chain while the held one neither changes frame nor adds a puff.
  for (int i = 0; i < 80; ++i) {
    Wait(25);
    held->Update();
    free->Update();
  }
  EXPECT_EQ(held->puffs.size(), 1u);
  EXPECT_EQ(held->puffs[0].frame, before.frame);
  EXPECT_NE(held->puffs[0].x + held->puffs[0].y, before.x + before.y) << "puffs still drift";
  EXPECT_EQ(free->removed, 1);
}

// Shared ground for the ring tests. The ring image is 10 pixels wide, so a ring's width on screen
// is 10 times its scale, and the colour fade goes from white to white, so a pixel's brightness
// shows the alpha alone.
class Rings : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    AddImage(u"Circ2", 10, 10);
    AddImage(u"Iskra", 6, 6, 19);
    white = TColorFade::Create(255, 255, 255);
    white->SetFrom(255, 255, 255, 1);
    white->SetTo(255, 255, 255, 1);
  }
  // Draws the ring alone on black after `elapsed` ms of its life.
  void ShowAt(TBlastRing& ring, int elapsed) {
    // Moving the start back in time sets the ring's age without waiting. Update also draws, so the
    // screen is cleared before it, and the pixels are read after the flip.
    ring.start = ring.birth = GameMillisecs() - elapsed;
    ResetDrawing();
    ring.Update();
    FlipBuffers();
  }
  TColorFadePtr white;
};

TEST_F(Rings, ExpandByElapsedOverTwentySlownessAndFadeInTheSecondHalf) {
  auto ring = std::make_shared<TBlastRing>();
  ring->Init(300, 300, 1, 1000, 0, 5, white, 1, 0, 0, 0, nullptr);
  // With a slowness of 5 the scale is elapsed / 100 cut to a whole number, so 290 ms draws the
  // same 20-pixel ring as 200 ms. At 790 ms the scale is 7, half of 70 pixels is 35, and the alpha
  // 1 - 290 / 500 = 0.42 gives a level of 107.
  struct TCase {
    int elapsed, halfWidth, level;
  };
  // Scale elapsed / 100 in whole steps on a 10-pixel image; alpha 1, then 1 - (elapsed - 500) / 500.
  for (const TCase& c : {TCase{200, 10, 255}, TCase{290, 10, 255}, TCase{500, 25, 255}, TCase{600, 30, 204},
                         TCase{790, 35, 107}, TCase{900, 45, 51}}) {
    ShowAt(*ring, c.elapsed);
    EXPECT_NEAR(Pixel(300 + c.halfWidth - 1, 300)[0], c.level, 3) << "elapsed " << c.elapsed;
    EXPECT_EQ(Pixel(300 + c.halfWidth + 1, 300)[0], 0) << "elapsed " << c.elapsed;
  }
}

TEST_F(Rings, ConvergingBlastRingsFadeInWhileSparkRingsShowAtOnce) {
  // The ring closes on the unit's drawn centre, which the pixels below place at (476, 376), 24
  // less than x and y on both axes.
  auto target = std::make_shared<TUnit>();
  target->x = 500;
  target->y = 400;
  auto blast = std::make_shared<TBlastRing>();
  blast->Init(300, 300, 1, 1000, 0, 5, white, 1, 0, 0, 1, target.get());
  auto spark = std::make_shared<TSparkRing>();
  spark->Init(300, 300, 1, 1000, 0, 5, white, 1, 0, 0, 1, target.get());
  // Closing on the target's drawn centre: scale (1000 - 200) / 100, 80 pixels wide.
  ShowAt(*blast, 200);
  // The blast ring's alpha starts to rise only at half its life, so at 200 ms of 1000 nothing
  // shows. The spark ring is drawn in full at the same age, with its edge 40 pixels from the
  // centre.
  EXPECT_EQ(Pixel(476, 376)[0], 0);
  ShowAt(*spark, 200);
  EXPECT_GT(Pixel(476 + 39, 376)[0], 250);
  EXPECT_EQ(Pixel(476 + 41, 376)[0], 0);
  ShowAt(*blast, 750);
  EXPECT_NEAR(Pixel(476 + 9, 376)[0], 128, 3) << "half faded in, (1000 - 750) / 100 = 2: 20 pixels wide";
  EXPECT_EQ(Pixel(476 + 11, 376)[0], 0);
  // The target gone from the field, the ring still closes on its last place.
  target.reset();
  ShowAt(*blast, 750);
  EXPECT_NEAR(Pixel(476, 376)[0], 128, 3);
}

TEST_F(Rings, SparksFlyOnePixelPerDivisorMillisecondsNeverFasterThanTheSlowness) {
  auto ring = std::make_shared<TSparkRing>();
  ring->Init(500, 400, 1, 2000, 300, 10, white, 0, 1, 0, 0, nullptr);
  int exact = 0;
  for (const TSpark& s : ring->sparks) {
    EXPECT_GE(s.divisor, 10);
    // The sign of the spread is 0 or +1 (RandomInt truncates), the spread 10/6 to 10/3 in whole numbers.
    EXPECT_TRUE(s.divisor == 10 || (s.divisor >= 11 && s.divisor <= 13)) << s.divisor;
    if (s.divisor == 10) ++exact;
  }
  // The bounds lie evenly around 200, two thirds of the 300 sparks.
  EXPECT_GT(exact, 150);
  EXPECT_LT(exact, 250);
  // Leaves a single spark to follow, so its place can be worked out from its own angle and
  // divisor.
  ring->sparks.resize(1);
  ShowAt(*ring, 500);
  const TSpark& s = ring->sparks[0];
  // Distance is elapsed time over the divisor: 500 ms at divisor 10 puts the spark 50 pixels from
  // the centre, at 13 about 38. Sine gives x and cosine y.
  const int px = TruncInt(500 + SinDeg(s.angle) * 500 / s.divisor);
  const int py = TruncInt(400 + CosDeg(s.angle) * 500 / s.divisor);
  // Any lit pixel in the 3 by 3 square counts, which leaves room for rounding in where the spark
  // is drawn.
  int lit = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) lit += Pixel(px + dx, py + dy)[0] > 0;
  EXPECT_GT(lit, 0) << "spark at " << px << "," << py;
}

TEST_F(Rings, ABlastRingHoldsItsLifeInATimeStopASparkRingRunsOn) {
  auto blast = std::make_shared<TBlastRing>();
  blast->Init(300, 300, 1, 500, 10, 5, white, 1, 1, 1, 0, nullptr);
  auto spark = std::make_shared<TSparkRing>();
  spark->Init(300, 300, 1, 500, 10, 5, white, 1, 1, 1, 0, nullptr);
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  // The stop lasts 40 * 25 = 1000 ms, twice the life of 500 ms. A ring that counted this time
  // would be gone by the end of it.
  for (int i = 0; i < 40; ++i) {
    Wait(25);
    blast->Update();
    spark->Update();
  }
  EXPECT_EQ(blast->removed, 0);
  EXPECT_FLOAT_EQ(blast->flashAlpha, 0.4f);
  EXPECT_EQ(spark->removed, 1);
  EXPECT_LT(spark->flashAlpha, 0.05f);
  gTimeStopActive = 0;
  // These 500 ms use up the life exactly, and the ring is still there because it ends only once
  // its age passes that. The two updates after them take it over the limit.
  for (int i = 0; i < 20; ++i) {
    Wait(25);
    blast->Update();
  }
  EXPECT_EQ(blast->removed, 0) << "its life goes on where it stopped";
  for (int i = 0; i < 2; ++i) {
    Wait(25);
    blast->Update();
  }
  EXPECT_EQ(blast->removed, 1);
  EXPECT_TRUE(blast->sparks.empty()) << "the ended ring lets its sparks go";
}

TEST_F(Rings, ARingOfNoLifeDrawsNothing) {
  auto ring = std::make_shared<TBlastRing>();
  // The slowness of 0 is the point here: expansion divides the elapsed time by twenty times the
  // slowness, so there is no scale to draw with.
  ring->Init(300, 300, 1, 1, 30, 0, white, 1, 1, 0, 1, nullptr);
  ShowAt(*ring, 1);
  EXPECT_EQ(Pixel(300, 300)[0], 0);
  ShowAt(*ring, 2);
  EXPECT_EQ(ring->removed, 1);
}

class Infantry : public Rings {
 protected:
  // Places the man's centre at (x, y): his corner lies 20 pixels up and left, and the offsets add
  // the 20 back. The distances in these tests are therefore plain differences of coordinates. He
  // joins gInfantry, where the rings look for victims.
  std::shared_ptr<TMan> Man(int x, int y) {
    auto man = std::make_shared<TMan>();
    man->x = x - 20;
    man->y = y - 20;
    man->offsetX = man->offsetY = 20;
    gInfantry.Append(man);
    return man;
  }
  void Blast(float x, float y) {
    auto ring = std::make_shared<TBlastRing>();
    // A life of 100000 ms keeps the ring from expiring, so a man left alive was out of reach or
    // not chosen.
    ring->Init(x, y, 1, 100000, 0, 5, white, 0, 0, 0, 0, nullptr);
    AddEffect(ring);
  }
  void TearDown() override {
    // gInfantry is global and would carry its men into the next test.
    gInfantry.Clear();
    Rings::TearDown();
  }
};

TEST_F(Infantry, ABlastRingKillsTheNearestManWithinFortyEachFrame) {
  // The distances are 40, 39 and 39. Reach is strictly less than 40, and of the two at 39 the one
  // appended first is taken.
  auto far = Man(340, 300);
  auto first = Man(300, 339);
  auto second = Man(339, 300);
  Blast(300, 300);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(first->dead, 1) << "the earlier of two equally near men";
  EXPECT_EQ(second->dead, 0);
  EXPECT_EQ(All<TParticle>().size(), 40u) << "a blood burst";
  // The dead man leaves with his own update; the ring goes on with the next one.
  UpdateInfantry();
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(second->dead, 1);
  UpdateInfantry();
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(far->dead, 0) << "40 pixels is out of reach";
}

TEST_F(Infantry, TwoRingsAtOnePointTakeTheSameManOnce) {
  auto near = Man(310, 300);
  auto next = Man(320, 300);
  Blast(300, 300);
  Blast(300, 300);
  // UpdateInfantry has not run between the two rings, so the man the first one killed is still in
  // the list and still the nearest when the second one looks.
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(near->dead, 1);
  EXPECT_EQ(next->dead, 0) << "the second ring finds the same man dead and takes nobody else";
  EXPECT_EQ(All<TParticle>().size(), 40u) << "one blood burst, not two";
  UpdateInfantry();
  EXPECT_EQ(gInfantry.Count(), 1u) << "the dead man left once";
  // The burst is measured as growth, since the first burst's particles are still counted. The two
  // rings add 40 between them again, not 80.
  const size_t before = All<TParticle>().size();
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(next->dead, 1) << "a frame later the first ring takes the next man";
  EXPECT_EQ(All<TParticle>().size(), before + 40);
}

TEST_F(Infantry, InATimeStopTheManDiesWithoutBlood) {
  auto man = Man(310, 300);
  Blast(300, 300);
  // The stop begins after the ring is placed but before its first update, so the kill itself falls
  // inside the stop: the man still dies, and only the burst is held back.
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(man->dead, 1);
  EXPECT_TRUE(All<TParticle>().empty());
}

}  // namespace
