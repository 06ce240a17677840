#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/hooks_internal.h"
#include "platform/input.h"

using InputTest = GameHarness;

TEST_F(InputTest, KeyPressesCountUntilRead) {
  TTestHooks::PressKey(KeySpace);
  TTestHooks::PressKey('A');
  TTestHooks::PressKey('A');  // still down from the first press: a held key counts once
  EXPECT_TRUE(IsKeyDown(KeySpace));
  EXPECT_EQ(KeyPressCount('A'), 1);
  EXPECT_EQ(KeyPressCount('A'), 0);  // reset on read
  HooksFrameFlipped();               // the frame ends: pressed keys come up
  EXPECT_FALSE(IsKeyDown(KeySpace));
  EXPECT_EQ(KeyPressCount(KeySpace), 1);  // the press stays counted after the release
  TTestHooks::PressKey('A');
  HooksFrameFlipped();
  TTestHooks::PressKey('A');
  EXPECT_EQ(KeyPressCount('A'), 2);
  EXPECT_EQ(KeyPressCount(0), 0);
  EXPECT_EQ(KeyPressCount(999), 0);
  EXPECT_FALSE(IsKeyDown(-1));
}

TEST_F(InputTest, ATapShorterThanAFrameReadsAsDownThroughTheFrameItIsFirstReadIn) {
  TTestHooks::TapKey(KeySpace);
  EXPECT_TRUE(IsKeyDown(KeySpace));
  EXPECT_TRUE(IsKeyDown(KeySpace)) << "every reader of the frame sees it";
  EXPECT_EQ(KeyPressCount(KeySpace), 1);
  FlipBuffers();
  EXPECT_FALSE(IsKeyDown(KeySpace));

  // Tapped after the frame's last look: the next frame still sees it, the one after no more.
  TTestHooks::TapKey('A');
  FlipBuffers();
  EXPECT_TRUE(IsKeyDown('A'));
  FlipBuffers();
  EXPECT_FALSE(IsKeyDown('A'));
  TTestHooks::TapKey('B');
  FlipBuffers();
  FlipBuffers();
  EXPECT_FALSE(IsKeyDown('B')) << "nobody looked for two frames: the tap is stale";

  // A press seen while held reads as up once released; cleared state forgets a tap.
  TTestHooks::HoldKey('C', true);
  EXPECT_TRUE(IsKeyDown('C'));
  TTestHooks::HoldKey('C', false);
  EXPECT_FALSE(IsKeyDown('C'));
  TTestHooks::TapKey('D');
  ClearKeyState();
  EXPECT_FALSE(IsKeyDown('D'));
}

TEST_F(InputTest, ClearKeyStateDropsPressesAndHeldStates) {
  TTestHooks::PressKey(KeyEnter);
  TTestHooks::Click(1, 10, 20);
  ClearKeyState();
  EXPECT_EQ(KeyPressCount(KeyEnter), 0);
  EXPECT_FALSE(IsKeyDown(KeyEnter));
  EXPECT_EQ(MouseClickCount(1), 0);
  EXPECT_FALSE(IsMouseButtonDown(1));
  EXPECT_EQ(NextKeyPressed(), 0);
  // A key held under the finger comes back, like the window system's key repeat, but is no new press.
  TTestHooks::HoldKey(KeyUp, true);
  ClearKeyState();
  EXPECT_TRUE(IsKeyDown(KeyUp));
  EXPECT_EQ(KeyPressCount(KeyUp), 0);
  TTestHooks::HoldKey(KeyUp, false);
  EXPECT_FALSE(IsKeyDown(KeyUp));
}

TEST_F(InputTest, TypedKeysComeInOrder) {
  for (int key : {int{'G'}, int{'O'}, int{KeyBackspace}, int{'O'}}) {
    TTestHooks::PressKey(key);
    HooksFrameFlipped();
  }
  std::vector<int> typed;
  while (int key = NextKeyPressed()) typed.push_back(key);
  EXPECT_EQ(typed, (std::vector<int>{'G', 'O', KeyBackspace, 'O'}));
}

TEST_F(InputTest, MouseInGameCoordinates) {
  TTestHooks::Click(2, 5000, -40);  // clamped to the screen
  EXPECT_EQ(GetMouseX(), 1023);
  EXPECT_EQ(GetMouseY(), 0);
  EXPECT_TRUE(IsMouseButtonDown(2));
  EXPECT_FALSE(IsKeyDown(2));  // mouse buttons never count as keys
  EXPECT_EQ(MouseClickCount(2), 1);
  EXPECT_EQ(MouseClickCount(2), 0);
  HooksFrameFlipped();
  EXPECT_FALSE(IsMouseButtonDown(2));
  SetMousePosition(512, 384);
  EXPECT_EQ(GetMouseX(), 512);
  EXPECT_EQ(GetMouseY(), 384);
  EXPECT_EQ(MouseClickCount(7), 0);
}

TEST_F(InputTest, ScriptedJoysticks) {
  EXPECT_EQ(JoystickCount(), 0);
  EXPECT_EQ(JoyAxisX(0), 0.0);
  EXPECT_FALSE(IsJoyButtonDown(0, 0));
  TTestHooks::SetJoystick(0, true, -1.0, 0.5, 0b101);
  TTestHooks::SetJoystick(1, true, 0.0, 3.0, 0);
  EXPECT_EQ(JoystickCount(), 2);
  EXPECT_EQ(JoyAxisX(0), -1.0);
  EXPECT_EQ(JoyAxisY(0), 0.5);
  EXPECT_EQ(JoyAxisY(1), 1.0);  // never beyond the end
  EXPECT_TRUE(IsJoyButtonDown(0, 0));
  EXPECT_FALSE(IsJoyButtonDown(1, 0));
  EXPECT_TRUE(IsJoyButtonDown(2, 0));
  EXPECT_FALSE(IsJoyButtonDown(32, 0));
  EXPECT_EQ(JoyAxisX(2), 0.0);  // only two ports
  TTestHooks::SetJoystick(1, false, 0, 0, 0);
  EXPECT_EQ(JoystickCount(), 1);
}

TEST_F(InputTest, FocusOverride) {
  bool focused = true;
  EXPECT_FALSE(HooksFocusOverride(focused));
  TTestHooks::SetFocus(false);
  EXPECT_TRUE(HooksFocusOverride(focused));
  EXPECT_FALSE(focused);
}
