#pragma once
// Between the platform's parts and the test hooks; not for game code.
#include <cstdint>

bool HooksVirtualClock();          // true while tests drive time
uint32_t HooksNowMillis();         // virtual milliseconds since start
void HooksSleep(uint32_t millis);  // advances virtual time
void HooksFrameFlipped();          // FlipBuffers calls this after presenting
bool HooksFocusOverride(bool& focused);  // true when a test fixed the focus
void HooksApplyScriptedInput();    // PollEvents calls this before reading SDL events
bool HooksCatchProgramEnd();       // EndProgram throws TProgramEnd instead of exiting
bool HooksForceAccelerated();      // the display takes SDL's accelerated renderer whatever it is
bool HooksCheckRedraws();          // frames drawn only where they changed are checked against whole ones
void HooksRedrawApart();           // such a frame differed
