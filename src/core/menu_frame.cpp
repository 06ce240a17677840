/*
 * Finishes a menu frame: what lies on top is drawn before the flip, and a requested help viewer
 * runs only after it.
 */
#include "core/menu_frame.h"

#include "core/display.h"
#include "core/help_viewer.h"
#include "core/joystick_keys.h"
#include "core/menu_widgets.h"
#include "core/screenshots.h"
#include "platform/graphics.h"
#include "platform/timing.h"

int EndMenuFrame(int& helpRequested, bool rearmJoysticks) {
  MenuFrameHook();
  DrawMenuOverlay();
  if (rearmJoysticks) {
    if (gJoy1Present != 0) RearmJoystick(0);
    if (gJoy2Present != 0) RearmJoystick(1);
  }
  WaitForTicks(gFrameTimer);
  CheckSnapshotKeys();
  FlipBuffers();
  if (helpRequested != 0) {
    // Cleared before Run, so the viewer does not open again next frame; without a viewer the
    // request is dropped.
    helpRequested = 0;
    if (gHelp) gHelp->Run();
  }
  return 0;
}
