/*
 * Checks a timer that yields a pulsing value and a slowly sinking fade, both worked out from the
 * clock when Update is called. Start sets the period and the duration, while the tests set active,
 * and where the phase matters cycleStart, themselves.
 */
#include "battle/units/pulse_timer.h"

#include "battle/fixture.h"

using PulseTimerTest = UnitsTest;

TEST_F(PulseTimerTest, PulseRisesAndFallsOverEachPeriodWhileFadeSinksToAHalf) {
  TPulseTimer timer;
  timer.cycleStart = Now();
  timer.Start(1000, 5000);
  timer.active = 1;
  struct Case {
    int at;
    float value;
    float fade;
  };
  // The pulse restarts at the first reading past its period.
  const Case cases[] = {{0, 0.0f, 1.0f},      {250, 0.25f, 0.975f}, {500, 0.5f, 0.95f},
                        {750, 0.25f, 0.925f}, {1000, 0.0f, 0.9f},   {1001, 0.0f, 0.8999f},
                        {1251, 0.25f, 0.8749f}, {4000, 0.0f, 0.6f}, {5000, 0.0f, 0.5f}};
  // Value climbs to 0.5 at mid-period and falls back; fade is 1 - 0.5 * t / 5000, so 250 ms gives
  // 0.975. The reading at 1001 restarts the pulse, which puts 1251 at 250 ms into the new one.
  int elapsed = 0;
  for (const Case& c : cases) {
    Advance(c.at - elapsed);
    elapsed = c.at;
    timer.Update();
    EXPECT_NEAR(timer.value, c.value, 1e-4) << "at " << c.at;
    EXPECT_NEAR(timer.fade, c.fade, 1e-4) << "at " << c.at;
    EXPECT_EQ(timer.active, 1) << "at " << c.at;
  }
}

TEST_F(PulseTimerTest, RunsOutAfterItsDurationAndThenAnswersOneKeepingItsFade) {
  TPulseTimer timer;
  timer.Start(1000, 5000);
  timer.active = 1;
  Advance(5001);
  timer.Update();  // the run-out update still computes the last fade
  EXPECT_EQ(timer.active, 0);
  const float lastFade = timer.fade;
  EXPECT_NEAR(lastFade, 0.5f, 1e-3);
  Advance(3000);
  timer.Update();
  EXPECT_EQ(timer.value, 1.0f);
  EXPECT_EQ(timer.fade, lastFade);
}

TEST_F(PulseTimerTest, NeverStartedTimerIsInvisible) {
  TPulseTimer timer;
  timer.Update();
  EXPECT_EQ(timer.value, 1.0f);
  EXPECT_EQ(timer.fade, 0.0f);
}

TEST_F(PulseTimerTest, TimeStopHoldsTheDurationAndItRunsInFullAfterwards) {
  TPulseTimer timer;
  timer.Start(1000, 5000);
  timer.active = 1;
  Advance(4900);
  gTimeStopActive = 1;
  for (int i = 0; i < 400; ++i) {  // ten seconds of stop
    Advance(25);
    timer.Update();
    ASSERT_EQ(timer.active, 1);
    EXPECT_NEAR(timer.fade, 1.0f, 1e-6);  // full strength meanwhile
  }
  gTimeStopActive = 0;
  // The 4900 ms before the stop no longer count: the duration runs afresh from the last update
  // within it, so 4999 ms is still active and 5001 is not.
  Advance(4999);
  timer.Update();
  EXPECT_EQ(timer.active, 1);
  Advance(2);
  timer.Update();
  EXPECT_EQ(timer.active, 0);
}

TEST_F(PulseTimerTest, RestartKeepsThePulsePhase) {
  TPulseTimer timer;
  timer.cycleStart = Now();
  timer.Start(1000, 5000);
  timer.active = 1;
  Advance(300);
  timer.Update();
  // Start renews the duration, which brings fade back to 1, but leaves cycleStart alone: 300 ms
  // into the period the value is still 0.3.
  timer.Start(1000, 7000);
  timer.Update();
  EXPECT_NEAR(timer.value, 0.3f, 1e-4);
  EXPECT_NEAR(timer.fade, 1.0f, 1e-6);
}
