#include <gtest/gtest.h>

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

TEST(ColorPresets, MadeWithTheirValues) {
  CreateColorPresets();
  EXPECT_EQ(gColorCircleEnemy->red, 254);
  EXPECT_EQ(gColorCircleEnemy->green, 111);
  EXPECT_EQ(gColorFire->fromGreen, 192);
  EXPECT_EQ(gColorFire->toBlue, 22);
  EXPECT_EQ(gColorBulletTrail->useAlpha, 1);
  EXPECT_FLOAT_EQ(gColorBulletTrail->fromAlpha, 0.2f);
  EXPECT_EQ(gColorBonusGlow->blue, 160);
  EXPECT_EQ(gColorShadow->useAlpha, 0);
}

}  // namespace
