// Air raids: when they come, where they enter and head, how far they fly, their smoke, the
// time stop and the missile's exit shake.
#include <cmath>

#include "battle/effects/screen_shake.h"
#include "battle/effects/smoke.h"
#include "battle/events/aircraft.h"
#include "battle/fixture.h"
#include "platform/mathdeg.h"

namespace {

using AirRaid = AircraftTest;

int Planes() { return static_cast<int>(AircraftTest::All<TAircraft>(gEffects).size()); }

TEST_F(AirRaid, ComesOnlyMoreThanSixSecondsAfterThePreviousRaidBegan) {
  gLastAirRaidTime = GameMillisecs();
  Frames(240);  // 6000 ms: never yet
  EXPECT_EQ(Planes(), 0);
  // One frame in five on average: soon after.
  for (int i = 0; i < 200 && Planes() == 0; ++i) Frame();
  ASSERT_EQ(Planes(), 1);
  const auto plane = All<TAircraft>(gEffects).at(0);
  EXPECT_EQ(gLastAirRaidTime, GameMillisecs());
  EXPECT_EQ(gLastAirRaidKind, plane->kind);
  // None during a time stop, however long it has been.
  ListClear(gEffects);
  gLastAirRaidTime = 0;
  StartStop();
  Frames(100);
  EXPECT_EQ(Planes(), 0);
}

TEST_F(AirRaid, EntersOffACornerHeadsAcrossTheScreenAndLeavesAfterItsFlight) {
  for (int seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    const int kind = 1 + seed % 3;
    const int shakesBefore = static_cast<int>(All<TScreenShake>(gEffects).size());
    SpawnAircraft(kind);
    gLastAirRaidTime = 1 << 30;  // no other raid during this one
    const auto plane = All<TAircraft>(gEffects).at(0);
    EXPECT_EQ(plane->speed, kind == 2 ? 6.0f : 11.0f);
    EXPECT_TRUE((plane->startX >= -512 && plane->startX <= 0) || (plane->startX >= 1024 && plane->startX <= 1536));
    EXPECT_TRUE((plane->startY >= -384 && plane->startY <= 0) || (plane->startY >= 768 && plane->startY <= 1152));
    const double toCentre = ATan2Deg(384 - plane->startY, 512 - plane->startX);
    EXPECT_LE(std::fabs(plane->heading - toCentre), 21.0);
    bool overScreen = false;
    int frames = 0;
    int shakeFrame = -1;
    while (plane->removed == 0 && frames < 400) {
      Frame();
      ++frames;
      overScreen |= plane->x >= 0 && plane->x <= 1024 && plane->y >= 0 && plane->y <= 768;
      if (shakeFrame < 0 && static_cast<int>(All<TScreenShake>(gEffects).size()) > shakesBefore) shakeFrame = frames;
    }
    EXPECT_TRUE(overScreen);
    const float flown = PointDistance(plane->x, plane->y, plane->startX, plane->startY);
    EXPECT_GT(flown, 1992.0f);
    EXPECT_LE(flown, 1992.0f + plane->speed);
    EXPECT_FALSE(plane->x >= -100 && plane->x <= 1124 && plane->y >= -100 && plane->y <= 868);
    // Only a missile shakes the screen, as it leaves far off the screen.
    EXPECT_EQ(shakeFrame, kind == 3 ? frames : -1);
    EXPECT_EQ(Planes(), 0);
    ListClear(gEffects);
  }
}

TEST_F(AirRaid, SmokeOfEachKindAndNoneWhileTimeStands) {
  // Puffs in eight frames: a fighter's every 75 ms, a bomber's two every 75, a missile's every frame.
  struct {
    int kind;
    int puffs;
    TColorFadePtr* fade;
  } cases[] = {{1, 3, &gColorAirGlow}, {2, 6, &gColorAirGlow}, {3, 8, &gColorRocketTrail}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SpawnAircraft(c.kind);
    Frames(8);
    auto puffs = All<TSmoke>(gEffects);
    ASSERT_EQ(static_cast<int>(puffs.size()), c.puffs);
    for (const auto& puff : puffs) EXPECT_EQ(puff->fade, *c.fade);
    StartStop();
    const auto plane = All<TAircraft>(gEffects).at(0);
    const float x = plane->x, y = plane->y;
    Frames(20);
    EXPECT_EQ(All<TSmoke>(gEffects).size(), puffs.size());
    EXPECT_EQ(plane->x, x);
    EXPECT_EQ(plane->y, y);
    EndStop();
    ListClear(gEffects);
  }
}

TEST_F(AirRaid, AnUnknownKindIsGoneAtItsFirstStepInsteadOfHangingForever) {
  SpawnAircraft(0);
  Frame();
  EXPECT_EQ(Planes(), 0);
}

}  // namespace
