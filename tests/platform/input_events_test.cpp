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
