/*
 * Checks the game clock and the joystick direction calls against time and stick positions fed in
 * through TTestHooks. Both keep their state in globals, so each fixture sets the ones it depends
 * on before a test runs.
 */
#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "harness/harness.h"
#include "platform/timing.h"

namespace {

class ClockTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    gClockLast = 0;
    gClockGameMs = 0;
    gClockPaused = 0;
  }
};

TEST_F(ClockTest, AdvancesOnlyWhileNotPausedAndDropsTheWaitOnResume) {
  const int32_t start = GameMillisecs();
  TTestHooks::AdvanceTime(40);
  EXPECT_EQ(GameMillisecs() - start, 40);
  gClockPaused = 1;
  TTestHooks::AdvanceTime(500);
  EXPECT_EQ(GameMillisecs() - start, 40);
  TTestHooks::AdvanceTime(500);
  gClockPaused = 0;
  // Drops the second 500 ms, which passed without a reading during the pause. What counts is 40
  // before the pause and 25 after it, hence 65.
  ResetGameClockReading();
  TTestHooks::AdvanceTime(25);
  EXPECT_EQ(GameMillisecs() - start, 65);
}

// The sides are 4 - 1 = 3 and 6 - 2 = 4, so the distance is 5.
TEST_F(ClockTest, PointDistance) { EXPECT_FLOAT_EQ(PointDistance(1, 2, 4, 6), 5.0f); }

class JoystickKeysTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    gJoy1Present = 1;
    gJoy2Present = 0;
    // Armed from the start, so the first push in a test counts as a hit.
    gJoyArmed[0] = gJoyArmed[1] = 1;
  }
  void TearDown() override {
    gJoy1Present = 0;
    GameHarness::TearDown();
  }
};

TEST_F(JoystickKeysTest, AHitCountsOncePerPushUntilTheStickRests) {
  TTestHooks::SetJoystick(0, true, -1.0, 0.0, 0);
  EXPECT_EQ(JoyStickLeft(1, 0), 1);
  EXPECT_EQ(JoyStickLeft(1, 0), 0);
  EXPECT_EQ(JoyStickLeft(0, 0), 1);  // the held state still answers
  RearmJoystick(0);
  EXPECT_EQ(JoyStickLeft(1, 0), 0);  // still pushed: not re-armed
  // The stick needn't be exactly centred: 0.05 off on both axes still counts as at rest and
  // re-arms it.
  TTestHooks::SetJoystick(0, true, 0.05, -0.05, 0);
  RearmJoystick(0);
  TTestHooks::SetJoystick(0, true, -1.0, 0.0, 0);
  EXPECT_EQ(JoyStickLeft(1, 0), 1);
}

TEST_F(JoystickKeysTest, OnlyTheEndOfTheAxisCountsAndAbsentPortsAnswerNothing) {
  TTestHooks::SetJoystick(0, true, -0.99, 1.0, 0);
  EXPECT_EQ(JoyStickLeft(0, 0), 0);
  EXPECT_EQ(JoyStickDown(0, 0), 1);
  EXPECT_EQ(JoyStickUp(0, 1), 0);
  EXPECT_EQ(JoyAnyButton(0, 1), 0);
}

}  // namespace
