// Turned (and turned and scaled) images on known pixels: where each image pixel lands, what
// they cover, filtering, mirroring, clipping and blending.
#include <cmath>

#include "draw_fixture.h"

namespace {

// Every pixel its own colour, so a drawn pixel tells which image pixel it came from.
std::array<int, 4> Distinct(int x, int y) { return {40 + 20 * x, 40 + 20 * y, 7, 255}; }

// Finds the image pixel whose colour `Distinct` gave; {-1, -1} for none.
std::array<int, 2> SourceOf(const TRgb& c) {
  if (c[2] != 7 || (c[0] - 40) % 20 || (c[1] - 40) % 20) return {-1, -1};
  return {(c[0] - 40) / 20, (c[1] - 40) / 20};
}

TEST_F(DrawTest, QuarterTurnAboutACentredAnchorMovesEveryPixelWhereExpected) {
  // Clockwise a quarter: image point (4 + dy, 2 - dx) lands dx, dy from the position; filtering
  // changes nothing when pixel centres meet pixel centres.
  for (int flags : {0, int(ImageFiltered)}) {
    Background({0, 0, 0});
    TImagePtr image = PaintedImage(8, 4, flags, Distinct);
    CenterImageAnchor(image);
    SetDrawRotation(90);
    DrawImageFrame(image, 100, 100);
    int drawn = 0;
    for (int y = 92; y < 108; y++)
      for (int x = 92; x < 108; x++) {
        const int u = 4 + (y - 100), v = 2 - (x - 100) - 1;
        const bool inside = u >= 0 && u < 8 && v >= 0 && v < 4;
        const std::array<int, 2> want = inside ? std::array<int, 2>{u, v} : std::array<int, 2>{-1, -1};
        const TRgb got = Pixel(x, y);
        EXPECT_EQ(SourceOf(got), want) << "at " << x << "," << y << " flags " << flags;
        if (inside) drawn++;
        else EXPECT_EQ(got, (TRgb{0, 0, 0})) << "at " << x << "," << y;
      }
    EXPECT_EQ(drawn, 32);
  }
}

TEST_F(DrawTest, EighthTurnCoversTheDiamondOfTheSquare) {
  // 20x20 turned 45 degrees about its centre: corners up, down, left and right, 10 * sqrt(2) out.
  TImagePtr square = SolidImage(20, 20, {255, 255, 255, 255}, ImageFiltered);
  CenterImageAnchor(square);
  SetDrawRotation(45);
  DrawImageFrame(square, 200, 200);
  int covered = 0;
  for (int y = 180; y < 220; y++)
    for (int x = 180; x < 220; x++) {
      const double dx = x + 0.5 - 200, dy = y + 0.5 - 200;
      const double reach = std::fabs(dx) + std::fabs(dy);  // in the square's turned frame, times sqrt(2)
      const TRgb got = Pixel(x, y);
      if (got == TRgb{255, 255, 255}) covered++;
      const TRgb want = reach < 10 * std::sqrt(2.0) ? TRgb{255, 255, 255} : TRgb{0, 0, 0};
      EXPECT_EQ(got, want) << x << "," << y;
    }
  // Pixel centres lie at whole sums |dx| + |dy| = k, 4k of them for each k up to 14.
  EXPECT_EQ(covered, 420);
  EXPECT_EQ(Pixel(200 + 13, 200), (TRgb{255, 255, 255})) << "the right corner";
  EXPECT_EQ(Pixel(208, 208), (TRgb{0, 0, 0})) << "drawn where the unturned corner lay";
}

TEST_F(DrawTest, TurnedAndScaledImagesWorkAboutATopLeftAnchor) {
  // A 4x4 image with a top-left anchor at (50, 50), every pixel drawn as a square of scale size.
  struct {
    float rotation, sx, sy;
    int left, top, right, bottom;  // the covered rectangle, right and bottom excluded
    int cornerX, cornerY;          // where image pixel (0, 0) lands
  } cases[] = {
      {90, 2, 2, 42, 50, 50, 58, 48, 50},
      {180, 2, 3, 42, 38, 50, 50, 48, 47},
      {270, 1, 2, 50, 46, 58, 50, 50, 49},
      {-90, 3, 3, 50, 38, 62, 50, 50, 47},
      {90, -2, 2, 42, 42, 50, 50, 48, 48},  // mirrored first, then turned
  };
  for (auto c : cases) {
    Background({0, 0, 0});
    TImagePtr image = PaintedImage(4, 4, 0, Distinct);
    SetDrawScale(c.sx, c.sy);
    SetDrawRotation(c.rotation);
    DrawImageFrame(image, 50, 50);
    for (int y = 30; y < 70; y++)
      for (int x = 30; x < 70; x++) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        EXPECT_EQ(SourceOf(Pixel(x, y))[0] >= 0, inside)
            << x << "," << y << " turned " << c.rotation << " scaled " << c.sx << "," << c.sy;
      }
    EXPECT_EQ(SourceOf(Pixel(c.cornerX, c.cornerY)), (std::array<int, 2>{0, 0})) << "turned " << c.rotation;
  }
}

TEST_F(DrawTest, MirroredAndHalfTurnedIsFlippedTheOtherWay) {
  TImagePtr image = PaintedImage(6, 4, 0, Distinct);
  CenterImageAnchor(image);
  SetDrawScale(-1, 1);
  SetDrawRotation(180);
  DrawImageFrame(image, 100, 100);
  SetDrawScale(1, -1);
  SetDrawRotation(0);
  DrawImageFrame(image, 200, 100);
  for (int y = 96; y < 104; y++)
    for (int x = -4; x < 4; x++) EXPECT_EQ(Pixel(100 + x, y), Pixel(200 + x, y)) << x << "," << y;
}

TEST_F(DrawTest, FilteredTurnsBlendNeighboursAndUnfilteredPicksThem) {
  // Black beside white, eight times larger and turned a quarter: the seam runs across a column.
  for (int flags : {0, int(ImageFiltered)}) {
    Background({0, 0, 255});
    TImagePtr image = PaintedImage(2, 1, flags, [](int x, int) {
      return x ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
    SetDrawScale(8, 8);
    SetDrawRotation(90);
    DrawImageFrame(image, 100, 100);  // covers x 92..99, y 100..115
    int previous = -1, between = 0;
    for (int y = 100; y < 116; y++) {
      const TRgb c = Pixel(96, y);
      EXPECT_EQ(c[0], c[2]) << "a grey at " << y;
      EXPECT_GE(c[0], previous) << "the ramp runs from black to white";
      previous = c[0];
      if (c[0] > 0 && c[0] < 255) between++;
    }
    EXPECT_EQ(Pixel(96, 100)[0], 0);
    EXPECT_EQ(Pixel(96, 115)[0], 255);
    if (flags) EXPECT_GE(between, 6) << "filtered: a ramp";
    else EXPECT_EQ(between, 0) << "unfiltered: nearest pixels only";
  }
}

TEST_F(DrawTest, TurnedImagesClipAtTheScreenEdges) {
  TImagePtr image = SolidImage(4, 4, {255, 0, 0, 255});
  CenterImageAnchor(image);
  SetDrawRotation(30);
  SetDrawScale(1000, 1000);
  DrawImageFrame(image, 512, 384);  // covers the whole screen
  for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}})
    EXPECT_EQ(Pixel(x, y), (TRgb{255, 0, 0})) << x << "," << y;
  Background({0, 0, 0});
  SetDrawScale(4, 4);
  DrawImageFrame(image, -2, -2);
  DrawImageFrame(image, 1025, 769);
  DrawImageFrame(image, -50, 300);  // wholly off screen
  EXPECT_EQ(Pixel(0, 0), (TRgb{255, 0, 0}));
  EXPECT_EQ(Pixel(1023, 767), (TRgb{255, 0, 0}));
  EXPECT_EQ(Pixel(0, 300), (TRgb{0, 0, 0}));
}

TEST_F(DrawTest, TurnsAHairOffAQuarterDrawAsTheQuarterTurn) {
  // Filtered, the slightest tilt would mix each pixel with a neighbour, which shows between
  // black and white; so near turns snap.
  TImagePtr image = PaintedImage(8, 4, ImageFiltered, [](int x, int y) {
    const int level = (x + y) % 2 * 255;
    return std::array<int, 4>{level, level, level, 255};
  });
  CenterImageAnchor(image);
  for (float hair : {0.00002f, -0.00002f})
    for (float quarter : {90.0f, 180.0f, -90.0f}) {
      Background({0, 0, 0});
      SetDrawRotation(quarter);
      DrawImageFrame(image, 100, 100);
      SetDrawRotation(quarter + hair);
      DrawImageFrame(image, 300, 100);
      for (int y = 92; y < 108; y++)
        for (int x = 92; x < 108; x++)
          ASSERT_EQ(Pixel(x + 200, y), Pixel(x, y)) << "at " << x << "," << y << " turned " << quarter + hair;
    }
}

struct TurnedBlendCase {
  const char* name;
  int mode;
  int flags;
  TRgb background;
  std::array<int, 4> sprite;
  TRgb colour;
  float alpha;
};

void PrintTo(const TurnedBlendCase& c, std::ostream* os) { *os << c.name; }

class TurnedBlending : public DrawTest, public ::testing::WithParamInterface<TurnedBlendCase> {};

// A turned sprite blends its inside exactly as the same sprite unturned.
TEST_P(TurnedBlending, MatchesTheUnturnedDraw) {
  const TurnedBlendCase& c = GetParam();
  Background(c.background);
  TImagePtr sprite = SolidImage(16, 16, c.sprite, c.flags);
  CenterImageAnchor(sprite);
  SetBlendMode(c.mode);
  SetDrawColor(c.colour[0], c.colour[1], c.colour[2]);
  SetDrawAlpha(c.alpha);
  DrawImageFrame(sprite, 100, 100);
  SetDrawRotation(33);
  DrawImageFrame(sprite, 200, 100);
  SetDrawRotation(0);
  for (auto [x, y] : {std::pair{0, 0}, {-4, 3}, {5, -5}})
    EXPECT_EQ(Pixel(200 + x, 100 + y), Pixel(100 + x, 100 + y)) << x << "," << y;
  EXPECT_EQ(Pixel(200 + 7, 100 + 7), c.background) << "drawn where the unturned corner lay";
  EXPECT_EQ(Pixel(200 + 11, 100), c.background) << "drawn outside the turned sprite";
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, TurnedBlending,
    ::testing::Values(
        TurnedBlendCase{"Alpha", BlendAlpha, 0, {100, 100, 100}, {200, 50, 0, 200}, {255, 128, 255}, 0.5f},
        TurnedBlendCase{"AdditiveModulated", BlendAdditive, 0, {100, 60, 20}, {100, 50, 200, 255}, {255, 128, 64},
                        0.5f},
        TurnedBlendCase{"AdditiveSaturates", BlendAdditive, ImageFiltered, {200, 200, 200}, {100, 100, 100, 255},
                        {255, 255, 255}, 1},
        TurnedBlendCase{"MultiplyDarkens", BlendMultiply, ImageFiltered, {200, 100, 50}, {128, 255, 0, 255},
                        {255, 128, 255}, 1},
        TurnedBlendCase{"Mask", BlendMask, 0, {0, 0, 0}, {200, 100, 50, 255}, {255, 255, 255}, 0.7f},
        TurnedBlendCase{"MaskBelowHalf", BlendMask, 0, {10, 20, 30}, {200, 100, 50, 255}, {255, 255, 255}, 0.3f},
        TurnedBlendCase{"Solid", BlendSolid, ImageFiltered, {0, 0, 0}, {200, 100, 50, 128}, {255, 200, 255}, 0.25f},
        TurnedBlendCase{"AlphaZero", BlendAlpha, 0, {10, 20, 30}, {255, 255, 255, 255}, {255, 255, 255}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
