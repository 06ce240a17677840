#include "scorepage/message_box.h"

#include <errno.h>
#include <unistd.h>

#include <string>

namespace drovenkel {

void ShowMessage(const char* text, const char* caption) {
  // One write call, so the line is not interleaved with other output.
  std::string line = std::string(caption) + ": " + text + "\n";
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = write(STDERR_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace drovenkel
