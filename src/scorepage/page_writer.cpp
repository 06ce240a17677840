#include "scorepage/page_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "scorepage/message_box.h"

extern char** environ;

namespace drovenkel {
namespace {

constexpr const char* kPageName = "sendscore.htm";

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string PagePath() {
  const char* temp = std::getenv("TEMP");
  std::string folder = temp != nullptr ? temp : "";
  if (folder.empty() || folder[0] != '/') {
    // The opener needs an absolute path; a relative folder is taken from the current one.
    const std::string current = CurrentFolder();
    if (current.empty()) return {};
    folder = folder.empty() ? current : current + "/" + folder;
  }
  if (folder.back() != '/') folder += '/';
  return folder + kPageName;
}

bool WritePage(const std::string& path, const std::string& text) {
  // A new file beside the page, renamed over it: whatever sits at the path (a hard or symbolic
  // link, a file of old) is replaced, never written through, and no half page is ever seen.
  const size_t slash = path.rfind('/');
  std::string temp = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".sendscore-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  bool ok = fd >= 0;
  if (ok) {
    ok = WriteAll(fd, text);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) ShowMessage(("Cannot write " + path).c_str(), "Error");
  return ok;
}

void OpenPage(const std::string& path) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return;
  // Its own session: the browser it may start outlives the game and ignores the game's terminal.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = "xdg-open";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (failed != 0) return;
  // Reap the opener whenever it ends, without making the caller wait for it.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

bool WriteAndOpen(const std::string& text) {
  const std::string path = PagePath();
  if (path.empty()) {
    ShowMessage("Cannot find the current folder", "Error");
    return false;
  }
  if (!WritePage(path, text)) return false;
  OpenPage(path);
  return true;
}

}  // namespace drovenkel
