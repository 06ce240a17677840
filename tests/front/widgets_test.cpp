// Buttons, check boxes, sliders, chapter icons and the darkness around the pointer.
#include <functional>

#include "menu_fixture.h"
#include "platform/input.h"

namespace {

std::array<int, 3> PixelAt(int x, int y) {
  std::array<int, 3> c{};
  EXPECT_TRUE(TTestHooks::ReadPixel(x, y, c[0], c[1], c[2]));
  return c;
}

}  // namespace

TEST_F(MenuTest, APanelRelativeButtonIsHitStrictlyInsideItsShiftedBox) {
  TButton button;
  button.Init(u"none", 560, 300, 0, 0, 0, 1, u"");
  button.w = 40;
  button.h = 20;
  menu->panelX = 400;  // fully out: shifted 50 to the left
  const struct {
    int x, y, want;
  } cases[] = {{510, 310, 0}, {511, 310, 1}, {549, 310, 1}, {550, 310, 0}, {530, 300, 0}, {530, 301, 1},
               {530, 319, 1}, {530, 320, 0}, {570, 310, 0}};
  for (const auto& c : cases) {
    TTestHooks::MoveMouse(c.x, c.y);
    EXPECT_EQ(button.Update(1), c.want) << c.x << "," << c.y;
  }
  // A button that stays put is not shifted.
  button.panelRelative = 0;
  TTestHooks::MoveMouse(590, 310);
  EXPECT_EQ(button.Update(1), 1);
}

TEST_F(MenuTest, AButtonAnswersAnyClickCountAndGlowsWhileHovered) {
  TButton button;
  button.Init(u"none", 100, 100, 0, 0, 0, 0, u"");
  button.face = Solid(40, 20, 255, 255, 255);
  button.w = 40;
  button.h = 20;
  TTestHooks::MoveMouse(120, 110);
  EXPECT_EQ(button.Update(0), 0);
  EXPECT_EQ(button.Update(2), 1);  // two clicks in one frame still count

  button.glow = 0.0f;
  TTestHooks::MoveMouse(500, 500);
  ClearScreen();
  button.Update(0);
  FlipBuffers();
  EXPECT_EQ(PixelAt(110, 105), (std::array<int, 3>{200, 200, 254}));  // the resting tint

  TTestHooks::MoveMouse(120, 110);
  for (int frame = 1; frame <= 6; ++frame) button.Update(0);
  EXPECT_NEAR(button.glow, 10.8f, 1e-4);
  ClearScreen();
  button.Update(0);  // the seventh hovered frame is drawn at full tint
  FlipBuffers();
  EXPECT_EQ(PixelAt(110, 105), (std::array<int, 3>{254, 254, 254}));

  TTestHooks::MoveMouse(500, 500);
  for (int frame = 0; frame < 49; ++frame) button.Update(0);
  EXPECT_GT(button.glow, 0.0f);
  button.Update(0);
  button.Update(0);
  EXPECT_LE(button.glow, 0.0f);
}

TEST_F(MenuTest, ASliderFollowsTheDragInsideItsStrictBox) {
  TSlider slider;
  slider.Init(100, 200, 0.5f, 0);
  ShowSlider(slider);
  const struct {
    int x;
    float want;
  } cases[] = {{101, 1.0f / 85.0f}, {184, 84.0f / 85.0f}, {142, 42.0f / 85.0f}, {100, 0.5f}, {185, 0.5f}};
  for (const auto& c : cases) {
    slider.value = 0.5f;
    TTestHooks::Click(1, c.x, 210);
    slider.Update();
    FlipBuffers();  // lets the button go
    slider.Update();  // the next menu frame sees it up
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.x;
  }
  // Only while the button is held.
  TTestHooks::MoveMouse(101, 210);
  slider.Update();
  EXPECT_FLOAT_EQ(slider.value, 0.5f);
}

// A drag that takes hold on the slider follows the pointer off it until the button is let go:
// a quick drag past an end puts the knob at that end.
TEST_F(MenuTest, ASliderDraggedPastAnEndStopsAtThatEnd) {
  TSlider slider;
  slider.Init(100, 200, 0.5f, 0);
  ShowSlider(slider);
  const struct {
    const char* what;
    int x, y;
    float want;
  } cases[] = {{"past the right end", 400, 210, 1.0f},
               {"past the left end", 3, 210, 0.0f},
               {"off its row, over its middle", 142, 500, 42.0f / 85.0f}};
  for (const auto& c : cases) {
    slider.value = 0.5f;
    TTestHooks::Click(1, 130, 210);
    slider.Update();
    TTestHooks::MoveMouse(c.x, c.y);  // the button is still held
    slider.Update();
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.what;
    FlipBuffers();  // lets the button go: the drag is over
    TTestHooks::MoveMouse(150, c.y);
    slider.Update();
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.what;
  }
}

// A slider at (100, 200) with its knob, 12 x 20 as the game draws it.
class SliderTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    slider.Init(100, 200, 0.5f, 0);
    slider.markImage = Solid(12, 20, 200, 160, 60);
    ShowSlider(slider);
  }
  TSlider slider;
};

// Only a press that went down on the line or on the knob moves the slider; at the right end the
// knob stands past the line, and a press on it takes hold too, keeping the point it was
// pressed at under the pointer.
TEST_F(SliderTest, MovesOnlyForAPressThatWentDownOnItsLineOrItsKnob) {
  const struct {
    const char* what;
    float value;
    int pressX, pressY;
    int toY;     // dragged to x 142 on this row: the slider's own (210) or below it (250)
    float want;  // once dragged there
  } cases[] = {
      {"on its line", 0.5f, 130, 210, 250, 42.0f / 85.0f},
      {"on the knob at the right end", 1.0f, 191, 210, 250, 36.0f / 85.0f},
      {"on the knob's last pixel at the right end", 1.0f, 196, 215, 250, 31.0f / 85.0f},
      {"on the knob at the left end", 0.0f, 105, 205, 250, 37.0f / 85.0f},
      {"just past the knob at the right end, then onto the line", 1.0f, 197, 210, 210, 1.0f},
      {"left of it, then onto its line", 0.5f, 60, 210, 210, 0.5f},
      {"below it, then up onto its line", 0.5f, 142, 240, 210, 0.5f},
  };
  for (const auto& c : cases) {
    slider.value = c.value;
    TTestHooks::Click(1, c.pressX, c.pressY);
    slider.Update();
    TTestHooks::MoveMouse(142, c.toY);  // the button is still held
    slider.Update();
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.what;
    FlipBuffers();  // lets the button go
    slider.Update();
  }
}

// A press on the knob takes it by the point it went down on: a click leaves it where it
// stands, however often, and a drag moves it with the pointer, that point staying under the
// pointer, until it stops at an end. A press on the line beside the knob puts its left edge
// at the pointer.
TEST_F(SliderTest, AKnobPressedMovesOnlyAsThePointerDoesKeepingItsGrabPoint) {
  const struct {
    const char* what;
    float value;  // the knob's left edge at 100 + 85 * value, 12 pixels wide
    int pressX;
    std::vector<int> moves;  // the pointer's x, one frame each, the button held
    float want;              // once let go
    int clicks = 1;          // the whole press, moves and release this many times over
  } cases[] = {
      {"clicked on its middle", 0.5f, 148, {}, 0.5f},
      {"clicked on its middle five times over", 0.5f, 148, {}, 0.5f, 5},
      {"clicked on its left part at 0.65", 0.65f, 156, {}, 0.65f, 3},
      {"clicked on its middle at the right end", 1.0f, 191, {}, 1.0f},
      {"clicked on its middle at the left end", 0.0f, 106, {}, 0.0f},
      {"pressed on its middle, held still for frames", 0.5f, 148, {148, 148, 148}, 0.5f},
      {"dragged 17 to the right", 0.5f, 148, {150, 160, 165}, 0.5f + 17.0f / 85.0f},
      {"dragged 30 to the left", 0.5f, 148, {140, 118}, 0.5f - 30.0f / 85.0f},
      {"dragged past the right end and back", 0.5f, 148, {300, 200, 185}, 0.5f + 37.0f / 85.0f},
      {"at the right end, dragged further right", 1.0f, 191, {200, 260}, 1.0f},
      {"at the right end, dragged past it and back left of its grab point", 1.0f, 191, {260, 171}, 65.0f / 85.0f},
      {"dragged past the left end", 0.5f, 148, {40}, 0.0f},
      {"pressed on the line left of it", 0.5f, 120, {}, 20.0f / 85.0f},
      {"pressed on the line left of it, dragged 10 right", 0.5f, 120, {130}, 30.0f / 85.0f},
  };
  for (const auto& c : cases) {
    slider.value = c.value;
    for (int click = 0; click < c.clicks; ++click) {
      TTestHooks::MoveMouse(c.pressX, 210);
      TTestHooks::HoldMouseButton(1, true);
      slider.Update();
      for (const int x : c.moves) {
        TTestHooks::MoveMouse(x, 210);
        slider.Update();
      }
      TTestHooks::HoldMouseButton(1, false);
      slider.Update();
    }
    EXPECT_FLOAT_EQ(slider.value, c.want) << c.what;
  }
}

// A press that went down while the slider was not on screen (another page, or before the page
// opened) is not its press, whatever the slider held before.
TEST_F(SliderTest, APressFromBeforeTheSliderWasShownNeverMovesIt) {
  const struct {
    const char* what;
    std::function<void(TSlider&)> before;  // ends with the button held
  } cases[] = {
      {"pressed where it comes to be, two frames before it is drawn",
       [](TSlider&) {
         TTestHooks::MoveMouse(142, 210);
         TTestHooks::HoldMouseButton(1, true);
         FlipBuffers();
         FlipBuffers();
       }},
      {"it followed a press, then went undrawn while that press ended and another went down elsewhere",
       [](TSlider& s) {
         TTestHooks::MoveMouse(142, 210);
         TTestHooks::HoldMouseButton(1, true);
         s.Update();
         TTestHooks::HoldMouseButton(1, false);
         TTestHooks::MoveMouse(20, 20);
         TTestHooks::HoldMouseButton(1, true);
         FlipBuffers();
       }},
  };
  for (const auto& c : cases) {
    slider.value = 0.5f;
    c.before(slider);
    const float shown = slider.value;
    for (const int x : {120, 160, 400}) {
      TTestHooks::MoveMouse(x, 210);
      slider.Update();
      EXPECT_FLOAT_EQ(slider.value, shown) << c.what << ", pointer at " << x;
    }
    TTestHooks::HoldMouseButton(1, false);
    slider.Update();
  }
}

TEST_F(MenuTest, ACheckBoxAnswersAClickAndDrawsItsState) {
  TCheckBox box;
  box.Init(300, 300, 0, 0);
  box.checkedImage = Solid(10, 10, 0, 255, 0);
  box.clearImage = Solid(10, 10, 255, 0, 0);
  box.w = box.h = 10;
  TTestHooks::MoveMouse(305, 305);
  ClearScreen();
  EXPECT_EQ(box.Update(1), 1);
  FlipBuffers();
  EXPECT_EQ(PixelAt(305, 305), (std::array<int, 3>{255, 0, 0}));
  box.checked = 1;
  ClearScreen();
  EXPECT_EQ(box.Update(0), 0);
  FlipBuffers();
  EXPECT_EQ(PixelAt(305, 305), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(MenuTest, ALockedChapterIconIsHoveredButNeverChosen) {
  TChapterIcon icon;
  icon.Init(u"none", 500, 400, 0);
  icon.w = icon.h = 50;
  TTestHooks::MoveMouse(525, 425);
  const struct {
    int click, locked, want;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {2, 0, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(icon.Update(c.click, c.locked), c.want) << c.click << " " << c.locked;
    EXPECT_EQ(icon.hovered, 1);
  }
  TTestHooks::MoveMouse(100, 100);
  EXPECT_EQ(icon.Update(1, 0), 0);
  EXPECT_EQ(icon.hovered, 0);
}

TEST_F(MenuTest, TheSpotlightDarkensByTheBrightnessOption) {
  gCursor->spotImage = Solid(64, 64, 0, 0, 0, 0);
  gCursor->darknessImage = Solid(512, 512, 0, 0, 0);
  CenterImageAnchor(gCursor->spotImage);
  CenterImageAnchor(gCursor->darknessImage);
  TTestHooks::MoveMouse(300, 300);
  const struct {
    float brightness;
    std::array<int, 3> far;
  } cases[] = {{1.0f, {255, 255, 255}}, {0.7f, {255, 255, 255}}, {0.0f, {0, 0, 0}}};
  for (const auto& c : cases) {
    menu->brightnessSlider->value = c.brightness;
    SetClearColor(255, 255, 255);
    ClearScreen();
    gCursor->DrawSpotlight();
    FlipBuffers();
    for (const auto& [x, y] : {std::pair{1000, 700}, std::pair{0, 0}, std::pair{1000, 10}, std::pair{10, 760}})
      EXPECT_EQ(PixelAt(x, y), c.far) << c.brightness << " at " << x << "," << y;
    EXPECT_EQ(PixelAt(300, 300), (std::array<int, 3>{255, 255, 255})) << c.brightness;
  }
  SetClearColor(0, 0, 0);
}
