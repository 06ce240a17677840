#pragma once
// Window caption, program end, the console line and handing files to the desktop.
#include <stdexcept>

#include "platform/text.h"

// Brings up the platform's parts in order (video is opened later by OpenGraphics).
void StartPlatform();
void WindowCaption(const Text& caption);
// Runs the exit handlers (display, audio, timer) and ends the process with `code`.
// Under the test harness it throws TProgramEnd instead.
[[noreturn]] void EndProgram(int code = 0);
// One line on standard output, flushed.
void PrintLine(const Text& line);
void PrintLine(const char* line);
// Runs xdg-open with the file as one argument, without a shell, detached.
// A missing opener is not an error.
void OpenWithSystem(const Text& path);

struct TProgramEnd : std::runtime_error {
  explicit TProgramEnd(int c) : std::runtime_error("program ended"), code(c) {}
  int code;
};
// An uncaught runtime error of the game: its text goes to standard error, exit code -1.
struct TRuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
