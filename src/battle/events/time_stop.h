#pragma once
// The time stop: while active only the players' tanks and shells move. Whoever switches it
// on sets both globals and starts gTimeStop; the timer switches it off and plays its sounds.
#include <memory>

#include "battle/battle_flags.h"

class TTimeStop {
 public:
  virtual ~TTimeStop() = default;
  // Plays "timestop_in" and runs for the duration from now; leaves gTimeStopActive alone.
  virtual int Start(int ms);
  // Ends the stop when its time is up; called at the end of every frame's effect passes.
  virtual int Update();

  int startTime = 0;
  int duration = 0;
  int active = 0;
};
extern std::shared_ptr<TTimeStop> gTimeStop;

// Starts a stop of 7 seconds, or makes a running one last 7 seconds longer.
int SwitchTimeStopOn();
