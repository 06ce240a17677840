#include "scorepage/page_writer.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // O_NONBLOCK keeps a planted FIFO from hanging the call; it is refused below like any file
  // that is not our own regular file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    struct stat st {};
    ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
         ftruncate(fd, 0) == 0 && WriteAll(fd, text);
    ok = close(fd) == 0 && ok;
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
