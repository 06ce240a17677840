#include "battle/units/speech_bubble.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "battle/fixture.h"
#include "battle/map/map.h"
#include "core/speech.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace {

// The grey of the bubble's box over a white screen at bubble alpha a: (30, 30, 30) at a / 2.
int BoxGrey(float a) { return static_cast<int>(255.0f - (255.0f - 30.0f) * a * 0.5f + 0.5f); }

}  // namespace

class SpeechBubbleTest : public UnitsTest {
 protected:
  void TearDown() override {
    ListClear(gSpeechBubbles);
    SetDrawFont(nullptr);
    UnitsTest::TearDown();
  }
  // The game's own font, which sizes the lines as in the battle.
  static void UseGameFont() {
    const TDrawFontPtr font = LoadDrawFont(FromUtf8(std::string(GM_GAME_DIR) + "/media/font.ttf"), 15, 4);
    ASSERT_TRUE(font);
    SetDrawFont(font);
  }
  // Draws the bubble alone on white and answers the grey just inside its box's top-left corner.
  static int DrawnGrey(TSpeechBubble& bubble, int boxX, int boxY) {
    SetClearColor(255, 255, 255);
    ClearScreen();
    std::vector<TBubbleBox> drawn;
    bubble.Draw(drawn);
    FlipBuffers();
    int r = -1, g = -1, b = -1;
    EXPECT_TRUE(TTestHooks::ReadPixel(boxX + 1, boxY + 1, r, g, b));
    return r;
  }
  static std::shared_ptr<TUnit> UnitAt(float x, float y) {
    auto unit = std::make_shared<TUnit>();
    unit->x = x;
    unit->y = y;
    return unit;
  }
  // Where a line's box stands when no other line is near.
  static TBubbleBox AloneBox(float x, float y, const Text& text) {
    const int w = MeasureTextWidth(text) + 10, h = FontLineHeight() + 10;
    const int boxY = static_cast<int>(y <= 100 ? y : y - 60) - 5;
    return {KeepInsideField(static_cast<int>(x), w - 5, 5) - 5, std::clamp(boxY, 0, gScreenHeight - h), w, h};
  }
};

namespace {

// A line a tank says, and how far that tank moves each frame.
struct TLine {
  float x, y;
  const char16_t* text;
  float stepX = 0, stepY = 0;
};

// A pixel of the last frame shown that is not white; none outside the screen.
bool Dark(int x, int y) {
  int r = 255, g = 255, b = 255;
  if (x < 0 || y < 0 || x >= gScreenWidth || y >= gScreenHeight) return false;
  EXPECT_TRUE(TTestHooks::ReadPixel(x, y, r, g, b));
  return r != 255 || g != 255 || b != 255;
}

// The boxes of the lines on rows top..bottom of the last frame shown (on white): each
// rectangle of pixels that are not white with nothing but white around it. Lines that cover or
// touch each other show no such box.
std::vector<TBubbleBox> BoxesShown(int top, int bottom) {
  std::vector<TBubbleBox> seen;  // every patch found, a lone box or not
  std::vector<TBubbleBox> boxes;
  auto inSeen = [&](int x, int y) {
    return std::any_of(seen.begin(), seen.end(), [&](const TBubbleBox& s) {
      return s.x <= x && x < s.x + s.w && s.y <= y && y < s.y + s.h;
    });
  };
  // Every box is far more than 6 pixels wide and high.
  for (int y = std::max(top, 0); y < std::min(bottom, gScreenHeight); y += 6)
    for (int x = 0; x < gScreenWidth; x += 6) {
      if (inSeen(x, y) || !Dark(x, y)) continue;
      int x0 = x, y0 = y, x1 = x, y1 = y;
      while (Dark(x0 - 1, y)) --x0;
      while (Dark(x0, y0 - 1)) --y0;
      while (Dark(x1 + 1, y0)) ++x1;
      while (Dark(x0, y1 + 1)) ++y1;
      bool lone = true;
      for (int i = x0 - 1; i <= x1 + 1; ++i) lone = lone && !Dark(i, y0 - 1) && !Dark(i, y1 + 1);
      for (int j = y0; j <= y1; ++j) lone = lone && !Dark(x0 - 1, j) && !Dark(x1 + 1, j);
      const TBubbleBox box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
      seen.push_back(box);
      if (lone) boxes.push_back(box);
    }
  return boxes;
}

}  // namespace

TEST_F(SpeechBubbleTest, FadesInHoldsFadesOutAndExpiresAfterItsLife) {
  TSpeechBubble bubble;
  bubble.Init(u"Forward!", UnitAt(400, 400), 5000, 1000);
  EXPECT_EQ(gLastPhrase, u"Forward!");
  struct Case {
    int at;
    float alpha;
    int expired;
  };
  const Case cases[] = {{0, 0.0f, 0},    {500, 0.5f, 0},   {1000, 1.0f, 0}, {2500, 1.0f, 0},
                        {4000, 1.0f, 0}, {4500, 0.5f, 0},  {5000, 0.0f, 0}, {5001, 0.0f, 1}};
  int elapsed = 0;
  for (const Case& c : cases) {
    Advance(c.at - elapsed);
    elapsed = c.at;
    // The box's corner: 5 pixels up and left of (x, y - 60).
    EXPECT_NEAR(DrawnGrey(bubble, 395, 335), BoxGrey(c.alpha), 3) << "at " << c.at;
    EXPECT_EQ(bubble.expired, c.expired) << "at " << c.at;
  }
}

TEST_F(SpeechBubbleTest, StandsAboveItsTankPulledInAtTheTopEdge) {
  struct Case {
    float x, y;
    int boxX, boxY;
  };
  const Case cases[] = {
      {400, 400, 395, 335},  // 60 pixels above the tank's corner
      {400, 100, 395, 95},   // near the top: at the tank's own height
      {400, 101, 395, 36},
  };
  for (const Case& c : cases) {
    TSpeechBubble bubble;
    bubble.Init(u"Hold!", UnitAt(c.x, c.y), 5000, 1000);
    Advance(2000);
    EXPECT_NEAR(DrawnGrey(bubble, c.boxX, c.boxY), BoxGrey(1.0f), 3) << c.x << "," << c.y;
    // One pixel outside the box's corner stays white.
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(TTestHooks::ReadPixel(c.boxX - 1, c.boxY - 1, r, g, b));
    EXPECT_EQ(r, 255) << c.x << "," << c.y;
  }
}

// Near the right edge a line is pulled left just as far as its box needs to stand whole left of
// the side panel, which covers the field's last columns; elsewhere it starts at its tank.
TEST_F(SpeechBubbleTest, ALineNearTheSidePanelStandsWholeLeftOfIt) {
  ASSERT_NO_FATAL_FAILURE(UseGameFont());
  const Text line = u"Left at the crater, picking us up. Ha!";
  struct Case {
    float x;
    bool pulled;
  };
  // 912 is the field's right edge, 874 where a pull used to start, 400 far enough left.
  for (const Case& c : {Case{400, false}, Case{874, true}, Case{880, true}, Case{912, true}}) {
    TSpeechBubble bubble;
    bubble.Init(line, UnitAt(c.x, 400), 5000, 1000);
    Advance(2000);
    SetClearColor(255, 255, 255);
    ClearScreen();
    std::vector<TBubbleBox> drawn;
    bubble.Draw(drawn);
    FlipBuffers();
    int left = -1, right = -1;
    for (int x = 0; x < gScreenWidth; ++x) {
      int r = 0, g = 0, b = 0;
      ASSERT_TRUE(TTestHooks::ReadPixel(x, 336, r, g, b));
      if (r > 250) continue;
      if (left < 0) left = x;
      right = x;
    }
    ASSERT_GE(left, 0) << c.x;
    EXPECT_LT(right, gSidePanelX) << c.x;
    if (c.pulled) {
      EXPECT_GE(right, gSidePanelX - 10) << c.x << ": pulled no further than it takes";
    } else {
      EXPECT_EQ(left, static_cast<int>(c.x) - 5) << c.x;
    }
  }
}

// Lines that would cover each other on screen move clear: every pixel of every box is drawn
// once (no box over another, none cut by an edge), left of the side panel; the oldest line
// stands where it would alone.
TEST_F(SpeechBubbleTest, LinesThatWouldCoverEachOtherMoveClearInsideTheField) {
  ASSERT_NO_FATAL_FAILURE(UseGameFont());
  const struct {
    const char* what;
    std::vector<TLine> lines;  // in the order they were said
  } cases[] = {
      {"the top-right spawn's line, pulled left onto the top-middle spawn's",
       {{480, 48, u"Who ordered extra firepower? Me."}, {912, 48, u"Rolling in! Hi..."}}},
      {"two tanks side by side", {{400, 400, u"Cover me!"}, {440, 400, u"Right behind you."}}},
      {"one tank just below another", {{400, 400, u"Moving up."}, {410, 412, u"Same here."}}},
      {"three on the top row", {{200, 48, u"Contact!"}, {230, 48, u"Where?"}, {260, 48, u"Over there!"}}},
      {"a crowd at the bottom edge",
       {{400, 768, u"Stay low."}, {410, 768, u"Too late."}, {420, 768, u"Duck!"}, {430, 768, u"Why?"}}},
      {"two at the left edge", {{48, 300, u"Flank left!"}, {60, 300, u"Already there."}}},
      {"two pulled in at the right edge", {{912, 300, u"End of the road."}, {900, 300, u"No way through."}}},
  };
  const int lineHeight = FontLineHeight();
  for (const auto& c : cases) {
    ListClear(gSpeechBubbles);
    gChapter = 2;
    gLevel = 1;
    int area = 0;
    for (const TLine& line : c.lines) {
      SpawnSpeechBubble(line.text, UnitAt(line.x, line.y));
      area += (MeasureTextWidth(line.text) + 10) * (lineHeight + 10);
    }
    Advance(2000);
    SetClearColor(255, 255, 255);
    ClearScreen();
    UpdateSpeechBubbles();
    FlipBuffers();
    // Every line stands within 100 pixels of its tank's row.
    int top = gScreenHeight, bottom = 0;
    for (const TLine& line : c.lines) {
      top = std::min(top, static_cast<int>(line.y) - 100);
      bottom = std::max(bottom, static_cast<int>(line.y) + 100);
    }
    int drawn = 0, rightmost = -1;
    for (int y = std::max(0, top); y < std::min(gScreenHeight, bottom); ++y)
      for (int x = 0; x < gScreenWidth; ++x) {
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(TTestHooks::ReadPixel(x, y, r, g, b));
        if (r == 255) continue;
        ++drawn;
        rightmost = std::max(rightmost, x);
      }
    EXPECT_EQ(drawn, area) << c.what;
    EXPECT_LT(rightmost, gSidePanelX) << c.what;
    const TLine& first = c.lines.front();
    const TBubbleBox alone = AloneBox(first.x, first.y, first.text);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(TTestHooks::ReadPixel(alone.x + 1, alone.y + 1, r, g, b));
    EXPECT_NEAR(r, BoxGrey(1.0f), 3) << c.what << ": the first line stands where it would alone";
  }
}

// A line moved clear of an older one keeps that place beside its tank while the place stays
// clear and inside the field: frame by frame it moves no further than its tank does, when the
// older line fades out and is gone, as its tank drives on, and at an edge. When an older line
// comes onto that place, it moves again, clear of it.
TEST_F(SpeechBubbleTest, ALineMovedClearKeepsItsPlaceBesideItsTank) {
  ASSERT_NO_FATAL_FAILURE(UseGameFont());
  const struct {
    const char* what;
    TLine older, newer;
    int saidLater;  // ms after the older line the newer one is said
    bool steady;    // the newer line moves no further than its tank each frame
  } cases[] = {
      {"the older line on the top row fades out and is gone",
       {480, 48, u"Who ordered extra firepower? Me."}, {912, 48, u"Rolling in! Hi..."}, 2000, true},
      {"its tank drives on right, past the older line",
       {400, 400, u"Moving up."}, {410, 412, u"Right behind you.", 4, 0}, 0, true},
      {"its tank drives down to the bottom edge",
       {400, 690, u"Stay low."}, {410, 702, u"Too late, they saw us.", 0, 4}, 0, true},
      {"its tank drives down off the top rows, where a line stands at its tank's height",
       {400, 48, u"Moving up."}, {410, 60, u"Right behind you.", 0, 4}, 0, true},
      {"the older line's tank drives down onto it",
       {400, 400, u"Moving up.", 0, 2}, {410, 412, u"Right behind you."}, 0, false},
  };
  for (const auto& c : cases) {
    ListClear(gSpeechBubbles);
    gChapter = 2;
    gLevel = 1;
    const auto olderTank = UnitAt(c.older.x, c.older.y), newerTank = UnitAt(c.newer.x, c.newer.y);
    SpawnSpeechBubble(c.older.text, olderTank);
    Advance(c.saidLater);
    SpawnSpeechBubble(c.newer.text, newerTank);
    Advance(1000);
    const TBubbleBox alone = AloneBox(c.newer.x, c.newer.y, c.newer.text);
    TBubbleBox last{};
    float lastX = 0, lastY = 0;
    // 35 frames of 80 ms from the newer line's second second on.
    for (int frame = 0; frame < 35; ++frame) {
      SetClearColor(255, 255, 255);
      ClearScreen();
      UpdateSpeechBubbles();
      FlipBuffers();
      const int top = static_cast<int>(std::min(olderTank->y, newerTank->y)) - 110;
      const int bottom = static_cast<int>(std::max(olderTank->y, newerTank->y)) + 110;
      const std::vector<TBubbleBox> shown = BoxesShown(top, bottom);
      const auto newer = std::find_if(shown.begin(), shown.end(),
                                      [&](const TBubbleBox& box) { return box.w == alone.w && box.h == alone.h; });
      ASSERT_NE(newer, shown.end()) << c.what << ", frame " << frame << ": the newer line whole, covering none";
      EXPECT_LT(newer->x + newer->w, gSidePanelX) << c.what << ", frame " << frame;
      if (frame == 0) {
        ASSERT_TRUE(newer->x != alone.x || newer->y != alone.y) << c.what << ": the newer line moved at first";
      } else if (c.steady) {
        EXPECT_LE(std::abs(newer->x - last.x), static_cast<int>(std::abs(newerTank->x - lastX)))
            << c.what << ", frame " << frame;
        EXPECT_LE(std::abs(newer->y - last.y), static_cast<int>(std::abs(newerTank->y - lastY)))
            << c.what << ", frame " << frame;
      }
      last = *newer;
      lastX = newerTank->x, lastY = newerTank->y;
      olderTank->x += c.older.stepX, olderTank->y += c.older.stepY;
      newerTank->x += c.newer.stepX, newerTank->y += c.newer.stepY;
      Advance(80);
    }
  }
}

// Lines that cover nothing stand exactly where each would alone.
TEST_F(SpeechBubbleTest, LinesApartStayWhereTheyStand) {
  gChapter = 2;
  gLevel = 1;
  SpawnSpeechBubble(u"Left", UnitAt(100, 400));
  SpawnSpeechBubble(u"Right", UnitAt(600, 400));
  SpawnSpeechBubble(u"Top", UnitAt(100, 48));
  Advance(2000);
  SetClearColor(255, 255, 255);
  ClearScreen();
  UpdateSpeechBubbles();
  FlipBuffers();
  for (const auto& [x, y] : {std::pair{95, 335}, std::pair{595, 335}, std::pair{95, 43}}) {
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(TTestHooks::ReadPixel(x + 1, y + 1, r, g, b));
    EXPECT_NEAR(r, BoxGrey(1.0f), 3) << x << "," << y;
    ASSERT_TRUE(TTestHooks::ReadPixel(x - 1, y - 1, r, g, b));
    EXPECT_EQ(r, 255) << x << "," << y;
  }
}

TEST_F(SpeechBubbleTest, FollowsItsUnitAndStaysWhereAUnitThatLeftWasLast) {
  TSpeechBubble bubble;
  auto unit = UnitAt(400, 400);
  bubble.Init(u"Over here", unit, 5000, 1000);
  Advance(2000);
  unit->x = 448;
  EXPECT_NEAR(DrawnGrey(bubble, 443, 335), BoxGrey(1.0f), 3);
  unit.reset();  // the bubble keeps the unit's record
  EXPECT_NEAR(DrawnGrey(bubble, 443, 335), BoxGrey(1.0f), 3);
}

TEST_F(SpeechBubbleTest, FirstLevelStaysSilent) {
  struct Case {
    int chapter, level;
    size_t bubbles;
  };
  const Case cases[] = {{1, 1, 0}, {1, 2, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    ListClear(gSpeechBubbles);
    gChapter = c.chapter;
    gLevel = c.level;
    SpawnSpeechBubble(u"Hello", UnitAt(100, 200));
    EXPECT_EQ(ListCount(gSpeechBubbles), c.bubbles) << c.chapter << "_" << c.level;
  }
  auto bubble = gSpeechBubbles.First();
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->life, 5000);
  EXPECT_EQ(bubble->fade, 1000);
}
