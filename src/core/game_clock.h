#pragma once
// The game clock: real milliseconds between its own readings, only while not paused.
#include <cstdint>

extern int32_t gClockLast;
extern int32_t gClockGameMs;
extern int32_t gClockPaused;

int32_t GameMillisecs();
// Whoever resumes play calls this so that the time since the last reading is dropped.
void ResetGameClockReading();
float PointDistance(float x1, float y1, float x2, float y2);
