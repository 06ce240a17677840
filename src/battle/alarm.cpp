#include "battle/alarm.h"

std::shared_ptr<TAlarm> gAlarm = std::make_shared<TAlarm>();

// The sign, its siren and glow come with the effect system.
int TAlarm::Init(int px, int py) {
  x = px;
  y = py;
  return 0;
}

int TAlarm::Draw() { return 0; }
