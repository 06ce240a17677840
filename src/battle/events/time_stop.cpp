#include "battle/events/time_stop.h"

#include "core/game_clock.h"
#include "core/sound.h"

std::shared_ptr<TTimeStop> gTimeStop = std::make_shared<TTimeStop>();

namespace {
constexpr int kStopMs = 7000;
}

int TTimeStop::Start(int ms) {
  PlaySfx(u"timestop_in", 0);
  duration = ms;
  startTime = GameMillisecs();
  active = 1;
  return 0;
}

int TTimeStop::Update() {
  if (active != 1) return 0;
  // The level's end and the pause menu switch the stop off without the timer; it then ends
  // quietly, so no "timestop_out" sounds seconds later or in the next level.
  if (gTimeStopActive == 0) {
    active = 0;
    return 0;
  }
  if (GameMillisecs() > startTime + duration) {
    active = 0;
    gTimeStopActive = 0;
    PlaySfx(u"timestop_out", 0);
  }
  return 0;
}

int SwitchTimeStopOn() {
  if (gTimeStopActive == 0) {
    gTimeStopActive = 1;
    gTimeStopStart = GameMillisecs();
    gTimeStop->Start(kStopMs);
  } else {
    gTimeStop->duration += kStopMs;
  }
  return 0;
}
