#include "battle/units/speech_bubble.h"

#include <cstdlib>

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
    UnitsTest::TearDown();
  }
  // Draws the bubble alone on white and answers the grey just inside its box's top-left corner.
  static int DrawnGrey(TSpeechBubble& bubble, int boxX, int boxY) {
    SetClearColor(255, 255, 255);
    ClearScreen();
    bubble.Draw();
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
};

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
  const TDrawFontPtr font = LoadDrawFont(FromUtf8(std::string(GM_GAME_DIR) + "/media/font.ttf"), 15, 4);
  ASSERT_TRUE(font);
  SetDrawFont(font);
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
    bubble.Draw();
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
  SetDrawFont(nullptr);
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
