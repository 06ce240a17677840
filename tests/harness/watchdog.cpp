/*
 * A second thread waits for the destructor's signal and ends the whole process if the limit passes
 * first.
 */
#include "harness/watchdog.h"

#include <cstdio>
#include <cstdlib>

TWatchdog::TWatchdog(std::chrono::seconds limit, std::string what)
    : watcher_([this, limit, what = std::move(what)] {
        std::unique_lock<std::mutex> guard(lock_);
        // The predicate catches a `done_` set before the wait began and ignores spurious wakeups.
        if (ended_.wait_for(guard, limit, [this] { return done_; })) return;
        std::fprintf(stderr, "FAILED: %s did not end within %lld s\n", what.c_str(), static_cast<long long>(limit.count()));
        std::fflush(nullptr);
        std::_Exit(1);
      }) {}

TWatchdog::~TWatchdog() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    done_ = true;
  }
  ended_.notify_one();
  watcher_.join();
}
