#include "platform/renderer_probe.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kAnswerMillis = 5000;  // a display that takes longer is taken to have no GPU
constexpr unsigned kGlRenderer = 0x1F01;

struct TProbeChild {
  pid_t pid = -1;
  int fd = -1;
  TRendererProbe answer;
  bool read = false;
};

TProbeChild& Child() {
  static TProbeChild* child = new TProbeChild;
  return *child;
}

bool SingleThreaded() {
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return false;
  int threads = 0;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') ++threads;
  closedir(dir);
  return threads == 1;
}

bool SoftwareOpenGlName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

// "1 what" for a GPU, "0 what" otherwise, asked of the current context.
std::string Judge() {
  using TGetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return "0 OpenGL names no renderer";
  const std::string what = std::string("OpenGL: ") + reinterpret_cast<const char*>(name);
  return SoftwareOpenGlName(what) ? "0 " + what + " is a software OpenGL" : "1 " + what;
}

[[noreturn]] void AskInChild(int fd) {
  // A driver that crashes here answers "no GPU" by its silence, without the game's fatal line.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT}) signal(sig, SIG_DFL);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDOUT_FILENO);  // the game's output is the game's
  std::string answer = "0 no OpenGL";
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // SDL's accelerated renderers here all draw through OpenGL: a bare context names the driver,
  // without the renderer's shaders to compile.
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (window && SDL_GL_CreateContext(window)) answer = Judge();
  }
  for (size_t done = 0; done < answer.size();) {
    const ssize_t n = write(fd, answer.data() + done, answer.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  _exit(0);  // nothing of the game's is torn down here
}

}  // namespace

void StartRendererProbe() {
  TProbeChild& child = Child();
  if (child.pid > 0 || child.read) return;
  // Drivers without a screen have no GPU to find.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
    child.answer.description = std::string("the ") + driver + " video driver has no GPU";
    child.read = true;
    return;
  }
  // Only a lone thread may go on after fork.
  if (!SingleThreaded()) {
    child.answer.description = "the renderer could not be asked";
    child.read = true;
    return;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    AskInChild(ends[1]);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return;
  }
  child.pid = pid;
  child.fd = ends[0];
}

const TRendererProbe& RendererProbeAnswer() {
  TProbeChild& child = Child();
  if (child.read) return child.answer;
  child.read = true;
  child.answer.description = "the renderer did not answer";
  if (child.pid <= 0) return child.answer;
  std::string text;
  using TClock = std::chrono::steady_clock;
  const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(kAnswerMillis);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    pollfd p{child.fd, POLLIN, 0};
    const int ready = left > 0 ? poll(&p, 1, int(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      kill(child.pid, SIGKILL);
      text.clear();
      break;
    }
    char buffer[256];
    const ssize_t n = read(child.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, size_t(n));
  }
  close(child.fd);
  waitpid(child.pid, nullptr, 0);
  child.pid = -1;
  if (text.size() > 2 && (text[0] == '0' || text[0] == '1') && text[1] == ' ') {
    child.answer.gpu = text[0] == '1';
    child.answer.description = text.substr(2);
  }
  return child.answer;
}
