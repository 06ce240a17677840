#pragma once
// The 40 Hz frame timer and the clocks. Under the test harness time is virtual.
#include <cstdint>
#include <memory>

struct TTickTimer;
using TTickTimerPtr = std::shared_ptr<TTickTimer>;

// Ticks follow a monotonic clock without drift.
TTickTimerPtr CreateTickTimer(double hertz);
// Sleeps until at least one tick is pending, consumes all pending ticks (no catch-up)
// and answers how many there were.
int WaitForTicks(const TTickTimerPtr& timer);
// Milliseconds since program start, 32 bits.
uint32_t MillisecondClock();
void SleepMillis(int millis);
