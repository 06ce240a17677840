// How the game ends on a fatal signal, seen from outside as the player's terminal shows it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sanitizer.h"

extern char** environ;

namespace {

struct TEnding {
  int exitCode = -1;
  std::string out, err;
  bool hung = false;  // did not end within kEndingLimit of the signal, and was killed
};

constexpr auto kEndingLimit = std::chrono::seconds(20);

// The signals the process catches, from its status in /proc.
uint64_t CaughtSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

// Starts the game, sends the signal once its handlers are in place, and collects its ending.
TEnding SignalTheGame(int sig) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = std::string(GM_GAME_DIR) + "/gravelmoor";
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  if (failed != 0) {
    close(out[0]);
    close(err[0]);
    return {};
  }
  // SIGINT is the last handler the game installs; a sanitizer may have caught the others before.
  const uint64_t lastInstalled = uint64_t{1} << (SIGINT - 1);
  for (int i = 0; i < 5000 && (CaughtSignals(pid) & lastInstalled) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(pid, sig);
  TEnding ending;
  std::thread readErr([&] { ending.err = ReadAll(err[0]); });
  std::thread readOut([&] { ending.out = ReadAll(out[0]); });
  int status = 0;
  const auto limit = std::chrono::steady_clock::now() + kEndingLimit;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      ending.hung = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  readErr.join();
  readOut.join();
  if (WIFEXITED(status)) ending.exitCode = WEXITSTATUS(status);
  return ending;
}

}  // namespace

TEST(FatalSignals, ProcessorFaultsEndAsAMemoryExceptionOtherSignalsByTheirNumber) {
  std::vector<int> processorFaults = {SIGFPE, SIGILL};
  if (!gAddressSanitized) processorFaults.insert(processorFaults.end(), {SIGSEGV, SIGBUS});
  for (int sig : processorFaults) {
    const TEnding ending = SignalTheGame(sig);
    EXPECT_EQ(ending.exitCode, 255) << sig;
    EXPECT_NE(ending.err.find("Unhandled Memory Exception Error\n"), std::string::npos) << sig << ": " << ending.err;
    EXPECT_EQ(ending.out.find("signal!"), std::string::npos) << sig;
    EXPECT_EQ(ending.err.find("Received Signal"), std::string::npos) << sig;
  }
  for (int sig : {SIGTERM, SIGINT, SIGABRT}) {
    const TEnding ending = SignalTheGame(sig);
    EXPECT_EQ(ending.exitCode, 255) << sig;
    EXPECT_NE(ending.out.find("signal!:" + std::to_string(sig) + "\n"), std::string::npos) << sig << ": " << ending.out;
    EXPECT_NE(ending.err.find("Received Signal\n"), std::string::npos) << sig;
    EXPECT_EQ(ending.err.find("Unhandled Memory Exception Error"), std::string::npos) << sig;
  }
}

// Under AddressSanitizer a memory fault is its to report, with the place of the bad access; the
// game's own line would hide that.
TEST(FatalSignals, UnderTheSanitizerMemoryFaultsAreLeftToItsReport) {
  if (!gAddressSanitized) GTEST_SKIP() << "the game is built without AddressSanitizer";
  for (int sig : {SIGSEGV, SIGBUS}) {
    // Sent from outside, the signal may land while the sanitizer itself holds the lock its report
    // takes (inside an allocation), and the report then waits forever. A real fault never lands
    // there, so such a run is tried again.
    TEnding ending = SignalTheGame(sig);
    for (int retry = 0; retry < 2 && ending.hung; ++retry) ending = SignalTheGame(sig);
    EXPECT_FALSE(ending.hung) << sig;
    EXPECT_NE(ending.err.find("AddressSanitizer"), std::string::npos) << sig << ": " << ending.err;
    EXPECT_EQ(ending.err.find("Unhandled Memory Exception Error"), std::string::npos) << sig;
    EXPECT_NE(ending.exitCode, 0) << sig;
  }
}
