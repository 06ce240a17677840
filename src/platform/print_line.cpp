// The console line stands apart from the rest of the system calls: file readers that print
// need nothing else of the platform.
#include <cstdio>

#include "platform/system.h"

void PrintLine(const Text& line) {
  const std::string bytes = ToUtf8(line) + "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void PrintLine(const char* line) {
  std::fputs(line ? line : "", stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
