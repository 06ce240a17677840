#pragma once
// Keyboard (Windows virtual-key codes), mouse in game coordinates, up to two joysticks.
#include <cstdint>

enum : int {
  KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeySpace = 32,
  KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40,
  KeyF11 = 122, KeyF12 = 123, KeyLeftShift = 160, KeyRightShift = 161,
};

// Handles pending window-system events (keys, mouse, joysticks, focus).
void PollEvents();
// Presses of the key since the last call for it; a held key counts once.
int KeyPressCount(int key);
// Pumps events, then answers whether the key is held. A key that went down and up again before
// anyone asked still reads as down up to the end of the frame it is first asked in (at most two
// flips), so a tap shorter than a frame is never lost. Mouse buttons never count as keys.
bool IsKeyDown(int key);
// Clears press counts and held states of keys and mouse buttons.
void ClearKeyState();
// The next key pressed since the last call, in order (0 when none): for typed text.
int NextKeyPressed();
int GetMouseX();  // 0..1023 whatever the window size
int GetMouseY();  // 0..767
int MouseClickCount(int button);  // 1 left, 2 right, 3 middle; since the last call
bool IsMouseButtonDown(int button);
// The press of a mouse button that is held now: a number that tells it from every other press,
// where the pointer was when the button went down, and the frames shown since then.
struct TMousePress {
  int number = 0;  // 0: the button is up
  int x = 0, y = 0;
  int framesShown = 0;
};
TMousePress HeldMousePress(int button);
// The frames shown so far: frame n is the picture the n-th flip showed. A held press went down
// while frame FramesShown() - framesShown was on screen.
int FramesShown();
void SetMousePosition(int x, int y);
void HideMouseCursor();
void ShowMouseCursor();
int JoystickCount();  // at most 2
// port 0 or 1; axes normalised so both ends read exactly -1 and +1, a hat counts as both axes.
bool IsJoyButtonDown(int button, int port);
int JoyButtonCount(int port);
double JoyAxisX(int port);
double JoyAxisY(int port);
