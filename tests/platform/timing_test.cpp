#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/timing.h"

using TimingTest = GameHarness;

TEST_F(TimingTest, OneWaitPerTickWithoutCatchUp) {
  auto timer = CreateTickTimer(40.0);
  ASSERT_TRUE(timer);
  const uint32_t start = MillisecondClock();
  // Nothing pending: each wait sleeps to the next tick and hands out exactly that one.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(WaitForTicks(timer), 1);
    EXPECT_EQ(MillisecondClock() - start, 25u * i);
  }
  // A pass that overran by four ticks and a bit: all pending ticks at once, no sleep.
  TTestHooks::AdvanceTime(110);  // now 185 ms: ticks 4..7 pending
  EXPECT_EQ(WaitForTicks(timer), 4);
  EXPECT_EQ(MillisecondClock() - start, 185u);
  // No catch-up: the next wait sleeps only to the following tick boundary (200 ms).
  EXPECT_EQ(WaitForTicks(timer), 1);
  EXPECT_EQ(MillisecondClock() - start, 200u);
}

TEST_F(TimingTest, TicksFollowTheClockWithoutDrift) {
  auto timer = CreateTickTimer(40.0);
  const uint32_t start = MillisecondClock();
  int ticks = 0;
  for (int frame = 0; frame < 400; ++frame) {
    TTestHooks::AdvanceTime(7);  // work done in the frame
    ticks += WaitForTicks(timer);
  }
  EXPECT_EQ(ticks, 400);
  EXPECT_EQ(MillisecondClock() - start, 400u * 25);  // 10 s on the spot, not 10 s plus rounding
}

TEST_F(TimingTest, VirtualClockMovesOnlyWhenTold) {
  const uint32_t t0 = MillisecondClock();
  EXPECT_EQ(t0, 1000u);  // virtual time starts a second in
  EXPECT_EQ(MillisecondClock(), t0);
  SleepMillis(30);
  SleepMillis(-5);
  EXPECT_EQ(MillisecondClock(), t0 + 30);
  TTestHooks::AdvanceTime(12);
  EXPECT_EQ(MillisecondClock(), t0 + 42);
  EXPECT_FALSE(CreateTickTimer(0.0));
  EXPECT_EQ(WaitForTicks(nullptr), 0);
}

TEST(Timing, RealClockIsMonotonic) {
  TTestHooks::Reset();
  // Read the clock first: a stall between the two calls must not shorten what we measure.
  const uint32_t start = MillisecondClock();
  auto timer = CreateTickTimer(200.0);  // 5 ms ticks keep the test short
  int ticks = 0;
  while (ticks < 4) ticks += WaitForTicks(timer);
  const uint32_t elapsed = MillisecondClock() - start;
  EXPECT_GE(elapsed, 19u);
  EXPECT_LT(elapsed, 1000u);
}
