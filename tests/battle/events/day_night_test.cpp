#include <gtest/gtest.h>

#include "battle/fixture.h"
#include "battle/map/day_night.h"
#include "platform/timing.h"

using DayNight = ExtrasTest;

namespace {

void ClockTo(uint32_t millis) { TTestHooks::AdvanceTime(millis - MillisecondClock()); }

}  // namespace

TEST_F(DayNight, PhaseAndTintFollowTheSystemClock) {
  gNightTint = {0, 0, 100};
  gDawnTint = {100, 50, 0};
  gDayTint = {200, 200, 200};
  gDuskTint = {150, 100, 50};
  struct Case {
    uint32_t clock;  // the cycle's time is the clock plus 20000, modulo 130000
    int phase;
    std::array<int, 3> tint;
  };
  // In clock order: the virtual clock only moves forward.
  const Case cases[] = {
      {50000, 3, {200, 200, 200}},   // dusk begins from the day tint
      {55000, 3, {175, 150, 125}},   // halfway to dusk
      {60000, 3, {150, 100, 50}},    // the dusk tint
      {65000, 3, {75, 50, 75}},      // halfway to night
      {70000, 2, {0, 0, 100}},       // night
      {115000, 4, {50, 25, 50}},     // halfway from night to dawn
      {120000, 4, {100, 50, 0}},     // the dawn tint
      {120001, 4, {100, 50, 0}},     // on from dawn toward day
      {129999, 4, {199, 199, 199}},  // integer steps fall short of the day tint
      {130000, 1, {200, 200, 200}},  // as at a clock reading of 0: day
  };
  for (const Case& c : cases) {
    ClockTo(c.clock);
    UpdateDayNight();
    EXPECT_EQ(gDayPhase, c.phase) << c.clock;
    EXPECT_EQ((std::array<int, 3>{gColorAmbient->red, gColorAmbient->green, gColorAmbient->blue}), c.tint) << c.clock;
  }
  ClockTo(120001);  // already there: the cross-fade now starts at the dawn tint
  UpdateDayNight();
  EXPECT_EQ((std::array<int, 3>{gColorAmbient->fromRed, gColorAmbient->fromGreen, gColorAmbient->fromBlue}),
            gDawnTint);
}

TEST_F(DayNight, RunsOnWhileTheGameClockStands) {
  gDayTint = {200, 200, 200};
  gDuskTint = {100, 100, 100};
  ClockTo(30000);  // day, 20 s before dusk
  gClockPaused = 1;
  const int game = GameMillisecs();
  ClockTo(60000);  // 30 s in the pause menu
  UpdateDayNight();
  EXPECT_EQ(GameMillisecs(), game);
  EXPECT_EQ(gDayPhase, 3);
  EXPECT_EQ(gColorAmbient->red, 100);
}
