#pragma once
// A timer that runs for a set duration and gives a breathing pulse and a slow fade while it
// runs: the player tanks time and draw their shield with one. During a time stop the
// duration starts again every frame, so the timer cannot run out while time stands still.
class TPulseTimer {
 public:
  virtual ~TPulseTimer() = default;
  // Restarts the duration; the pulse keeps its phase and `active` is left to the owner.
  virtual int Start(int period, int duration);
  // Once a frame by the owner, which then reads active, value and fade.
  virtual int Update();

  int active = 0;
  int period = 0;      // ms of one pulse
  int cycleStart = 0;  // game time the current pulse began
  int duration = 0;    // ms the timer runs
  int startTime = 0;   // game time it started
  // 0 up to 0.5 and back over each period while running; 1.0 while not.
  float value = 0.0f;
  // 1.0 at the start down to 0.5 at the end of the duration.
  float fade = 0.0f;
};
