#include "platform/system.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "platform/hooks_internal.h"
#include "platform/input_internal.h"
#include "platform/renderer_probe.h"
#include "platform/sanitizer.h"
#include "platform/system_internal.h"

#if GM_ADDRESS_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

#if GM_ADDRESS_SANITIZED
// libdbus, which SDL opens on a real display, keeps its allocations for the life of the
// process; they are not the game's to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {
std::string gCaption;
std::vector<pid_t> gOpeners;  // started by OpenWithSystem, reaped once they finish
}  // namespace

void StartPlatform() {
  static bool started = false;
  if (started) return;
  started = true;
  // Before SDL starts a thread: the probe forks.
  StartRendererProbe();
  // Fatal signals are the process start's business, not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Init calls count per subsystem, so the display and sound parts may start theirs again.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    PrintLine((std::string("Platform start failed: ") + SDL_GetError()).c_str());
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) InputStart();  // no joystick support: none present
}

const std::string& WindowCaptionUtf8() { return gCaption; }

SDL_Window* FindGameWindow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
  if (SDL_Window* w = SDL_GetMouseFocus()) return w;
  // Window ids count up from 1 for each window made; the game makes only a few.
  for (Uint32 id = 1; id <= 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

void WindowCaption(const Text& caption) {
  gCaption = ToUtf8(caption);
  if (SDL_Window* window = FindGameWindow()) SDL_SetWindowTitle(window, gCaption.c_str());
}

void EndProgram(int code) {
  if (HooksCatchProgramEnd()) throw TProgramEnd(code);
  std::fflush(stdout);
  std::fflush(stderr);
  SDL_Quit();  // closes the display, the audio output and the timer
#if GM_ADDRESS_SANITIZED
  // The end skips the exit handlers, and with them the sanitizer's search for leaks: the
  // sanitizer build searches here, and ends with its report when it finds any.
  __lsan_do_leak_check();
#endif
  // Game objects may still hold SDL resources that SDL_Quit just freed: no destructors now.
  std::_Exit(code);
}

void OpenWithSystem(const Text& path) {
  for (auto it = gOpeners.begin(); it != gOpeners.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? gOpeners.erase(it) : it + 1;
  if (PathKind(path) == 0) return;
  std::string file = ResolvePath(path);
  // An absolute path can never be taken for an option of the opener.
  if (file[0] != '/') file = ToUtf8(CurrentDirectory()) + "/" + file;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);  // detached from our session and terminal signals
  char opener[] = "xdg-open";
  char* argv[] = {opener, file.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, &attr, argv, environ) == 0) gOpeners.push_back(pid);
  posix_spawnattr_destroy(&attr);  // a missing opener is no error
}
