/*
 * Checks how a TColorFade works out its colour and passes it to the drawing state, and that the
 * presets can be told apart. Apply and Blend leave their result in the fade's own fields, and the
 * tests compare those or read the drawing state back. Draw colour and alpha are global, so a test
 * that depends on the old alpha sets it first.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/color_presets.h"
#include "platform/graphics.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb DrawColor() {
  Rgb c{};
  GetDrawColor(c.r, c.g, c.b);
  return c;
}

// Channels are held between 0 and 254, so 255 and 300 both become 254 and -5 becomes 0.
TEST(ColorFade, ApplyClampsTo254InPlace) {
  auto white = TColorFade::Create(255, 255, 255);
  white->Apply();
  EXPECT_EQ(white->red, 254);
  EXPECT_EQ(DrawColor().g, 254);
  auto negative = TColorFade::Create(-5, 10, 300);
  negative->Apply();
  EXPECT_EQ(negative->red, 0);
  EXPECT_EQ(negative->blue, 254);
}

TEST(ColorFade, BlendTruncatesAndExtrapolates) {
  // The result is from + (to - from) * step / total: 50 + 50 * 5 / 10 = 75, and 100 / 3 is cut to
  // 33. Steps past the total carry on along the same line, so 20 of 10 gives 200.
  struct Case {
    int from, to, step, total, expected;
  } cases[] = {
      {50, 100, 5, 10, 75},
      {0, 100, 1, 3, 33},
      {60, 0, 15, 10, 0},    // -30 applied as 0
      {0, 100, 20, 10, 200},
      {100, 50, 0, 0, 100},  // a total of 0 holds the start colour
  };
  for (const Case& c : cases) {
    auto fade = TColorFade::Create(0, 0, 0);
    fade->SetFrom(0, c.from, 0, 0.0f);
    fade->SetTo(0, c.to, 0, 1.0f);
    fade->Blend(c.step, c.total);
    EXPECT_EQ(fade->green, c.expected) << c.from << "->" << c.to << " " << c.step << "/" << c.total;
  }
}

TEST(ColorFade, AlphaIsSetOnlyWithUseAlpha) {
  SetDrawAlpha(0.7f);
  auto fade = TColorFade::Create(0, 0, 0);
  fade->SetFrom(0, 0, 0, 0.0f);
  fade->SetTo(0, 0, 0, 1.0f);
  fade->Blend(1, 4);
  EXPECT_FLOAT_EQ(fade->alpha, 0.25f);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.7f);
  fade->useAlpha = 1;
  fade->Blend(1, 2);
  EXPECT_FLOAT_EQ(GetDrawAlpha(), 0.5f);
}

// What a player tells apart by colour: every preset exists to be drawn with, each player and the
// enemy wear their own colour in rings, glows and arrival sparks, and shadows are dark.
TEST(ColorPresets, EveryPresetIsMadeAndEachSideWearsItsOwnColour) {
  CreateColorPresets();
  const TColorFadePtr* all[] = {
      &gColorCirclePlayer1, &gColorCirclePlayer2, &gColorCircleEnemy, &gColorHighlight,   &gColorGunGlow,
      &gColorAlarm,         &gColorBulletTrail,   &gColorSparkPlayer1, &gColorTankSpray,  &gColorSparkPlayer2,
      &gColorSparkEnemy,    &gColorFire,          &gColorFlash,        &gColorNukeGlow,   &gColorPlayerTank,
      &gColorParalyze,      &gColorGroundParticle, &gColorSmoke,       &gColorRocketTrail, &gColorAirGlow,
      &gColorGroundDust,    &gColorButtonGlow,    &gColorMuzzleFlash,  &gColorDebris,     &gColorMine,
      &gColorBombDebris,    &gColorNukeDebris,    &gColorTrackBlood,   &gColorTrack,      &gColorGlowShield,
      &gColorBlood,         &gColorNormal,        &gColorShadow,       &gColorAmbient,    &gColorGlowPlayer1,
      &gColorGlowPlayer2,   &gColorWhite,         &gColorGlowEnemy,    &gColorGlowGun,    &gColorGlowRadar,
      &gColorBonusGlow};
  // The test is for a null pointer; the number in a failure counts from 0 in the order of the list
  // above.
  for (size_t i = 0; i < std::size(all); ++i) EXPECT_TRUE(*all[i]) << "preset " << i;

  using TRgb = std::array<int, 3>;
  auto now = [](const TColorFadePtr& f) { return TRgb{f->red, f->green, f->blue}; };
  // Sparks are compared by the colour their fade ends in, the rings and glows by their current
  // one.
  auto last = [](const TColorFadePtr& f) { return TRgb{f->toRed, f->toGreen, f->toBlue}; };
  const TRgb sides[][3] = {
      {now(gColorCirclePlayer1), now(gColorCirclePlayer2), now(gColorCircleEnemy)},
      {now(gColorGlowPlayer1), now(gColorGlowPlayer2), now(gColorGlowEnemy)},
      {last(gColorSparkPlayer1), last(gColorSparkPlayer2), last(gColorSparkEnemy)},
  };
  for (const auto& side : sides) {
    EXPECT_NE(side[0], side[1]);
    EXPECT_NE(side[0], side[2]);
    EXPECT_NE(side[1], side[2]);
  }
  const TRgb shadow = now(gColorShadow);
  // The three channels must add up to less than 192, an average below 64 each.
  EXPECT_LT(shadow[0] + shadow[1] + shadow[2], 3 * 64);
}

}  // namespace
