/*
 * Keeps one shared state through which a test drives the platform: TTestHooks methods set it, and
 * the Hooks functions report it or act on it. Scripted keys, buttons and mouse moves go to the
 * input functions at once, while the releases that PressKey and Click owe wait in lists until
 * HooksFrameFlipped sends them. Virtual time moves forward only through HooksSleep and
 * AdvanceTime.
 */
#include "platform/test_hooks.h"

#include <algorithm>
#include <vector>

#include "platform/hooks_internal.h"
#include "platform/input_internal.h"

namespace {
// Virtual time starts a second in, so no clock reading is 0 (the game takes 0 as "never read").
constexpr uint64_t kVirtualStartMillis = 1000;

struct THooksState {
  bool virtualClock = false;
  uint64_t virtualMillis = kVirtualStartMillis;
  bool catchEnd = false;
  bool forceAccelerated = false;
  bool checkRedraws = false;
  int redrawsApart = 0;
  int frames = 0;
  std::function<void(int)> onFrame;
  std::function<void(uint32_t)> onSleep;
  bool focusFixed = false;
  bool focused = true;
  std::vector<int> heldKeys;        // HoldKey: stays down like a key under the finger
  std::vector<int> releaseKeys;     // PressKey: up at the next flip
  std::vector<int> releaseButtons;  // Click: up at the next flip
};
THooksState gHooks;

bool Held(int key) { return std::find(gHooks.heldKeys.begin(), gHooks.heldKeys.end(), key) != gHooks.heldKeys.end(); }
}  // namespace

bool HooksVirtualClock() { return gHooks.virtualClock; }
uint32_t HooksNowMillis() { return static_cast<uint32_t>(gHooks.virtualMillis); }
// Nothing waits here: time jumps, so a first sleep of 16 gives the callback 1016. Run in place, a
// callback that called OnSleep or Reset would destroy itself while running, hence the copy.
void HooksSleep(uint32_t millis) {
  gHooks.virtualMillis += millis;
  if (gHooks.onSleep) {
    auto callback = gHooks.onSleep;  // it may replace itself
    callback(HooksNowMillis());
  }
}
bool HooksCatchProgramEnd() { return gHooks.catchEnd; }
bool HooksForceAccelerated() { return gHooks.forceAccelerated; }
bool HooksCheckRedraws() { return gHooks.checkRedraws; }
void HooksRedrawApart() { ++gHooks.redrawsApart; }

// Leaves `focused` as the caller had it unless SetFocus has run since the last Reset.
bool HooksFocusOverride(bool& focused) {
  if (gHooks.focusFixed) focused = gHooks.focused;
  return gHooks.focusFixed;
}

void HooksApplyScriptedInput() {
  // Like a real key held down, whose repeats bring it back after a ClearKeyState.
  for (int key : gHooks.heldKeys) InputKeyEvent(key, true, true);
}

// Releases go out before the callback runs, so a key the callback presses stays down until the
// next flip. The count goes up first: the first flip reports frame 1.
void HooksFrameFlipped() {
  ++gHooks.frames;
  for (int key : gHooks.releaseKeys)
    if (!Held(key)) InputKeyEvent(key, false, false);
  gHooks.releaseKeys.clear();
  for (int button : gHooks.releaseButtons) InputMouseButtonEvent(button, false);
  gHooks.releaseButtons.clear();
  if (gHooks.onFrame) {
    auto callback = gHooks.onFrame;  // it may replace itself
    callback(gHooks.frames);
  }
}

void TTestHooks::UseVirtualClock(bool on) { gHooks.virtualClock = on; }
void TTestHooks::AdvanceTime(uint32_t millis) { gHooks.virtualMillis += millis; }
void TTestHooks::CatchProgramEnd(bool on) { gHooks.catchEnd = on; }
void TTestHooks::ForceAcceleratedRenderer(bool on) { gHooks.forceAccelerated = on; }
void TTestHooks::CheckRedrawnFrames(bool on) { gHooks.checkRedraws = on; }
int TTestHooks::RedrawnFramesApart() { return gHooks.redrawsApart; }

void TTestHooks::PressKey(int key) {
  InputKeyEvent(key, true, false);
  gHooks.releaseKeys.push_back(key);
}

// Both events go out at once, without waiting for a flip; a held key gets no up event and so stays
// down.
void TTestHooks::TapKey(int key) {
  InputKeyEvent(key, true, false);
  if (!Held(key)) InputKeyEvent(key, false, false);
}

void TTestHooks::HoldKey(int key, bool down) {
  // Erasing first keeps a key in the list at most once, however often it is held.
  gHooks.heldKeys.erase(std::remove(gHooks.heldKeys.begin(), gHooks.heldKeys.end(), key), gHooks.heldKeys.end());
  if (down) gHooks.heldKeys.push_back(key);
  InputKeyEvent(key, down, false);
}

void TTestHooks::Click(int button, int x, int y) {
  InputMouseMoveEvent(x, y);
  InputMouseButtonEvent(button, true);
  gHooks.releaseButtons.push_back(button);
}

// Not recorded as held keys are: a Click of the same button still sends its release at the next
// flip.
void TTestHooks::HoldMouseButton(int button, bool down) { InputMouseButtonEvent(button, down); }

void TTestHooks::MoveMouse(int x, int y) { InputMouseMoveEvent(x, y); }

void TTestHooks::SetJoystick(int port, bool present, double x, double y, int buttonsMask) {
  InputScriptJoystick(port, present, x, y, static_cast<uint32_t>(buttonsMask));
}

void TTestHooks::SetFocus(bool focused) {
  gHooks.focusFixed = true;
  gHooks.focused = focused;
}

void TTestHooks::OnFrame(std::function<void(int frame)> callback) { gHooks.onFrame = std::move(callback); }
int TTestHooks::FrameCount() { return gHooks.frames; }
void TTestHooks::OnSleep(std::function<void(uint32_t nowMillis)> callback) { gHooks.onSleep = std::move(callback); }

// Releases still waiting are dropped unsent, and both callbacks go; the clock returns to 1000 and
// the frame count to 0.
void TTestHooks::Reset() {
  gHooks = THooksState();
  InputReset();
}
