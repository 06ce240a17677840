#include "platform/present_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/blit_lanes.h"
#include "platform/cpu_features.h"

namespace {

const bool kHasAvx2 = CpuHasAvx2();
const bool kHasSsse3 = CpuHasSsse3();
bool gEightWide = kHasAvx2;

// Target columns in blocks of a lane type's width, each drawn from one load where it can be.
template <class Lanes>
struct TBlocks {
  std::vector<int> first;                    // the load's first pixel; -1: the columns lie too far apart
  std::vector<typename Lanes::TPick> picks;  // which pixel of the load each column takes
};

// Everything about one pair of widths, kept while the window keeps its size.
struct TColumns {
  int fromWidth = 0, toWidth = 0;
  std::vector<int> source;  // the source column of each target column
  TBlocks<TLanes8> eight;
  TBlocks<TLanes4> four;
};

// Splits the target columns into blocks; a block whose columns fit in one load gets its load and
// pick. The load is moved back at the row's end so it never reads past it.
template <class Lanes>
void MapBlocks(const TColumns& t, TBlocks<Lanes>& blocks) {
  constexpr int n = Lanes::kPixels;
  const size_t count = t.source.size() / n;
  blocks.first.assign(count, -1);
  blocks.picks.assign(count, typename Lanes::TPick{});
  if (t.fromWidth < n) return;
  for (size_t b = 0; b < count; b++) {
    const int* column = &t.source[b * n];
    const int first = std::min(column[0], t.fromWidth - n);
    if (column[n - 1] - first >= n) continue;
    blocks.first[b] = first;
    for (int i = 0; i < n; i++) blocks.picks[b].Set(i, column[i] - first);
  }
}

// Never destroyed, as the display it serves is not.
const TColumns& Columns(int fromWidth, int toWidth) {
  static TColumns& t = *new TColumns;
  if (t.fromWidth != fromWidth || t.toWidth != toWidth) {
    t.fromWidth = fromWidth;
    t.toWidth = toWidth;
    t.source.resize(size_t(toWidth));
    for (int x = 0; x < toWidth; x++) t.source[size_t(x)] = int(int64_t(x) * fromWidth / toWidth);
    MapBlocks(t, t.eight);
    MapBlocks(t, t.four);
  }
  return t;
}

// Columns x0..x1 of one source row onto `rows` target rows, one pixel at a time.
void Gather(const uint32_t* src, uint32_t* dst, ptrdiff_t pitch, int rows, int x0, int x1, const int* columns) {
  for (int x = x0; x < x1; x++) {
    const uint32_t v = src[columns[x]];
    for (int k = 0; k < rows; k++) dst[k * pitch + x] = v;
  }
}

// The block loop, written once over a lane type in present_blocks.inl and built here for four
// pixels at a time with SSSE3's byte shuffle and for eight with AVX2's permute.
GM_TARGET_BEGIN("ssse3")
namespace ssse3 {
#include "platform/present_blocks.inl"
}  // namespace ssse3
GM_TARGET_END

GM_AVX2_BEGIN
namespace avx2 {
#include "platform/present_blocks.inl"
}  // namespace avx2
GM_AVX2_END

// One source row onto `rows` target rows from `dst` down: the first two written from it, whole
// blocks from one load each and the columns before the first and after the last one by one; any
// further rows copied from the first.
void ScaleRun(const uint32_t* src, uint32_t* dst, ptrdiff_t pitch, int rows, int x0, int x1, const TColumns& t) {
  const size_t bytes = size_t(x1 - x0) * 4;
  if (t.fromWidth == t.toWidth) {
    for (int k = 0; k < rows; k++) std::memcpy(dst + k * pitch + x0, src + x0, bytes);
    return;
  }
  const bool two = rows >= 2;
  const int written = two ? 2 : 1;
  const int n = gEightWide ? 8 : kHasSsse3 ? 4 : 0;
  const int b0 = n ? (x0 + n - 1) / n : 0, b1 = n ? x1 / n : 0;
  if (b0 >= b1) {
    Gather(src, dst, pitch, written, x0, x1, t.source.data());
  } else {
    Gather(src, dst, pitch, written, x0, b0 * n, t.source.data());
    if (n == 8) {
      auto* blocks = two ? avx2::Blocks<TLanes8, true> : avx2::Blocks<TLanes8, false>;
      blocks(src, dst, pitch, b0, b1, t.eight, t.source.data());
    } else {
      auto* blocks = two ? ssse3::Blocks<TLanes4, true> : ssse3::Blocks<TLanes4, false>;
      blocks(src, dst, pitch, b0, b1, t.four, t.source.data());
    }
    Gather(src, dst, pitch, written, b1 * n, x1, t.source.data());
  }
  for (int k = 2; k < rows; k++) std::memcpy(dst + k * pitch + x0, dst + x0, bytes);
}

}  // namespace

void ScaleNearest(const uint32_t* from, int fromPitch, int fromWidth, int fromHeight, uint32_t* to, int toPitch,
                  int toWidth, int toHeight, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, toWidth);
  y1 = std::min(y1, toHeight);
  if (fromWidth <= 0 || fromHeight <= 0 || x0 >= x1 || y0 >= y1) return;
  const TColumns& t = Columns(fromWidth, toWidth);
  for (int y = y0; y < y1;) {
    const int64_t row = int64_t(y) * fromHeight / toHeight;
    // The target rows that show this source row are written together, from one read of it.
    const int end = int(std::min<int64_t>(y1, ((row + 1) * toHeight + fromHeight - 1) / fromHeight));
    ScaleRun(from + row * fromPitch, to + ptrdiff_t(y) * toPitch, toPitch, end - y, x0, x1, t);
    y = end;
  }
}

void UseEightWideScaling(bool on) { gEightWide = on && kHasAvx2; }
