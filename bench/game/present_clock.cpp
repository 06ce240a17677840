// Preloaded into the real game by the whole-game benchmark (LD_PRELOAD), since the game takes
// no options: after every present it appends one line to the file named by GM_PRESENT_LOG:
//   <monotonic ns> <presenting thread's CPU ns> <wall-clock ns>
// The benchmark takes frame times from the first column, the CPU one frame cost from the second
// and the start-up time from the third.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

void Stamp() {
  static int fd = [] {
    const char* path = std::getenv("GM_PRESENT_LOG");
    return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }();
  if (fd < 0) return;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "%lld %lld %lld\n", Nanoseconds(CLOCK_MONOTONIC),
                              Nanoseconds(CLOCK_THREAD_CPUTIME_ID), Nanoseconds(CLOCK_REALTIME));
  // One write per line, so a reader never sees half of one.
  if (n > 0 && write(fd, line, size_t(n)) < 0) return;
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  next(renderer);
  Stamp();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  Stamp();
  return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  Stamp();
  return result;
}

}  // extern "C"
