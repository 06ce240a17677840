// Track marks: fading over their life on the game clock, and laid in blood after a man.
#include "battle/effects/track_mark.h"
#include "battle/fixture.h"

namespace {

using TrackMarks = EffectsTest;

TEST_F(TrackMarks, FadeOutOverTheirLifeAndTurnBloodyWhileTheTankCarriesBlood) {
  AddImage(u"Track", 10, 10);
  auto tank = std::make_shared<TUnit>();
  tank->x = 200;
  tank->y = 200;
  tank->facing = 90;
  // One unit of blood covers just the first mark, so the one laid at x 200 is bloody and the one
  // at x 400 is plain, and a single pass can compare the two colours.
  tank->darkTracks = 1;
  gEffectsDensity = 0.1f;  // 10000 ms asked, 1000 given
  const int laid = GameMillisecs();
  SpawnTrackMark(*tank, 10000);
  tank->x = 400;
  SpawnTrackMark(*tank, 10000);
  EXPECT_EQ(tank->darkTracks, 0) << "each bloody mark uses one";
  struct TCase {
    int at;
    TRgb blood, plain;
    size_t left;
  };
  // Additive, in the blood colour (200, 0, 0) and the track colour (150, 150, 150).
  for (const TCase& c : {TCase{0, {200, 0, 0}, {150, 150, 150}, 2}, TCase{500, {100, 0, 0}, {75, 75, 75}, 2},
                         TCase{1001, {0, 0, 0}, {0, 0, 0}, 0}}) {
    // Each wait is measured from the moment the marks were laid, so the cases are absolute ages
    // and must stay in rising order. At 500 of 1000 ms half the colour is left: 200 becomes 100
    // and 150 becomes 75.
    Wait(laid + c.at - GameMillisecs());
    ResetDrawing();
    UpdateTrackMarks();
    // Both samples lie 24 pixels below the tank's coordinates on each axis: 200 - 24 = 176 and 400
    // - 24 = 376.
    const TRgb blood = Shown(176, 176), plain = Pixel(376, 176);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(blood[i], c.blood[i], 2) << "at " << c.at;
      EXPECT_NEAR(plain[i], c.plain[i], 2) << "at " << c.at;
    }
    EXPECT_EQ(gTrackMarks.Count(), c.left) << "at " << c.at;
  }
}

TEST_F(TrackMarks, AtNoDensityAMarkIsInvisibleAndGoesOnceTheClockMoves) {
  AddImage(u"Track", 10, 10);
  auto tank = std::make_shared<TUnit>();
  tank->x = 200;
  tank->y = 200;
  // Zero density turns the 10000 ms asked into a life of 0. The mark still outlasts an update at
  // the same clock reading, and one more millisecond removes it.
  gEffectsDensity = 0;
  SpawnTrackMark(*tank, 10000);
  UpdateTrackMarks();
  EXPECT_EQ(Shown(176, 176), (TRgb{0, 0, 0}));
  EXPECT_EQ(gTrackMarks.Count(), 1u);
  Wait(1);
  UpdateTrackMarks();
  EXPECT_TRUE(gTrackMarks.Empty());
}

}  // namespace
