#pragma once
// The input state as the window system and the test hooks feed it; not for game code.
#include <cstdint>

// Opens the joysticks present at start (later ones arrive through PollEvents).
void InputStart();
// A key event in Windows virtual-key codes; a repeat keeps the key held without a new press.
void InputKeyEvent(int key, bool down, bool repeat);
// A frame was shown: taps that were read, or are two frames old, no longer read as held.
void InputFrameEnded();
void InputMouseButtonEvent(int button, bool down);  // 1 left, 2 right, 3 middle
void InputMouseMoveEvent(int x, int y);             // game coordinates, clamped to the screen
// A scripted joystick replaces whatever device sits on the port.
void InputScriptJoystick(int port, bool present, double x, double y, uint32_t buttons);
// Forgets scripted joysticks, key and button states and the mouse position.
void InputReset();
