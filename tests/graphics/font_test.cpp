// Fonts: measuring and drawing text.
#include "draw_fixture.h"
#include "platform/font.h"

namespace {

// Loads one TrueType file at several sizes and checks what measuring and drawing make of it. The
// text calls take no font argument: they use whichever font SetDrawFont made current, so that call
// has to come before measuring or drawing. The drawing test renders a word to the screen, and
// FindInk then scans the pixels to find where it landed and how strong its colour is.
const Text kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Fonts, WidthAndLineHeightGrowWithTheSize) {
  int lastWidth = 0, lastHeight = 0;
  for (int size : {14, 15, 18, 30}) {
    TDrawFontPtr font = LoadDrawFont(kFontPath, size, 4);
    ASSERT_TRUE(font) << size;
    SetDrawFont(font);
    const int width = MeasureTextWidth(u"Gravelmoor 1234");
    EXPECT_GT(width, lastWidth) << size;
    EXPECT_GT(FontLineHeight(), lastHeight) << size;
    EXPECT_GE(FontLineHeight(), size);
    lastWidth = width;
    lastHeight = FontLineHeight();
  }
  // The size 30 font is still current here, as the loop never unsets it.
  EXPECT_EQ(MeasureTextWidth(u""), 0);
  EXPECT_GT(MeasureTextWidth(u"WWW"), MeasureTextWidth(u"iii"));
  // Holds only while advances simply add up, with no kerning between b and c.
  EXPECT_EQ(MeasureTextWidth(u"ab") + MeasureTextWidth(u"cd"), MeasureTextWidth(u"abcd"));
}

TEST(Fonts, MissingOrBrokenFilesGiveNone) {
  EXPECT_FALSE(LoadDrawFont(u"/no/such/font.ttf", 15));
  EXPECT_FALSE(LoadDrawFont(FromLatin1(GM_SOURCE_DIR "/CMakeLists.txt"), 15));
  EXPECT_FALSE(LoadDrawFont(kFontPath, 0));
  SetDrawFont(nullptr);
  EXPECT_EQ(MeasureTextWidth(u"abc"), 0);
  EXPECT_EQ(FontLineHeight(), 0);
  DrawTextAt(u"abc", 0, 0);
}

// The bounding box of pixels that differ from black, and the strongest red seen.
struct TInk {
  // Starts as an inverted box, so a scan that meets no ink leaves left at 9999 and fails the upper
  // bound on it.
  int left = 9999, top = 9999, right = -1, bottom = -1, red = 0, green = 0;
};
// x1 and y1 are exclusive.
TInk FindInk(int x0, int y0, int x1, int y1) {
  TInk ink;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      TRgb c = Pixel(x, y);
      if (c == TRgb{0, 0, 0}) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      ink.red = std::max(ink.red, c[0]), ink.green = std::max(ink.green, c[1]);
    }
  return ink;
}

TEST_F(DrawTest, TextIsDrawnInTheCurrentColourFromItsTopLeftShiftedByTheOrigin) {
  SetDrawFont(LoadDrawFont(kFontPath, 18));
  const int width = MeasureTextWidth(u"HELLO"), height = FontLineHeight();
  SetDrawColor(255, 0, 0);
  SetDrawOrigin(5, 6);
  DrawTextAt(u"HELLO", 100, 50);
  DrawTextAt(u"HELLO", 100, 50);  // again, from the cache
  TInk ink = FindInk(90, 40, 240, 90);
  // The origin (5, 6) is added to (100, 50), so the text box starts at (105, 56); the slack of 3
  // pixels allows for the blank margin left of the H.
  EXPECT_GE(ink.left, 105);
  EXPECT_LE(ink.left, 108);
  EXPECT_GE(ink.top, 56);
  EXPECT_LE(ink.right, 105 + width);
  EXPECT_LE(ink.bottom, 56 + height);
  EXPECT_GT(ink.right - ink.left, width / 2);
  EXPECT_GE(ink.red, 250);
  EXPECT_EQ(ink.green, 0);
  // Half alpha halves the ink; anti-aliased edges hold values in between.
  ClearScreen();
  SetDrawAlpha(0.5f);
  DrawTextAt(u"HELLO", 100, 50);
  // Drawn once only: 255 at half alpha gives about 128, while a second pass over it would reach
  // about 191.
  ink = FindInk(90, 40, 240, 90);
  EXPECT_NEAR(ink.red, 128, 3);
}

}  // namespace
