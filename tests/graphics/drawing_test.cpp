// The drawing state machine on known pixels: blend modes, modulation, transforms, origin, tiling.
#include <cmath>
#include <limits>

#include "draw_fixture.h"
#include "harness/temp_folder.h"
#include "platform/stream.h"
#include "platform/timing.h"

namespace {

// Sets the global drawing state through free functions, draws small images of known colour on the
// headless 1024x768 display, and reads single pixels back to compare them with worked-out values.
// The fixture's SetUp opens that display and puts the state back to plain before a test starts.
// Within a test the state carries over from call to call, so colour, alpha, scale and blend mode
// must be set before the draw they are meant for. Comparisons through Near allow two steps a
// channel for rounding, while checks with EXPECT_EQ are exact. Tables of cases drive many tests:
// the blend cases run as separate parameterised tests, the others as loops that clear the
// background for each row.
struct BlendCase {
  const char* name;
  int mode;
  TRgb background;
  std::array<int, 4> sprite;  // r, g, b, a of every pixel
  TRgb colour;                // draw colour
  float alpha;                // draw alpha
  TRgb want;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendModes : public DrawTest, public ::testing::WithParamInterface<BlendCase> {};

// The sprite covers 100 to 107 both ways, so (104,104) lies well inside it and (99,104) is the
// first pixel to its left, which must still hold the background.
TEST_P(BlendModes, GiveTheExpectedPixel) {
  const BlendCase& c = GetParam();
  Background(c.background);
  TImagePtr sprite = SolidImage(8, 8, c.sprite);
  SetBlendMode(c.mode);
  SetDrawColor(c.colour[0], c.colour[1], c.colour[2]);
  SetDrawAlpha(c.alpha);
  DrawImageFrame(sprite, 100, 100);
  EXPECT_TRUE(Near(Pixel(104, 104), c.want));
  EXPECT_TRUE(Near(Pixel(99, 104), c.background)) << "drawn outside the sprite";
}

// Sums behind some rows: AlphaHalf gives 200 * 0.5 + 100 * 0.5 = 150. With the sprite's own alpha,
// 128/255 * 0.5 is about a quarter, and 200 becomes 50. Additive adds the scaled sprite to the
// whole background: 100 + 50 * 0.5 = 125. Multiply gives 200 * 128/255, about 100. The mask rows
// sit either side of one half, 0.7 and 0.3. The lambda turns each name into part of the test's
// name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Drawing, BlendModes,
    ::testing::Values(
        BlendCase{"AlphaHalf", BlendAlpha, {100, 100, 100}, {200, 50, 0, 255}, {255, 255, 255}, 0.5f, {150, 75, 50}},
        BlendCase{"AlphaOwnAlphaTimesDrawAlpha", BlendAlpha, {0, 0, 0}, {200, 200, 200, 128}, {255, 255, 255}, 0.5f,
                  {50, 50, 50}},
        BlendCase{"AlphaZeroDrawsNothing", BlendAlpha, {10, 20, 30}, {255, 255, 255, 255}, {255, 255, 255}, 0, {10, 20, 30}},
        BlendCase{"AdditiveScaledByAlpha", BlendAdditive, {100, 100, 100}, {100, 50, 0, 255}, {255, 255, 255}, 0.5f,
                  {150, 125, 100}},
        BlendCase{"AdditiveSaturates", BlendAdditive, {200, 200, 200}, {100, 100, 100, 255}, {255, 255, 255}, 1,
                  {255, 255, 255}},
        BlendCase{"MultiplyDarkens", BlendMultiply, {200, 100, 50}, {128, 255, 0, 255}, {255, 255, 255}, 1,
                  {100, 100, 0}},
        BlendCase{"MaskDrawsOpaqueWhateverTheAlpha", BlendMask, {0, 0, 0}, {200, 100, 50, 255}, {255, 255, 255},
                  0.7f, {200, 100, 50}},
        BlendCase{"MaskBelowHalfAlphaDrawsNothing", BlendMask, {0, 0, 0}, {200, 100, 50, 255}, {255, 255, 255},
                  0.3f, {0, 0, 0}},
        BlendCase{"MaskTransparentPixelKeepsBackground", BlendMask, {10, 20, 30}, {200, 100, 50, 0},
                  {255, 255, 255}, 1, {10, 20, 30}},
        BlendCase{"SolidIgnoresBothAlphas", BlendSolid, {0, 0, 0}, {200, 100, 50, 128}, {255, 255, 255}, 0.25f,
                  {200, 100, 50}},
        BlendCase{"ColourModulates", BlendAlpha, {0, 0, 0}, {255, 255, 200, 255}, {255, 128, 0}, 1, {255, 128, 0}},
        BlendCase{"ColourAndAlphaModulate", BlendAlpha, {0, 0, 0}, {255, 255, 255, 255}, {200, 100, 0}, 0.5f,
                  {100, 50, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, AlphaIsClampedAndNaNCountsAsZero) {
  struct {
    float set, want;
  } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto c : cases) {
    SetDrawAlpha(c.set);
    // Exact comparison is fine here because 0.25, 0 and 1 have exact float forms. A NaN let
    // through would fail, since NaN equals nothing, itself included.
    EXPECT_EQ(GetDrawAlpha(), c.want) << c.set;
  }
}

TEST_F(DrawTest, RotationIsClockwiseAboutTheAnchor) {
  // Left half red, right half blue; turned a quarter clockwise the right half points down.
  TImagePtr image = PaintedImage(8, 4, 0, [](int x, int) {
    return x < 4 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
  });
  // With the anchor in the middle, the unturned 8x4 image would cover x 96 to 103 and y 98 to 101.
  // After the quarter turn it covers x 98 to 101 and y 96 to 103, red above y 100 and blue from
  // there down.
  CenterImageAnchor(image);
  SetDrawRotation(90);
  DrawImageFrame(image, 100, 100);
  EXPECT_TRUE(Near(Pixel(100, 97), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(99, 102), {0, 0, 255}));
  // (102,99) is inside the unturned area but just right of the turned one, so it tells the two
  // apart.
  EXPECT_TRUE(Near(Pixel(102, 99), {0, 0, 0})) << "still drawn where the unturned image lay";
}

TEST_F(DrawTest, ScaleWorksAboutTheAnchor) {
  // The last row scales the axes separately: 4 * 3 gives x 10 to 21 and 4 * 0.5 gives y 10 to 11,
  // so (21,10) is the last column inside and y 12 is already outside.
  struct {
    bool centred;
    float sx, sy;
    int inX, inY, outX, outY;  // a pixel just inside and one just outside the drawn area
  } cases[] = {
      {false, 2, 2, 17, 17, 18, 18},   // top-left anchor: (10,10) to (17,17)
      {false, 2, 2, 10, 10, 9, 9},
      {true, 2, 2, 6, 6, 5, 5},        // centred anchor: (6,6) to (13,13)
      {true, 2, 2, 13, 13, 14, 14},
      {false, -1, 1, 9, 10, 10, 10},   // mirrored: left of the position
      {false, 3, 0.5f, 21, 10, 10, 12},
  };
  for (auto c : cases) {
    Background({0, 0, 0});
    // A new image for each row keeps a centred anchor from carrying over to the next.
    TImagePtr image = SolidImage(4, 4, {0, 255, 0, 255});
    if (c.centred) CenterImageAnchor(image);
    SetDrawScale(c.sx, c.sy);
    DrawImageFrame(image, 10, 10);
    EXPECT_TRUE(Near(Pixel(c.inX, c.inY), {0, 255, 0})) << c.sx << "," << c.sy << " centred " << c.centred;
    EXPECT_TRUE(Near(Pixel(c.outX, c.outY), {0, 0, 0})) << c.sx << "," << c.sy << " centred " << c.centred;
  }
  // Reads back what the last row of the table left set, so a row added at the end changes the two
  // values expected here.
  float sx = 0, sy = 0;
  GetDrawScale(sx, sy);
  EXPECT_EQ(sx, 3);
  EXPECT_EQ(sy, 0.5f);
}

TEST_F(DrawTest, FilteredImagesBlownUpMoreThanTwiceBlendNeighbours) {
  // Black beside white, unturned, scaled: the seam runs down the middle of the drawn area.
  struct {
    int flags;
    float scale;
    bool ramp;  // a run of greys between black and white, else nearest pixels only
  } cases[] = {
      {ImageFiltered, 8, true},
      {ImageFiltered, -8, true},  // mirrored: white first
      {0, 8, false},
      {ImageFiltered, 2, false},
      {ImageFiltered, 1.5f, false},
  };
  for (auto c : cases) {
    // Blue makes gaps show up: an undrawn pixel has red 0 and blue 255 and fails the test for grey
    // below.
    Background({0, 0, 255});
    TImagePtr image = PaintedImage(2, 1, c.flags, [](int x, int) {
      return x ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
    // The height takes the absolute scale, so a negative scale mirrors left to right only.
    SetDrawScale(c.scale, std::fabs(c.scale));
    DrawImageFrame(image, 100, 100);
    const int size = int(std::lround(2 * std::fabs(c.scale)));
    // For scale 8 the area is 16 wide and 8 high, so y is 104, halfway down. Mirrored, it runs
    // left from the position, over x 84 to 99.
    const int left = c.scale > 0 ? 100 : 100 - size, y = 100 + size / 4;
    // Starts beyond either end of the 0 to 255 range, so the first pixel passes the order check
    // whatever its value.
    int previous = c.scale > 0 ? -1 : 256, between = 0;
    for (int x = left; x < left + size; x++) {
      const TRgb p = Pixel(x, y);
      EXPECT_EQ(p[0], p[2]) << "a grey at " << x << " scale " << c.scale;
      if (c.scale > 0) EXPECT_GE(p[0], previous) << "black to white, scale " << c.scale;
      else EXPECT_LE(p[0], previous) << "white to black, scale " << c.scale;
      previous = p[0];
      if (p[0] > 0 && p[0] < 255) between++;
    }
    // The pixels on both sides must stay pure blue: blending neighbours may not spread past the
    // scaled area.
    EXPECT_TRUE(Near(Pixel(left - 1, y), {0, 0, 255})) << c.scale;
    EXPECT_TRUE(Near(Pixel(left + size, y), {0, 0, 255})) << c.scale;
    if (c.ramp) EXPECT_GE(between, 6) << "scale " << c.scale;
    else EXPECT_EQ(between, 0) << "scale " << c.scale << " flags " << c.flags;
  }
}

TEST_F(DrawTest, OriginShiftsImagesRectanglesAndLines) {
  SetDrawOrigin(30, 40);
  DrawImageFrame(SolidImage(2, 2, {255, 0, 0, 255}), 10, 10);
  SetDrawColor(0, 255, 0);
  FillRect(100, 100, 2, 2);
  SetDrawColor(0, 0, 255);
  // The origin moves the line to x 230, y 240 to 245, so the pixel read at y 242 is away from both
  // ends.
  DrawLineSegment(200, 200, 200, 205);
  EXPECT_TRUE(Near(Pixel(40, 50), {255, 0, 0}));
  EXPECT_TRUE(Near(Pixel(10, 10), {0, 0, 0}));
  EXPECT_TRUE(Near(Pixel(130, 140), {0, 255, 0}));
  EXPECT_TRUE(Near(Pixel(100, 100), {0, 0, 0}));
  EXPECT_TRUE(Near(Pixel(230, 242), {0, 0, 255}));
}

TEST_F(DrawTest, FillRectClipsAndBlends) {
  Background({100, 100, 100});
  SetDrawColor(200, 0, 0);
  SetDrawAlpha(0.5f);
  FillRect(-50, 700, 100, 500);  // runs off the left and bottom edges
  // The rectangle spans x -50 to 49 and y 700 to 1199, cut off at the screen's last row, 767. Red
  // comes to 200 * 0.5 + 100 * 0.5 = 150, and the other channels to 50.
  EXPECT_TRUE(Near(Pixel(0, 767), {150, 50, 50}));
  EXPECT_TRUE(Near(Pixel(49, 700), {150, 50, 50}));
  EXPECT_TRUE(Near(Pixel(50, 700), {100, 100, 100}));
  SetBlendMode(BlendAdditive);
  SetDrawColor(100, 100, 100);
  SetDrawAlpha(1);
  FillRect(500, 500, -10, -10);  // a negative size spans back from the corner
  EXPECT_TRUE(Near(Pixel(495, 495), {200, 200, 200}));
  // Far outside the screen and non-finite sizes draw nothing and do not fail.
  FillRect(1e30f, 0, 10, 10);
  FillRect(0, 0, std::numeric_limits<float>::infinity(), 10);
  // Additive blending is still on, so a rectangle drawn here from the infinite width would have
  // raised this pixel to 200.
  EXPECT_TRUE(Near(Pixel(5, 5), {100, 100, 100}));
}

TEST_F(DrawTest, TilingCoversTheViewportWithItsPhaseFollowingPositionOriginAndAnchor) {
  // A tile whose top-left pixel alone is red shows where each tile starts.
  TImagePtr tile = PaintedImage(4, 4, 0, [](int x, int y) {
    return x == 0 && y == 0 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 255, 0, 255};
  });
  struct {
    int originX, originY;
    float x, y, anchorX, anchorY;
    // The phase is origin plus position minus anchor, modulo 4 and never negative. Row two gives
    // 11 and 22, so 3 and 2; row three turns -7 and -5 into 1 and 3; an anchor of 1 takes one off
    // each in row four.
    int phaseX, phaseY;  // where tile corners fall, modulo 4
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},
      {10, 20, 1, 2, 0, 0, 3, 2},
      {-7, -5, 0, 0, 0, 0, 1, 3},
      {10, 20, 1, 2, 1, 1, 2, 1},
  };
  for (auto c : cases) {
    Background({0, 0, 0});
    SetDrawOrigin(c.originX, c.originY);
    SetImageAnchor(tile, c.anchorX, c.anchorY);
    TileImageOverViewport(tile, c.x, c.y);
    EXPECT_TRUE(Near(Pixel(c.phaseX, c.phaseY), {255, 0, 0})) << c.originX << "," << c.originY;
    // 1020 and 764 are multiples of 4, so this is the same corner in the last tile at the bottom
    // right.
    EXPECT_TRUE(Near(Pixel(1020 + c.phaseX, 764 + c.phaseY), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel((c.phaseX + 1) % 4, c.phaseY), {0, 255, 0}));
    for (TRgb corner : {Pixel(0, 0), Pixel(1023, 0), Pixel(0, 767), Pixel(1023, 767)})
      EXPECT_NE(corner, (TRgb{0, 0, 0})) << "viewport not covered";
  }
}

TEST_F(DrawTest, NoneOrAFrameOutsideTheStripDrawsNothing) {
  TImagePtr image = SolidImage(4, 4, {255, 255, 255, 255});
  DrawImageFrame(nullptr, 0, 0);
  // The image has a single frame, number 0, so 1, -1 and the 5 given to the tiling below all lie
  // outside the strip.
  DrawImageFrame(image, 0, 0, 1);
  DrawImageFrame(image, 0, 0, -1);
  TileImageOverViewport(nullptr);
  TileImageOverViewport(image, 0, 0, 5);
  SetDrawScale(std::numeric_limits<float>::quiet_NaN(), 1);
  DrawImageFrame(image, 0, 0);
  // Back to a plain scale, so that the position alone is what stops the next two draws.
  SetDrawScale(1, 1);
  DrawImageFrame(image, std::numeric_limits<float>::infinity(), 0);
  DrawImageFrame(image, -1e30f, 1e30f);
  // 0 and 3 are the edge columns of an image drawn at the origin; 500 would show a stray tiling.
  for (int x : {0, 3, 500})
    EXPECT_TRUE(Near(Pixel(x, 1), {0, 0, 0}));
}

// An opaque image is drawn as a copy; once its pixels change, what became clear or half clear
// shows the background again, turned or not.
TEST_F(DrawTest, AnOpaqueImageMadeClearShowsWhatLiesBelow) {
  // For alpha 128, about half of each colour shows: 200 * 0.502 + 10 * 0.498 is about 105 in red.
  const struct {
    int alpha;
    TRgb want;  // over (10, 20, 30) at full tint
  } changes[] = {{0, {10, 20, 30}}, {128, {105, 60, 40}}};
  for (float angle : {0.0f, 90.0f, 30.0f})
    for (const auto& change : changes) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << " alpha " << change.alpha);
      TImagePtr image = SolidImage(8, 8, {200, 100, 50, 255});
      // Turning about the middle keeps the pixel at (100,100) inside the image at all three
      // angles.
      SetImageAnchor(image, 4, 4);
      SetDrawRotation(angle);
      Background({0, 0, 0});
      SetDrawColor(254, 254, 254);
      // This draw has to come before the pixels change, so that the image has already been drawn
      // as opaque. The 254 tint takes red from 200 to 199.
      DrawImageFrame(image, 100, 100);
      EXPECT_TRUE(Near(Pixel(100, 100), {199, 100, 50}));
      TPixmapPtr pixels = LockImagePixels(image, 0, true, false);
      for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) pixels->PixelAddress(x, y)[3] = uint8_t(change.alpha);
      UnlockImagePixels(image, 0);
      Background({10, 20, 30});
      SetDrawColor(255, 255, 255);
      DrawImageFrame(image, 100, 100);
      EXPECT_TRUE(Near(Pixel(100, 100), change.want));
    }
  SetDrawRotation(0);  // the drawing state outlives the test
}

TEST_F(DrawTest, GrabCopiesTheBackBufferIntoAnImage) {
  SetDrawColor(10, 200, 30);
  FillRect(100, 50, 10, 10);
  TImagePtr grab = CreateBlankImage(20, 20, 1, ImageDynamic);
  // Screen position (95,45) becomes the image's (0,0), so the rectangle's corner at (100,50) lands
  // on (5,5), and (4,4) is background, stored with full alpha.
  GrabScreenToImage(grab, 95, 45);
  TPixmapPtr pixels = LockImagePixels(grab, 0, true, false);
  const uint8_t* inside = pixels->PixelAddress(5, 5);
  const uint8_t* outside = pixels->PixelAddress(4, 4);
  EXPECT_EQ((std::array<int, 4>{inside[0], inside[1], inside[2], inside[3]}), (std::array<int, 4>{10, 200, 30, 255}));
  EXPECT_EQ((std::array<int, 4>{outside[0], outside[1], outside[2], outside[3]}), (std::array<int, 4>{0, 0, 0, 255}));
  UnlockImagePixels(grab, 0);
  // The grab draws like any image.
  ClearScreen();
  // The draw colour tints images too: left at (10, 200, 30), it would darken the grab's green from
  // 200 to about 157.
  SetDrawColor(255, 255, 255);
  DrawImageFrame(grab, 0, 0);
  EXPECT_TRUE(Near(Pixel(5, 5), {10, 200, 30}));
  // Partly or wholly off screen: what lies on screen is copied, the rest stays.
  GrabScreenToImage(grab, 1015, 760);
  GrabScreenToImage(grab, 5000, -5000);
  pixels = LockImagePixels(grab, 0, true, false);
  // The grab at (1015,760) has just 9 by 8 pixels on screen, so (12,12) must still hold the green
  // of the first grab.
  EXPECT_EQ(pixels->PixelAddress(12, 12)[1], 200) << "a grab off screen overwrote the image";
}

TEST_F(DrawTest, ImagesSurviveSwitchingBetweenWindowAndFullScreen) {
  TImagePtr image = SolidImage(4, 4, {20, 40, 60, 255});
  DrawImageFrame(image, 0, 0);  // made into a texture in the window
  // The same image handle is drawn after each reopening without being loaded again. No drawing
  // state is set again either, so the expected colour also needs tint, alpha and scale to be plain
  // in the new mode.
  for (int depth : {16, 0}) {
    CloseGraphicsMode();
    EXPECT_FALSE(GraphicsOpen());
    ASSERT_TRUE(OpenGraphics(1024, 768, depth, 75, 2));
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_EQ(ScreenHeight(), 768);
    ClearScreen();
    DrawImageFrame(image, 0, 0);
    EXPECT_TRUE(Near(Pixel(2, 2), {20, 40, 60})) << "depth " << depth;
  }
}

TEST_F(DrawTest, FlipShowsTheFrameAndSavesItAsPng) {
  SetDrawColor(250, 0, 0);
  FillRect(0, 0, 16, 16);
  FlipBuffers();
  // Read after the flip: the finished frame must remain readable, and the PNG below is saved from
  // that point too.
  EXPECT_TRUE(Near(Pixel(3, 3), {250, 0, 0}));
  const TTempFolder folder;
  const std::string path = (folder.Path() / "frame.png").string();
  ASSERT_TRUE(TTestHooks::SaveFramePng(path));
  TImagePtr reread = LoadImageFile(OpenFileRead(FromLatin1(path)), 0);
  ASSERT_TRUE(reread);
  EXPECT_EQ(GetImageWidth(reread), 1024);
  EXPECT_EQ(GetImageHeight(reread), 768);
}

}  // namespace

namespace {

TEST_F(DrawTest, FlipTellsTheHooksAndKeepsVirtualTime) {
  int seen = 0;
  // The hook runs inside FlipBuffers, so it must be in place before the first flip. The square is
  // drawn once but checked at all 20 flips, so the picture must also survive from one flip to the
  // next.
  TTestHooks::OnFrame([&](int frame) {
    seen = frame;
    // The finished frame is still readable from the hook.
    EXPECT_TRUE(Near(Pixel(1, 1), {0, 0, 200}));
  });
  SetDrawColor(0, 0, 200);
  FillRect(0, 0, 4, 4);
  const uint32_t before = MillisecondClock();
  for (int i = 0; i < 20; i++) FlipBuffers();
  EXPECT_EQ(seen, 20);
  EXPECT_EQ(TTestHooks::FrameCount(), 20);
  EXPECT_EQ(MillisecondClock(), before) << "a flip moved the virtual clock";
}

TEST_F(DrawTest, FocusFollowsTheTestHookAndCountsAsHeldWhenTheDriverCannotTell) {
  // Asked before the test sets the hook, so this is the answer without one; the calls after it
  // show the hook deciding both ways.
  EXPECT_TRUE(GetFocus());
  TTestHooks::SetFocus(false);
  EXPECT_FALSE(GetFocus());
  TTestHooks::SetFocus(true);
  EXPECT_TRUE(GetFocus());
}

}  // namespace
