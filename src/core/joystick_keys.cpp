/*
 * Turns joystick buttons and full stick throws into key-like answers. The queries all pass through
 * Query, which turns away an absent port and, for hits, spends that port's single armed flag,
 * shared by stick and buttons. RearmJoystick sets the flag again, so a loop that asks for hits has
 * to call it regularly.
 */
#include "core/joystick_keys.h"

#include <cmath>

#include "platform/input.h"

int gJoy1Present = 0;
int gJoy2Present = 0;
int gJoyArmed[2] = {1, 1};

namespace {

// Ports other than 0 and 1 count as absent, which also keeps Query from indexing gJoyArmed out of
// range.
bool PortPresent(int port) {
  if (port == 0) return gJoy1Present != 0;
  if (port == 1) return gJoy2Present != 0;
  return false;
}

// The shared once-per-push rule around a held-state test.
template <class Test>
int Query(int hit, int port, Test test) {
  if (!PortPresent(port)) return 0;
  if (hit == 0) return test() ? 1 : 0;
  if (gJoyArmed[port] == 0) return 0;
  if (!test()) return 0;
  // Disarmed only on a match, so a query that finds nothing leaves the push to the next one.
  gJoyArmed[port] = 0;
  return 1;
}

}  // namespace

int JoyAnyButton(int hit, int port) {
  return Query(hit, port, [port] {
    for (int b = 0; b < 32; ++b)
      if (IsJoyButtonDown(b, port)) return true;
    return false;
  });
}

// Only a stick pushed fully to its end counts.
int JoyStickUp(int hit, int port) { return Query(hit, port, [port] { return JoyAxisY(port) == -1.0; }); }
int JoyStickDown(int hit, int port) { return Query(hit, port, [port] { return JoyAxisY(port) == 1.0; }); }
int JoyStickLeft(int hit, int port) { return Query(hit, port, [port] { return JoyAxisX(port) == -1.0; }); }
int JoyStickRight(int hit, int port) { return Query(hit, port, [port] { return JoyAxisX(port) == 1.0; }); }

int RearmJoystick(int port) {
  if (port < 0 || port > 1) return 0;
  // The button test asks for the held state, because a hit query would answer 0 on a disarmed port
  // even with a button down.
  if (std::fabs(JoyAxisY(port)) < 0.1 && std::fabs(JoyAxisX(port)) < 0.1 && JoyAnyButton(0, port) == 0)
    gJoyArmed[port] = 1;
  return 0;
}
