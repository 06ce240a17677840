/*
 * Checks how long a time stop lasts and which sounds mark its start and end. The global flag
 * gTimeStopActive and the active field of gTimeStop are kept in step by its Update.
 */
#include "battle/fixture.h"

TEST_F(BonusTest, TheStopEndsInTheFirstUpdateAfterItsTimeWithOneSound) {
  SwitchTimeStopOn();
  EXPECT_EQ(gTimeStopActive, 1);
  EXPECT_EQ(gTimeStopStart, Now());
  EXPECT_EQ(cache->Heard(u"timestop_in"), 1);
  Advance(7000);
  gTimeStop->Update();
  EXPECT_EQ(gTimeStopActive, 1) << "not before it is strictly over";
  Advance(1);
  // The second call shows that the closing sound is not repeated.
  gTimeStop->Update();
  gTimeStop->Update();
  EXPECT_EQ(gTimeStopActive, 0);
  EXPECT_EQ(gTimeStop->active, 0);
  EXPECT_EQ(cache->Heard(u"timestop_out"), 1);
}

TEST_F(BonusTest, ASecondStopWhileOneRunsMakesItSevenSecondsLonger) {
  const int began = Now();
  SwitchTimeStopOn();
  Advance(5000);
  SwitchTimeStopOn();
  EXPECT_EQ(gTimeStopStart, began);
  EXPECT_EQ(cache->Heard(u"timestop_in"), 1);
  // 5000 + 9000 is exactly the 14000 ms of both stops together, so it still holds until the next
  // millisecond.
  Advance(9000);
  gTimeStop->Update();
  EXPECT_EQ(gTimeStopActive, 1);
  Advance(1);
  gTimeStop->Update();
  EXPECT_EQ(gTimeStopActive, 0);
}

TEST_F(BonusTest, AStopSwitchedOffByTheLevelEndsWithoutALateSound) {
  SwitchTimeStopOn();
  Advance(1000);
  gTimeStopActive = 0;  // the level ended or the pause menu closed
  gTimeStop->Update();
  EXPECT_EQ(gTimeStop->active, 0);
  Advance(10000);
  gTimeStop->Update();
  EXPECT_EQ(cache->Heard(u"timestop_out"), 0);
  // The next stop starts afresh.
  SwitchTimeStopOn();
  // Back to 7000, not 14000: the stop cut short adds nothing.
  EXPECT_EQ(gTimeStop->duration, 7000);
  EXPECT_EQ(cache->Heard(u"timestop_in"), 2);
}
