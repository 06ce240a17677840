#include "platform/present_scale.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/cpu_features.h"

namespace {

const bool kHasAvx2 = CpuHasAvx2();
const bool kHasSsse3 = CpuHasSsse3();
bool gEightWide = kHasAvx2;

// A block of target columns drawn from one load: source pixel first + lane[i] for column i.
struct alignas(32) TLanes8 {
  int32_t lane[8];
  void Set(int i, int offset) { lane[i] = offset; }
};
// The same for four columns as a byte shuffle: byte k of column i from byte 4 * offset + k.
struct alignas(16) TLanes4 {
  uint8_t byte[16];
  void Set(int i, int offset) {
    for (int k = 0; k < 4; k++) byte[4 * i + k] = uint8_t(4 * offset + k);
  }
};

template <class Lanes>
struct TBlocks {
  std::vector<int> first;  // -1: the block's columns lie too far apart for one load
  std::vector<Lanes> lanes;
};

// Everything about one pair of widths, kept while the window keeps its size.
struct TColumns {
  int fromWidth = 0, toWidth = 0;
  std::vector<int> source;  // the source column of each target column
  TBlocks<TLanes8> eight;
  TBlocks<TLanes4> four;
};

// Splits the target columns into blocks of N; a block whose columns fit in N source pixels gets
// its load and lanes. The load is moved back at the row's end so it never reads past it.
template <int N, class Lanes>
void MapBlocks(const TColumns& t, TBlocks<Lanes>& blocks) {
  const size_t count = t.source.size() / N;
  blocks.first.assign(count, -1);
  blocks.lanes.assign(count, Lanes{});
  if (t.fromWidth < N) return;
  for (size_t b = 0; b < count; b++) {
    const int* column = &t.source[b * N];
    const int first = std::min(column[0], t.fromWidth - N);
    if (column[N - 1] - first >= N) continue;
    blocks.first[b] = first;
    for (int i = 0; i < N; i++) blocks.lanes[b].Set(i, column[i] - first);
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
    MapBlocks<8>(t, t.eight);
    MapBlocks<4>(t, t.four);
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

// Blocks b0..b1 onto one target row, or two when `Two`: a fixed count keeps a loop over rows
// out of the loop over blocks, which made it an eighth slower.
template <bool Two>
__attribute__((target("avx2"))) void Blocks8(const uint32_t* src, uint32_t* dst, ptrdiff_t pitch, int b0, int b1,
                                             const TColumns& t) {
  for (int b = b0; b < b1; b++) {
    const int first = t.eight.first[size_t(b)];
    if (first < 0) {
      Gather(src, dst, pitch, Two ? 2 : 1, b * 8, b * 8 + 8, t.source.data());
      continue;
    }
    const __m256i lanes = _mm256_load_si256(reinterpret_cast<const __m256i*>(t.eight.lanes[size_t(b)].lane));
    const __m256i v =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + first)), lanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + b * 8), v);
    if (Two) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + pitch + b * 8), v);
  }
}

template <bool Two>
__attribute__((target("ssse3"))) void Blocks4(const uint32_t* src, uint32_t* dst, ptrdiff_t pitch, int b0, int b1,
                                              const TColumns& t) {
  for (int b = b0; b < b1; b++) {
    const int first = t.four.first[size_t(b)];
    if (first < 0) {
      Gather(src, dst, pitch, Two ? 2 : 1, b * 4, b * 4 + 4, t.source.data());
      continue;
    }
    const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(t.four.lanes[size_t(b)].byte));
    const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + first)), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + b * 4), v);
    if (Two) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + pitch + b * 4), v);
  }
}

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
    if (n == 8) (two ? Blocks8<true> : Blocks8<false>)(src, dst, pitch, b0, b1, t);
    else (two ? Blocks4<true> : Blocks4<false>)(src, dst, pitch, b0, b1, t);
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
