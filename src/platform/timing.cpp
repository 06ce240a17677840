#include "platform/timing.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/hooks_internal.h"

namespace {
const std::chrono::steady_clock::time_point gProgramStart = std::chrono::steady_clock::now();

// Microseconds on the clock that drives the timers: real and monotonic, or the tests' virtual one.
int64_t NowMicros(bool virtualClock) {
  if (virtualClock) return static_cast<int64_t>(HooksNowMillis()) * 1000;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - gProgramStart)
      .count();
}

void SleepMicros(bool virtualClock, int64_t micros) {
  if (micros <= 0) return;
  if (virtualClock)
    HooksSleep(static_cast<uint32_t>((micros + 999) / 1000));
  else
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}
}  // namespace

// Tick n falls at start + n * period; counting from the start keeps the timer free of drift.
struct TTickTimer {
  bool virtualClock;
  int64_t periodMicros;
  int64_t startMicros;
  int64_t consumed = 0;  // ticks handed out so far
};

TTickTimerPtr CreateTickTimer(double hertz) {
  if (!(hertz > 0.0) || hertz > 1e6) return nullptr;
  const bool virtualClock = HooksVirtualClock();
  const int64_t period = std::max<int64_t>(1, std::llround(1e6 / hertz));
  return std::make_shared<TTickTimer>(TTickTimer{virtualClock, period, NowMicros(virtualClock)});
}

int WaitForTicks(const TTickTimerPtr& timer) {
  if (!timer) return 0;
  if (timer->virtualClock != HooksVirtualClock()) {
    // The clock changed under the timer (a test switched it): restart on the new one.
    timer->virtualClock = HooksVirtualClock();
    timer->startMicros = NowMicros(timer->virtualClock);
    timer->consumed = 0;
  }
  for (;;) {
    const int64_t now = NowMicros(timer->virtualClock);
    const int64_t elapsed = (now - timer->startMicros) / timer->periodMicros;
    const int64_t pending = elapsed - timer->consumed;
    if (pending > 0) {
      timer->consumed = elapsed;  // every pending tick at once: no catch-up
      return static_cast<int>(std::min<int64_t>(pending, INT32_MAX));
    }
    SleepMicros(timer->virtualClock, timer->startMicros + (timer->consumed + 1) * timer->periodMicros - now);
  }
}

uint32_t MillisecondClock() {
  if (HooksVirtualClock()) return HooksNowMillis();
  return static_cast<uint32_t>(NowMicros(false) / 1000);
}

void SleepMillis(int millis) {
  if (millis > 0) SleepMicros(HooksVirtualClock(), static_cast<int64_t>(millis) * 1000);
}
