#pragma once
// The time stop: while active only the players' tanks and shells move.
#include <memory>

extern int gTimeStopActive;
extern int gTimeStopStart;  // game time the stop began

// The timer that ends the time stop; it comes with the time-stop work.
class TTimeStop {
 public:
  virtual ~TTimeStop() = default;
  // Ends the stop when its time is up; called at the end of every frame's effect passes.
  virtual int Update() { return 0; }
};
extern std::shared_ptr<TTimeStop> gTimeStop;
