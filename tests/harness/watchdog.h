#pragma once
// Ends the test program when what it watches has not ended in time: a test of something that
// once hung then fails instead of holding the run for ever. The program cannot go on, since
// what hangs may hold a lock or a file the next test needs.
//
//   TWatchdog watch(std::chrono::seconds(60), "opening the track");
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TWatchdog {
 public:
  TWatchdog(std::chrono::seconds limit, std::string what);
  ~TWatchdog();  // in time
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

 private:
  std::mutex lock_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watcher_;
};
