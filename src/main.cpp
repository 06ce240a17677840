// Process start: the game runs from the folder that holds its executable; processor faults
// and fatal signals end it as runtime errors, and no failure ends it with status 0.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "front/game_main.h"
#include "platform/sanitizer.h"
#include "platform/system.h"

namespace {

// The handler's own code stays out of AddressSanitizer's reach: before a call that does not
// return it would ask for the thread's stack bounds, which takes its allocator's lock, and a
// signal that came inside an allocation would then wait for that lock for ever.
#define GM_NO_ADDRESS_CHECKS __attribute__((no_sanitize("address")))

GM_NO_ADDRESS_CHECKS void WriteText(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

// Only async-signal-safe calls in here.
GM_NO_ADDRESS_CHECKS void OnFatalSignal(int sig) {
  if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) {  // processor faults
    WriteText(STDERR_FILENO, "Unhandled Memory Exception Error\n");
  } else {
    char line[32] = "signal!:";
    char digits[12];
    int n = 0;
    for (int v = sig; v > 0 || n == 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    size_t at = std::strlen(line);
    while (n > 0) line[at++] = digits[--n];
    line[at++] = '\n';
    line[at] = '\0';
    WriteText(STDOUT_FILENO, line);
    WriteText(STDERR_FILENO, "Received Signal\n");
  }
  _exit(255);
}

void InstallFaultHandlers() {
  // A stack overflow faults on the stack itself: the handler runs on its own.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sa.sa_flags = SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT})
    // Under AddressSanitizer a memory fault is its to report; the game's line would hide it.
    if (!(gAddressSanitized && (sig == SIGSEGV || sig == SIGBUS))) sigaction(sig, &sa, nullptr);
}

void EnterProgramFolder() {
  std::string exe(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return;
  exe.resize(static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return;
  const std::string folder = slash == 0 ? "/" : exe.substr(0, slash);
  if (chdir(folder.c_str()) != 0) std::perror(folder.c_str());
}

[[noreturn]] void RuntimeError(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::fflush(stderr);
  EndProgram(-1);
}

}  // namespace

int main() {
  InstallFaultHandlers();
  EnterProgramFolder();
  try {
    StartPlatform();
    EndProgram(GameMain());
  } catch (const TProgramEnd& end) {
    return end.code;
  } catch (const std::exception& e) {
    RuntimeError(e.what());
  } catch (...) {
    RuntimeError("Unknown runtime error");
  }
}
