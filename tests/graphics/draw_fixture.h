#pragma once
// A headless display and small images of known pixels for the drawing tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/test_hooks.h"

using TRgb = std::array<int, 3>;

// An image whose every pixel is computed by `paint(x, y)` as {r, g, b, a}.
template <typename Paint>
TImagePtr PaintedImage(int w, int h, int flags, Paint paint) {
  TImagePtr image = CreateBlankImage(w, h, 1, flags);
  TPixmapPtr pixmap = LockImagePixels(image, 0, true, true);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      std::array<int, 4> c = paint(x, y);
      for (int i = 0; i < 4; i++) pixmap->PixelAddress(x, y)[i] = uint8_t(c[i]);
    }
  UnlockImagePixels(image, 0);
  return image;
}

inline TImagePtr SolidImage(int w, int h, std::array<int, 4> colour, int flags = 0) {
  return PaintedImage(w, h, flags, [&](int, int) { return colour; });
}

inline TRgb Pixel(int x, int y) {
  TRgb c{-1, -1, -1};
  EXPECT_TRUE(TTestHooks::ReadPixel(x, y, c[0], c[1], c[2])) << "at " << x << "," << y;
  return c;
}

// Channels within `tolerance` of each other (blending rounds differently per renderer).
inline ::testing::AssertionResult Near(const TRgb& got, const TRgb& want, int tolerance = 2) {
  for (int i = 0; i < 3; i++)
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << got[0] << "," << got[1] << "," << got[2] << ") want ("
                                           << want[0] << "," << want[1] << "," << want[2] << ")";
  return ::testing::AssertionSuccess();
}

// The headless harness with the 1024x768 display open and a plain drawing state.
class DrawTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    SetAutoCenterAnchor(false);
    SetDrawOrigin(0, 0);
    SetDrawScale(1, 1);
    SetDrawRotation(0);
    SetDrawAlpha(1);
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendAlpha);
    Background({0, 0, 0});
  }
  void Background(TRgb c) {
    SetClearColor(c[0], c[1], c[2]);
    ClearScreen();
  }
};
