// The software present: a frame counts as shown only once it reached the window. After a present
// that found no window surface or whose update failed, and after the window was uncovered, shown
// again or resized, the whole picture goes out again; a screen that waits without flipping
// repaints an uncovered window at once. The SDL calls that show the window surface pass through
// wrappers here (linked in by CMakeLists.txt), which keep what the window shows and can fail.
#include <SDL.h>

#include <utility>
#include <vector>

#include "draw_fixture.h"
#include "front/game_main.h"
#include "platform/display_internal.h"
#include "platform/input.h"

namespace {

// What the window shows: its surface's pixels as the updates that succeeded sent them.
struct TWindow {
  bool watching = false;
  bool noSurface = false;    // the next SDL_GetWindowSurface finds none
  bool updateFails = false;  // the next update fails and sends nothing
  SDL_Window* window = nullptr;
  std::vector<uint32_t> shown;
  const SDL_PixelFormat* format = nullptr;
  int width = 0;

  void Take(const SDL_Surface* s, const SDL_Rect& r) {
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    if (shown.size() != size_t(s->w) * size_t(s->h)) shown.assign(size_t(s->w) * size_t(s->h), 0);
    format = s->format;
    width = s->w;
    for (int y = r.y; y < r.y + r.h; y++) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      std::copy(row + r.x, row + r.x + r.w, shown.begin() + ptrdiff_t(y) * width + r.x);
    }
  }
};
TWindow gWindow;

}  // namespace

extern "C" {
SDL_Surface* __real_SDL_GetWindowSurface(SDL_Window* window);
int __real_SDL_UpdateWindowSurface(SDL_Window* window);
int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);
}

namespace {

// Whether an update of the window goes through; one that does sends the rectangles.
bool Sent(SDL_Window* window, const SDL_Rect* rects, int count) {
  if (!gWindow.watching) return true;
  if (std::exchange(gWindow.updateFails, false)) return false;
  const SDL_Surface* surface = __real_SDL_GetWindowSurface(window);
  for (int i = 0; i < count; i++) gWindow.Take(surface, rects[i]);
  return true;
}

}  // namespace

extern "C" {
SDL_Surface* __wrap_SDL_GetWindowSurface(SDL_Window* window) {
  gWindow.window = window;
  if (gWindow.watching && std::exchange(gWindow.noSurface, false)) return nullptr;
  return __real_SDL_GetWindowSurface(window);
}

int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  if (!Sent(window, rects, count)) return SDL_SetError("the window could not be updated");
  return __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
}

int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
  const SDL_Surface* surface = __real_SDL_GetWindowSurface(window);
  const SDL_Rect all{0, 0, surface ? surface->w : 0, surface ? surface->h : 0};
  if (!Sent(window, &all, 1)) return SDL_SetError("the window could not be updated");
  return __real_SDL_UpdateWindowSurface(window);
}
}  // extern "C"

namespace {

class Present : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // The window shows its surface as the last present left it.
    gWindow = {};
    FlipBuffers();
    ASSERT_NE(gWindow.window, nullptr);
    const SDL_Surface* surface = __real_SDL_GetWindowSurface(gWindow.window);
    ASSERT_NE(surface, nullptr);
    gWindow.Take(surface, {0, 0, surface->w, surface->h});
    gWindow.watching = true;
  }
  void TearDown() override {
    gWindow = {};
    DrawTest::TearDown();
  }

  // A frame: a block on a dark ground.
  void Frame(int x, int y) {
    Background({20, 30, 40});
    DrawImageFrame(block_, float(x), float(y));
    FlipBuffers();
  }

  // Whether the window shows what the back buffer holds.
  static bool ShowsBackBuffer() {
    int w = 0, h = 0;
    if (!DisplaySize(w, h) || w != gWindow.width || gWindow.shown.size() != size_t(w) * size_t(h)) return false;
    std::vector<uint8_t> back(size_t(w) * size_t(h) * 4);
    if (!DisplayReadPixels(0, 0, w, h, back.data(), w * 4)) return false;
    for (size_t i = 0; i < gWindow.shown.size(); i++) {
      uint8_t r, g, b;
      SDL_GetRGB(gWindow.shown[i], gWindow.format, &r, &g, &b);
      if (r != back[i * 4] || g != back[i * 4 + 1] || b != back[i * 4 + 2]) return false;
    }
    return true;
  }

  // Another window drew over this one, then the window system told it so.
  static void Uncover(SDL_WindowEventID event) {
    std::fill(gWindow.shown.begin(), gWindow.shown.end(), SDL_MapRGB(gWindow.format, 255, 0, 255));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(gWindow.window);
    e.window.event = Uint8(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  const TImagePtr block_ = SolidImage(40, 30, {200, 60, 30, 255});
};

struct FaultCase {
  const char* name;
  bool TWindow::*fault;
};

TEST_F(Present, AFrameThatDidNotReachTheWindowGoesOutWhole) {
  const FaultCase cases[] = {{"no window surface", &TWindow::noSurface}, {"the update failed", &TWindow::updateFails}};
  for (const FaultCase& c : cases) {
    Frame(100, 100);
    EXPECT_TRUE(ShowsBackBuffer()) << c.name << ": a frame that reached the window";
    gWindow.*c.fault = true;
    Frame(500, 300);
    EXPECT_FALSE(ShowsBackBuffer()) << c.name << ": the block's move never reached the window";
    // The same frame again: nothing changed in the back buffer, yet the window must catch up.
    Frame(500, 300);
    EXPECT_TRUE(ShowsBackBuffer()) << c.name;
  }
}

struct UncoverCase {
  const char* name;
  SDL_WindowEventID event;
};

TEST_F(Present, AnUncoveredWindowIsRepaintedWithoutAFlip) {
  const UncoverCase cases[] = {{"exposed", SDL_WINDOWEVENT_EXPOSED},
                               {"shown", SDL_WINDOWEVENT_SHOWN},
                               {"restored", SDL_WINDOWEVENT_RESTORED},
                               {"resized, with a new surface", SDL_WINDOWEVENT_SIZE_CHANGED}};
  for (const UncoverCase& c : cases) {
    Frame(300, 200);
    const int flips = TTestHooks::FrameCount();
    Uncover(c.event);
    PollEvents();
    EXPECT_TRUE(ShowsBackBuffer()) << c.name;
    EXPECT_EQ(TTestHooks::FrameCount(), flips) << c.name;
  }
}

// Part way through drawing the next frame the back buffer is no picture to show: the window waits
// for the flip, which sends that frame whole.
TEST_F(Present, AWindowUncoveredWhileAFrameIsDrawnWaitsForTheFlip) {
  Frame(300, 200);
  Background({20, 30, 40});
  DrawImageFrame(block_, 50, 60);
  EXPECT_FALSE(ShowsBackBuffer());  // reading the back buffer carries the draws out now
  Uncover(SDL_WINDOWEVENT_EXPOSED);
  PollEvents();
  uint8_t r, g, b;
  SDL_GetRGB(gWindow.shown[0], gWindow.format, &r, &g, &b);
  EXPECT_EQ((TRgb{r, g, b}), (TRgb{255, 0, 255})) << "a half-drawn frame was shown";
  FlipBuffers();
  EXPECT_TRUE(ShowsBackBuffer());
}

// The splash screen holds its picture for three seconds without flipping: uncovered meanwhile,
// the window shows the picture again at once.
TEST_F(Present, AScreenThatWaitsWithoutFlippingRepaintsAnUncoveredWindow) {
  const TImagePtr splash = SolidImage(200, 100, {90, 140, 200, 255});
  bool repainted = false;
  int lastFlips = -1, held = 0;
  TTestHooks::OnSleep([&](uint32_t) {
    // Sleeps with no flip between them: the hold.
    const int flips = TTestHooks::FrameCount();
    held = flips == lastFlips ? held + 1 : 0;
    lastFlips = flips;
    if (held == 2) Uncover(SDL_WINDOWEVENT_EXPOSED);
    if (held == 3) {
      repainted = ShowsBackBuffer();
      TTestHooks::PressKey(KeySpace);
    }
  });
  ShowSplash(splash, 0, 0, 0);
  EXPECT_TRUE(repainted);
}

}  // namespace
