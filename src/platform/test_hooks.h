#pragma once
// Hooks for headless tests: virtual time, scripted input, a per-frame callback.
// Nothing here is used by the game itself.
#include <functional>
#include <string>

#include "platform/image.h"

struct TTestHooks {
  // Time moves only through WaitForTicks, SleepMillis and AdvanceTime; it starts at 1000 ms.
  static void UseVirtualClock(bool on);
  static void AdvanceTime(uint32_t millis);
  // While on, EndProgram throws TProgramEnd instead of ending the process.
  static void CatchProgramEnd(bool on);
  // Scripted input, applied at once as if the user did it.
  static void PressKey(int key);    // down now, up at the next flip
  static void TapKey(int key);      // down and up again before the game looks
  static void HoldKey(int key, bool down);  // stays down until released, even across ClearKeyState
  static void Click(int button, int x, int y);  // the button goes up at the next flip
  static void HoldMouseButton(int button, bool down);  // down where the pointer is, up when told
  static void MoveMouse(int x, int y);
  static void SetJoystick(int port, bool present, double x, double y, int buttonsMask);
  static void SetFocus(bool focused);
  // Called after every FlipBuffers with the number of flips so far.
  static void OnFrame(std::function<void(int frame)> callback);
  static int FrameCount();
  // Called after every virtual SleepMillis with the virtual time: for loops that wait unflipped.
  static void OnSleep(std::function<void(uint32_t nowMillis)> callback);
  // The display, once opened, draws through SDL's accelerated renderer even where that is a
  // software OpenGL, which the game itself never takes: keeps that path tested.
  static void ForceAcceleratedRenderer(bool on);
  // While on, the software path also draws each frame it drew only where it changed whole, aside,
  // and counts the frames where the two differ.
  static void CheckRedrawnFrames(bool on);
  static int RedrawnFramesApart();
  // Reads the back buffer as shown by the last flip.
  static bool SaveFramePng(const std::string& path);
  static bool ReadPixel(int x, int y, int& r, int& g, int& b);
  // Clears every hook and scripted state (virtual clock and catching off).
  static void Reset();
};
