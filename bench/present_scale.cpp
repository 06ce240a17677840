// The scaled present: the 1024x768 back buffer shown on a desktop's window surface, letterboxed,
// through ScaleNearest on both of its widths and through the per-pixel table gather it replaced.
// Whole pictures for the common desktops, then parts of one as a changed region would be.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/present_scale.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The present before ScaleNearest: a source column looked up per pixel, a row that repeats the
// one above copied whole.
void TableGather(const uint32_t* from, int fromPitch, uint32_t* to, int toPitch, int toWidth, int toHeight) {
  static std::vector<int> columns;
  if (int(columns.size()) != toWidth) {
    columns.resize(size_t(toWidth));
    for (int x = 0; x < toWidth; ++x) columns[size_t(x)] = int(int64_t(x) * kWidth / toWidth);
  }
  int lastRow = -1;
  for (int y = 0; y < toHeight; ++y, to += toPitch) {
    const int row = int(int64_t(y) * kHeight / toHeight);
    if (row == lastRow) {
      std::memcpy(to, to - toPitch, size_t(toWidth) * 4);
      continue;
    }
    lastRow = row;
    const uint32_t* source = from + size_t(row) * fromPitch;
    if (toWidth == kWidth) {
      std::memcpy(to, source, size_t(toWidth) * 4);
      continue;
    }
    for (int x = 0; x < toWidth; ++x) to[x] = source[columns[size_t(x)]];
  }
}

// A desktop's window surface and the picture shown on it, centred as the present places it. The
// window's pixels start on a cache line, as a shared memory segment's do.
struct TScreen {
  std::vector<uint32_t> back, window;
  int screenWidth, shownWidth, shownHeight;
  uint32_t* shown;
  TScreen(int screenWidth, int screenHeight, int shownWidth, int shownHeight)
      : back(size_t(kWidth) * kHeight),
        window(size_t(screenWidth) * screenHeight + 16),
        screenWidth(screenWidth),
        shownWidth(shownWidth),
        shownHeight(shownHeight) {
    std::mt19937 random(3);
    for (uint32_t& p : back) p = uint32_t(random());
    uint32_t* origin = window.data() + (16 - reinterpret_cast<uintptr_t>(window.data()) / 4 % 16) % 16;
    shown = origin + size_t((screenHeight - shownHeight) / 2) * screenWidth + (screenWidth - shownWidth) / 2;
  }
};

// Arguments: screen width and height, shown width and height.
void Args(benchmark::internal::Benchmark* b) {
  b->Args({1920, 1080, 1440, 1080})->Args({2560, 1440, 1920, 1440})->Args({1024, 768, 1024, 768});
  b->Args({1920, 1080, 1920, 1080});  // stretched over the whole screen
}

void Count(benchmark::State& state, int64_t pixels) { state.SetItemsProcessed(state.iterations() * pixels); }

void BM_TableGather(benchmark::State& state) {
  TScreen s(int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3)));
  for (auto _ : state) {
    TableGather(s.back.data(), kWidth, s.shown, s.screenWidth, s.shownWidth, s.shownHeight);
    benchmark::ClobberMemory();
  }
  Count(state, int64_t(s.shownWidth) * s.shownHeight);
}
BENCHMARK(BM_TableGather)->Apply(Args)->Unit(benchmark::kMicrosecond);

void Scale(benchmark::State& state, bool eight) {
  UseEightWideScaling(eight);
  TScreen s(int(state.range(0)), int(state.range(1)), int(state.range(2)), int(state.range(3)));
  for (auto _ : state) {
    ScaleNearest(s.back.data(), kWidth, kWidth, kHeight, s.shown, s.screenWidth, s.shownWidth, s.shownHeight, 0, 0,
                 s.shownWidth, s.shownHeight);
    benchmark::ClobberMemory();
  }
  Count(state, int64_t(s.shownWidth) * s.shownHeight);
  UseEightWideScaling(true);
}
void BM_ScaleNearestEight(benchmark::State& state) { Scale(state, true); }
void BM_ScaleNearestFour(benchmark::State& state) { Scale(state, false); }
BENCHMARK(BM_ScaleNearestEight)->Apply(Args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleNearestFour)->Apply(Args)->Unit(benchmark::kMicrosecond);

// Parts of the 1440x1080 picture: x0, y0, x1, y1 in shown pixels.
void BM_ScaleNearestPart(benchmark::State& state) {
  TScreen s(1920, 1080, 1440, 1080);
  const int x0 = int(state.range(0)), y0 = int(state.range(1)), x1 = int(state.range(2)), y1 = int(state.range(3));
  for (auto _ : state) {
    ScaleNearest(s.back.data(), kWidth, kWidth, kHeight, s.shown, s.screenWidth, s.shownWidth, s.shownHeight, x0, y0,
                 x1, y1);
    benchmark::ClobberMemory();
  }
  Count(state, int64_t(x1 - x0) * (y1 - y0));
}
BENCHMARK(BM_ScaleNearestPart)
    ->Args({0, 0, 1440, 135})       // a band across the top
    ->Args({0, 945, 1440, 1080})    // a band across the bottom
    ->Args({603, 401, 845, 683})    // a block in the middle, starting and ending mid-block
    ->Args({3, 3, 5, 1077})         // a column two pixels wide
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
