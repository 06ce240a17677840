#pragma once
#include <memory>

// Frames per second over periods of about one second of game time.
class TFpsCounter {
 public:
  TFpsCounter();
  virtual ~TFpsCounter() = default;
  // Counts a frame and draws "FPS: " + the last period's count.
  virtual int Draw(int x, int y);

  int periodStart = 0;
  int shown = 0;
  int frames = 0;
};

extern std::shared_ptr<TFpsCounter> gFpsCounter;
