/*
 * Answers 1 for joystick input at once; only otherwise polls events and scans the key codes.
 */
#include "core/any_key.h"

#include "core/joystick_keys.h"
#include "platform/input.h"

int AnyKeyHit() {
  if (JoyAnyButton(1, 0) || JoyStickUp(1, 0) || JoyStickDown(1, 0) || JoyStickLeft(1, 0) || JoyStickRight(1, 0))
    return 1;
  PollEvents();
  for (int key = 1; key <= 191; ++key)
    if (IsKeyDown(key)) return 1;
  return 0;
}
