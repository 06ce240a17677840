// The window system's events as the game sees them: SDL scancodes become Windows virtual keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/input.h"

namespace {
void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = code;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushButton(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
}  // namespace

using InputEventsTest = GameHarness;

TEST_F(InputEventsTest, ScancodesBecomeVirtualKeys) {
  struct Case {
    SDL_Scancode code;
    int key;
  };
  for (Case c : {Case{SDL_SCANCODE_A, 65}, Case{SDL_SCANCODE_Z, 90}, Case{SDL_SCANCODE_0, 48}, Case{SDL_SCANCODE_9, 57},
                 Case{SDL_SCANCODE_KP_0, 96}, Case{SDL_SCANCODE_KP_9, 105}, Case{SDL_SCANCODE_F1, 112},
                 Case{SDL_SCANCODE_F11, KeyF11}, Case{SDL_SCANCODE_F12, KeyF12}, Case{SDL_SCANCODE_LEFT, KeyLeft},
                 Case{SDL_SCANCODE_UP, KeyUp}, Case{SDL_SCANCODE_RIGHT, KeyRight}, Case{SDL_SCANCODE_DOWN, KeyDown},
                 Case{SDL_SCANCODE_RETURN, KeyEnter}, Case{SDL_SCANCODE_KP_ENTER, KeyEnter},
                 Case{SDL_SCANCODE_ESCAPE, KeyEscape}, Case{SDL_SCANCODE_SPACE, KeySpace}, Case{SDL_SCANCODE_TAB, KeyTab},
                 Case{SDL_SCANCODE_BACKSPACE, KeyBackspace}, Case{SDL_SCANCODE_LSHIFT, KeyLeftShift},
                 Case{SDL_SCANCODE_RSHIFT, KeyRightShift}, Case{SDL_SCANCODE_SEMICOLON, 186},
                 Case{SDL_SCANCODE_GRAVE, 192}, Case{SDL_SCANCODE_LEFTBRACKET, 219},
                 Case{SDL_SCANCODE_APOSTROPHE, 222}, Case{SDL_SCANCODE_NONUSBACKSLASH, 226}}) {
    PushKey(c.code, true);
    EXPECT_TRUE(IsKeyDown(c.key)) << SDL_GetScancodeName(c.code);
    PushKey(c.code, true, true);  // the window system's key repeat
    PushKey(c.code, false);
    EXPECT_FALSE(IsKeyDown(c.key)) << SDL_GetScancodeName(c.code);
    EXPECT_EQ(KeyPressCount(c.key), 1) << SDL_GetScancodeName(c.code);
  }
}

TEST_F(InputEventsTest, MouseButtonsAreNoKeys) {
  PushButton(SDL_BUTTON_RIGHT, true);
  PushButton(SDL_BUTTON_MIDDLE, true);
  EXPECT_TRUE(IsMouseButtonDown(2));
  EXPECT_TRUE(IsMouseButtonDown(3));
  for (int key = 1; key < 256; ++key) ASSERT_FALSE(IsKeyDown(key)) << key;
  PushButton(SDL_BUTTON_RIGHT, false);
  EXPECT_FALSE(IsMouseButtonDown(2));
  EXPECT_EQ(MouseClickCount(2), 1);
  EXPECT_EQ(MouseClickCount(1), 0);
}

TEST_F(InputEventsTest, LosingTheFocusReleasesHeldKeys) {
  PushKey(SDL_SCANCODE_SPACE, true);
  EXPECT_TRUE(IsKeyDown(KeySpace));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // The key came up in another window: it must not stay down for good.
  EXPECT_FALSE(IsKeyDown(KeySpace));
  EXPECT_EQ(KeyPressCount(KeySpace), 1);
}

TEST_F(InputEventsTest, JoystickAxesReachBothEndsAndTheHatCountsAsAxes) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_EQ(JoystickCount(), 1);  // plugged in while running
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  struct Case {
    int16_t rawX, rawY;
    uint8_t hat;
    double x, y;
  };
  for (Case c : {Case{0, 0, SDL_HAT_CENTERED, 0.0, 0.0}, Case{-32768, 32767, SDL_HAT_CENTERED, -1.0, 1.0},
                 Case{32767, -32768, SDL_HAT_CENTERED, 1.0, -1.0},
                 Case{-16384, 0, SDL_HAT_CENTERED, -0.5, 0.0},
                 Case{0, 0, SDL_HAT_LEFTUP, -1.0, -1.0}, Case{0, 0, SDL_HAT_RIGHTDOWN, 1.0, 1.0},
                 Case{-32768, 0, SDL_HAT_RIGHT, 1.0, 0.0}}) {  // a pushed hat wins over the stick
    SDL_JoystickSetVirtualAxis(stick, 0, c.rawX);
    SDL_JoystickSetVirtualAxis(stick, 1, c.rawY);
    SDL_JoystickSetVirtualHat(stick, 0, c.hat);
    EXPECT_EQ(JoyAxisX(0), c.x) << c.rawX << " hat " << int{c.hat};
    EXPECT_EQ(JoyAxisY(0), c.y) << c.rawY << " hat " << int{c.hat};
  }
  SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
  EXPECT_TRUE(IsJoyButtonDown(3, 0));
  EXPECT_FALSE(IsJoyButtonDown(4, 0));  // beyond its buttons
  EXPECT_EQ(JoyButtonCount(0), 4);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  EXPECT_EQ(JoystickCount(), 0);  // unplugged
}

namespace {

// A window alone on the video driver, as the display makes it: on the GPU path with a renderer of
// the game's logical size, which hands the mouse events in that size; on the software path
// without, the events in window units. Gone with the test, and the video driver with it.
class TWindowOnly {
 public:
  TWindowOnly(int w, int h, bool logicalRenderer) {
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    window_ = ok_ ? SDL_CreateWindow("input", 0, 0, w, h, 0) : nullptr;
    if (window_ && logicalRenderer) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_) SDL_RenderSetLogicalSize(renderer_, 1024, 768);
    }
  }
  ~TWindowOnly() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Ready(bool logicalRenderer) const { return window_ && (renderer_ || !logicalRenderer); }
  // The window system's pointer, in window units: its motion event, and SDL's own state of it,
  // which holds the last place by the time the game looks (set by a warp, whose event the dummy
  // driver sends for no window, and which is dropped).
  void MoveTo(int x, int y) const {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void StateAt(int x, int y) const {
    SDL_WarpMouseInWindow(window_, x, y);
    SDL_FlushEvent(SDL_MOUSEMOTION);
  }
  void Button(bool down, int x, int y) const {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

 private:
  bool ok_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

// Pressed on one point and moved on before the game looked: the press is where the button went
// down, the pointer where it went after, in game coordinates on either path and at any size.
TEST_F(InputEventsTest, APressGoesDownWhereTheButtonWentDownNotWhereThePointerWentAfter) {
  struct Point {
    int x, y;
  };
  const struct {
    int w, h;
    bool logicalRenderer;
    Point before, down, after;  // in window units
  } cases[] = {
      {1024, 768, false, {100, 100}, {680, 420}, {680, 450}},
      {1024, 768, true, {100, 100}, {680, 420}, {680, 450}},
      // 1.5625 times as large, with bars 224 units wide at the sides
      {2048, 1200, false, {224, 0}, {224 + 1000, 700}, {224 + 1000, 800}},
      {2048, 1200, true, {224, 0}, {224 + 1000, 700}, {224 + 1000, 800}},
  };
  const Point games[] = {{680, 420}, {680, 450}, {640, 448}, {640, 512}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const Point wantDown = games[i < 2 ? 0 : 2], wantAfter = games[i < 2 ? 1 : 3];
    const TWindowOnly window(c.w, c.h, c.logicalRenderer);
    ASSERT_TRUE(window.Ready(c.logicalRenderer)) << SDL_GetError();
    window.StateAt(c.before.x, c.before.y);
    window.MoveTo(c.before.x, c.before.y);
    PollEvents();
    window.StateAt(c.after.x, c.after.y);
    window.MoveTo(c.down.x, c.down.y);
    window.Button(true, c.down.x, c.down.y);
    window.MoveTo(c.after.x, c.after.y);
    const TMousePress press = HeldMousePress(1);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) +
                             (c.logicalRenderer ? " with a logical size" : " in window units");
    EXPECT_NE(press.number, 0) << what;
    EXPECT_EQ(press.x, wantDown.x) << what;
    EXPECT_EQ(press.y, wantDown.y) << what;
    EXPECT_EQ(GetMouseX(), wantAfter.x) << what;
    EXPECT_EQ(GetMouseY(), wantAfter.y) << what;
    window.Button(false, c.after.x, c.after.y);
    EXPECT_FALSE(IsMouseButtonDown(1)) << what;
  }
}

// Put by the game (the menus' arrow keys), the pointer stays exactly there when the window system
// reports the warp back through its rounding, and follows the first real move.
TEST_F(InputEventsTest, APointerPutByTheGameStaysThereUntilItReallyMoves) {
  for (const bool logicalRenderer : {false, true}) {
    const TWindowOnly window(2048, 1200, logicalRenderer);
    ASSERT_TRUE(window.Ready(logicalRenderer)) << SDL_GetError();
    SetMousePosition(511, 383);
    SDL_FlushEvent(SDL_MOUSEMOTION);  // the dummy driver's own report of the warp, for no window
    window.MoveTo(1022, 598);         // 224 + 1.5625 x 511 and 1.5625 x 383, rounded
    EXPECT_EQ(GetMouseX(), 511) << logicalRenderer;
    EXPECT_EQ(GetMouseY(), 383) << logicalRenderer;
    window.MoveTo(1026, 598);
    EXPECT_EQ(GetMouseX(), 513) << logicalRenderer;
    EXPECT_EQ(GetMouseY(), 382) << logicalRenderer;
  }
}
