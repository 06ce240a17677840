// Particles and smoke: animation frames, growth, life, and what a time stop does to them.
#include "battle/effects/particle.h"
#include "battle/effects/smoke.h"
#include "battle/fixture.h"

namespace {

class Particles : public EffectsTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the image added next relies on it.
    EffectsTest::SetUp();
    // Eleven frames, numbered 0 to 10, which matches the last frame of 10 that Make passes to
    // Init.
    strip = AddImage(u"Oskolok", 4, 4, 11);
    CenterImageAnchor(strip);
  }
  template <class T = TParticle>
  std::shared_ptr<T> Make(float scale, float growth, float decay, int life, float speed = 2) {
    // The fixed arguments are 30 ms to an animation frame, the start at (500, 400) and angle 90,
    // which flies to the right. The particle also goes into the effect list, while the caller
    // keeps a pointer to step it by hand.
    auto p = std::make_shared<T>();
    p->Init(strip, 30, 500, 400, scale, 90, speed, growth, decay, life, gColorDebris, 10);
    AddEffect(p);
    return p;
  }
  TImagePtr strip;
};

TEST_F(Particles, FramesStepFromTheRandomStartAndNeverPassTheLast) {
  auto p = Make(1, 0, 0, 100000);
  const int first = p->frame;
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 10);
  p->Update();
  // The step wraps round: a particle that starts on frame 10 goes to 0, not to 11.
  EXPECT_EQ(p->frame, (first + 1) % 11) << "the first update always steps";
  int changes = 0, last = p->frame;
  for (int i = 0; i < 120; ++i) {
    Wait(10);
    p->Update();
    EXPECT_GE(p->frame, 0);
    EXPECT_LE(p->frame, 10);
    if (p->frame != last) ++changes;
    last = p->frame;
  }
  // A step needs more than 30 ms: every fourth update of 10 ms.
  EXPECT_EQ(changes, 30);
}

struct TGrowth {
  float scale, growth, decay;
  std::vector<float> scales;
};

TEST_F(Particles, GrowthIsClampedBetweenZeroAndOneAndAHalf) {
  const TGrowth cases[] = {
      {1.4f, 0.06f, 0, {1.46f, 1.5f, 1.5f}},
      {0.05f, -0.03f, 0, {0.02f, 0, 0}},
      {0.5f, 0.1f, 0.1f, {0.6f, 0.6f, 0.5f}},
  };
  for (const TGrowth& c : cases) {
    auto p = Make(c.scale, c.growth, c.decay, 100000);
    for (float want : c.scales) {
      Wait(25);
      p->Update();
      EXPECT_NEAR(p->scale, want, 1e-5) << "from " << c.scale;
    }
  }
}

TEST_F(Particles, FlyDownRightUpLeftByAngleAndEndAfterTheirLife) {
  auto p = Make(1, 0, 0, 100, 3);  // angle 90: to the right
  p->Update();
  EXPECT_NEAR(p->x, 503, 1e-4);
  EXPECT_NEAR(p->y, 400, 1e-4);
  // Age 100 equals the life and still counts as alive; the extra millisecond below ends it.
  Wait(100);
  p->Update();
  EXPECT_EQ(p->removed, 0) << "alive while now <= start + life";
  Wait(1);
  p->Update();
  EXPECT_EQ(p->removed, 1);
}

TEST_F(Particles, InATimeStopTheFrozenOnesHoldAndTheFreeOnesFly) {
  auto held = Make<TParticle>(1, 0.01f, 0, 200);
  auto free = Make<TFreeParticle>(1, 0.01f, 0, 200);
  auto puff = std::make_shared<TSmoke>();
  // The ninth argument decides whether smoke minds a time stop: with 0 the puff is held, with 1 it
  // drifts on.
  puff->Init(100, 100, 1, 0.01f, 1, 0, 200, gColorSmoke, 0, 0, 0);
  auto drifting = std::make_shared<TSmoke>();
  drifting->Init(100, 100, 1, 0.01f, 1, 0, 200, gColorSmoke, 1, 0, 0);
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  const int heldFrame = held->frame;
  // 40 steps of 25 ms make 1000 ms against a life of 200. The effects are stepped directly rather
  // than by the frame's passes, so one that has ended is not swept away and goes on moving.
  for (int i = 0; i < 40; ++i) {
    Wait(25);
    for (TEffect* e : {static_cast<TEffect*>(held.get()), static_cast<TEffect*>(free.get()),
                       static_cast<TEffect*>(puff.get()), static_cast<TEffect*>(drifting.get())})
      e->Update();
  }
  // A second past their life: the frozen ones stand and live on.
  EXPECT_EQ(held->x, 500);
  EXPECT_EQ(held->frame, heldFrame);
  EXPECT_EQ(held->removed, 0);
  EXPECT_EQ(puff->x, 100);
  EXPECT_EQ(puff->removed, 0);
  EXPECT_GT(free->x, 500);
  EXPECT_EQ(free->removed, 1);
  // One pixel for each of the 40 steps, including those after its life ran out.
  EXPECT_EQ(drifting->x, 140);
  EXPECT_EQ(drifting->removed, 1);
}

TEST_F(Particles, EachTimeStopIsTakenOutOfTheLifeOnce) {
  auto p = Make(1, 0, 0, 1000);
  auto puff = std::make_shared<TSmoke>();
  puff->Init(100, 100, 1, 0, 0, 0, 1000, gColorSmoke, 0, 0, 0);
  // Steps both effects at 25 ms a frame. A stop begins on its first stopped frame, with the clock
  // already advanced, and the flag is cleared before the updates of the first running frame, so
  // the effects themselves have to notice both changes.
  auto stepBoth = [&](int frames, bool stopped) {
    for (int i = 0; i < frames; ++i) {
      Wait(25);
      if (stopped && gTimeStopActive == 0) {
        gTimeStopActive = 1;
        gTimeStopStart = GameMillisecs();
      }
      if (!stopped) gTimeStopActive = 0;
      p->Update();
      puff->Update();
    }
  };
  // 1200 ms in all; each stop holds the life from its first frame to its last, 275 ms.
  stepBoth(8, false);
  stepBoth(12, true);
  stepBoth(8, false);
  stepBoth(12, true);
  stepBoth(8, false);
  const int now = GameMillisecs();
  // Twelve stopped frames span eleven gaps of 25 ms, hence 275. The start is moved forward by each
  // stop once, leaving an age of 550 + 100 = 650, within the life of 1000; the uncorrected 1200
  // would have ended the particle.
  EXPECT_EQ(now - p->start, 1200 - 2 * 275);
  EXPECT_EQ(now - puff->start, 1200 - 2 * 275);
  EXPECT_EQ(p->removed, 0);
}

// An age of 0 is not past a life of 0, so the first update keeps the particle but must leave its
// pixel black. One millisecond later it is over.
TEST_F(Particles, AParticleOfNoLifeDrawsNothingAndGoes) {
  auto p = Make(1, 0, 0, 0, 0);
  p->Update();
  EXPECT_EQ(Shown(500, 400), (TRgb{0, 0, 0}));
  Wait(1);
  p->Update();
  EXPECT_EQ(p->removed, 1);
}

TEST_F(Particles, ASmokePuffJittersByUnderAPixelAndNeverShrinksBelowZero) {
  AddImage(u"Smoke", 8, 8);
  auto puff = std::make_shared<TSmoke>();
  // The drift is 0 across and 2 down a step; the 1 after the time-stop flag turns the jitter on.
  puff->Init(100, 100, 0.02f, -0.01f, 0, 2, 5000, gColorSmoke, 1, 1, 0);
  for (int i = 1; i <= 10; ++i) {
    Wait(25);
    puff->Update();
    EXPECT_GE(puff->scale, 0);
    // Each step's jitter is below one pixel, so after i steps the sum is below i. Downwards it is
    // measured from the steady drift, 100 + 2 * i.
    EXPECT_LT(std::abs(puff->x - 100), static_cast<float>(i));
    EXPECT_LT(std::abs(puff->y - (100 + 2 * i)), static_cast<float>(i));
  }
  // The scale is used up after two steps; eight more without the clamp would bring it to -0.08.
  EXPECT_EQ(puff->scale, 0);
}

}  // namespace
