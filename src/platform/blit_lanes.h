#pragma once
// Pixels in processor registers, for the blitter's loops. Each loop is written once over a lane
// type and built for every one: TLanes8 holds eight pixels (AVX2), TLanes4 four (the x86-64
// baseline) and TLanes1 one (a row's last few, by the same arithmetic as the rest). A register
// holds its pixels packed, four bytes each, or split into two halves, Lo and Hi, with a 16-bit lane
// per channel for arithmetic; Pack joins two halves again. Lo and Hi may take the pixels in any
// order Pack undoes (eight-wide: 0, 1, 4, 5 and 2, 3, 6, 7); LoInOrder and HiInOrder take the first
// and second half of them in order, as tables kept per pixel are laid out.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// Code between GM_TARGET_BEGIN("extension") and GM_TARGET_END is built for processors with it.
#define GM_PRAGMA(words) _Pragma(#words)
#if defined(__clang__)
#define GM_TARGET_BEGIN(extension) \
  GM_PRAGMA(clang attribute push(__attribute__((target(extension))), apply_to = function))
#define GM_TARGET_END _Pragma("clang attribute pop")
#else
#define GM_TARGET_BEGIN(extension) GM_PRAGMA(GCC push_options) GM_PRAGMA(GCC target(extension))
#define GM_TARGET_END _Pragma("GCC pop_options")
#endif
// The eight-wide loops.
#define GM_AVX2_BEGIN GM_TARGET_BEGIN("avx2")
#define GM_AVX2_END GM_TARGET_END

// A pixel's four 16-bit lanes, 0 lowest.
constexpr uint64_t PixelLanes(int c0, int c1, int c2, int c3) {
  return uint64_t(uint16_t(c0)) | uint64_t(uint16_t(c1)) << 16 | uint64_t(uint16_t(c2)) << 32 |
         uint64_t(uint16_t(c3)) << 48;
}

// Which pixel of a load each pixel of a register takes (see Pick): set one pixel at a time, by
// code built for any processor. Four wide it is a byte shuffle, eight wide 32-bit lane numbers.
struct alignas(16) TPick4 {
  uint8_t byte[16];
  void Set(int i, int from) {
    for (int k = 0; k < 4; k++) byte[4 * i + k] = uint8_t(4 * from + k);
  }
};
struct alignas(32) TPick8 {
  int32_t lane[8];
  void Set(int i, int from) { lane[i] = from; }
};

// What four pixels and one pixel share: a 128-bit register, and all arithmetic on it.
struct TLanes128 {
  using V = __m128i;
  using TRegisters = TLanes128;  // the lane types whose registers are alike

  static V Zero() { return _mm_setzero_si128(); }
  static V Splat32(uint32_t v) { return _mm_set1_epi32(int(v)); }
  static V Splat16(int v) { return _mm_set1_epi16(short(v)); }
  static V Splat64(uint64_t v) { return _mm_set1_epi64x(int64_t(v)); }
  // Every pixel's 16-bit lanes 0 to 3.
  static V Channels(int c0, int c1, int c2, int c3) { return Splat64(PixelLanes(c0, c1, c2, c3)); }

  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }  // b where a is clear
  static V Select(V mask, V a, V b) { return Or(And(mask, a), AndNot(mask, b)); }

  static V Equal32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
  static V Greater32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
  static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V Min32(V a, V b) { return Select(Greater32(a, b), b, a); }
  static V Max32(V a, V b) { return Select(Greater32(a, b), a, b); }
  template <int N>
  static V ShiftRight32(V v) { return _mm_srli_epi32(v, N); }
  template <int N>
  static V ShiftLeft32(V v) { return _mm_slli_epi32(v, N); }
  static V InterleaveLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
  static V InterleaveHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }

  // Packed pixels.
  static V Add8(V a, V b) { return _mm_add_epi8(a, b); }
  static V AddSaturated8(V a, V b) { return _mm_adds_epu8(a, b); }
  static V Alpha(V pixels) { return _mm_srli_epi32(pixels, 24); }
  // All ones over each pixel whose colour is black.
  static V Black(V pixels) { return Equal32(And(pixels, Splat32(0xFFFFFF)), Zero()); }
  // Bytes R, G, B, A turned to B, G, R, A (or back).
  static V SwapRedBlue(V pixels) {
    const V ga = And(pixels, Splat32(0xFF00FF00u));
    const V r = _mm_slli_epi32(And(pixels, Splat32(0xFF)), 16);
    const V b = And(_mm_srli_epi32(pixels, 16), Splat32(0xFF));
    return Or(ga, Or(r, b));
  }

  // Halves.
  static V Lo(V pixels) { return _mm_unpacklo_epi8(pixels, Zero()); }
  static V Hi(V pixels) { return _mm_unpackhi_epi8(pixels, Zero()); }
  static V Pack(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
  static V LoInOrder(V pixels) { return Lo(pixels); }
  static V HiInOrder(V pixels) { return Hi(pixels); }
  static V PackInOrder(V lo, V hi) { return Pack(lo, hi); }
  // A mask over whole pixels (32 bits each) over the same pixels' halves (64 bits each).
  static V MaskLoInOrder(V mask) { return _mm_unpacklo_epi32(mask, mask); }
  static V MaskHiInOrder(V mask) { return _mm_unpackhi_epi32(mask, mask); }

  static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V MulHigh16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V Greater16(V a, V b) { return _mm_cmpgt_epi16(a, b); }
  template <int N>
  static V ShiftRight16(V v) { return _mm_srli_epi16(v, N); }
  // Each pixel's lane 3 (its alpha) in all four of its lanes.
  static V AlphaEverywhere16(V v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  }
  // Lanes R, G, B, A turned to B, G, R, A.
  static V SwapRedBlue16(V v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  }
  // The halves of packed pixels, red and blue swapped: turned after widening, as bytes cannot be
  // shuffled on the baseline.
  static V SwappedLo(V pixels) { return SwapRedBlue16(Lo(pixels)); }
  static V SwappedHi(V pixels) { return SwapRedBlue16(Hi(pixels)); }
};

// One pixel in the low lanes of a register: what lies beyond it is never drawn.
struct TLanes1 : TLanes128 {
  static constexpr int kPixels = 1;

  static bool All(V mask) { return (_mm_movemask_epi8(mask) & 0xF) == 0xF; }
  static bool None(V mask) { return (_mm_movemask_epi8(mask) & 0xF) == 0; }

  static V Load(const uint32_t* at) { return _mm_cvtsi32_si128(int(*at)); }
  static void Store(uint32_t* at, V v) { *at = uint32_t(_mm_cvtsi128_si32(v)); }
  static V Gather(const uint32_t* src, const int* columns) { return Load(src + columns[0]); }
  // Groups are always whole: the first n pixels are all of them.
  static V LoadFirst(const uint32_t* at, int) { return Load(at); }
  static void StoreFirst(uint32_t* at, int, V v) { Store(at, v); }
  // Where the mask keeps the pixel, v, else old.
  static V LoadKept(const uint32_t* at, V) { return Load(at); }
  static void StoreKept(uint32_t* at, V keep, V v, V old) { Store(at, Select(keep, v, old)); }

  // Table entries of 64 bits, one a pixel.
  static V LoadEntries(const uint64_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); }
  static void StoreEntries(uint64_t* at, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(at), v); }
  static V GatherEntries(const uint64_t* line, const int* columns) { return LoadEntries(line + columns[0]); }

  // A walk through the source in 32.32 fixed point: where the pixel's centre falls.
  struct TWalk {
    uint64_t at, step;
  };
  static TWalk StartWalk(int64_t a, int64_t d) { return {uint64_t(a), uint64_t(d)}; }
  static void Advance(TWalk& w) { w.at += w.step; }
  // The whole source pixel and its 8-bit fraction.
  static void Position(const TWalk& w, V& whole, V& fraction) {
    whole = _mm_cvtsi32_si128(int(int64_t(w.at) >> 32));
    fraction = _mm_cvtsi32_si128(int(w.at >> 24) & 255);
  }
  // The source pixels at (x, y), the source `width` pixels a row.
  static V Fetch(const uint32_t* src, int width, V x, V y) {
    return _mm_cvtsi32_si128(int(src[size_t(_mm_cvtsi128_si32(y)) * size_t(width) + size_t(_mm_cvtsi128_si32(x))]));
  }
  // The four source pixels around each point: rows y0 and, `down` pixels on (the width or 0), the
  // one below; columns x0 and x1.
  static void FetchCorners(const uint32_t* src, int width, V x0, V x1, V y0, V down, V& p00, V& p01, V& p10, V& p11) {
    const uint32_t* row0 = src + size_t(_mm_cvtsi128_si32(y0)) * size_t(width);
    const uint32_t* row1 = row0 + _mm_cvtsi128_si32(down);
    const int left = _mm_cvtsi128_si32(x0), right = _mm_cvtsi128_si32(x1);
    p00 = _mm_cvtsi32_si128(int(row0[left]));
    p01 = _mm_cvtsi32_si128(int(row0[right]));
    p10 = _mm_cvtsi32_si128(int(row1[left]));
    p11 = _mm_cvtsi32_si128(int(row1[right]));
  }
};

// Four pixels.
struct TLanes4 : TLanes128 {
  static constexpr int kPixels = 4;
  using TNarrower = TLanes1;

  static bool All(V mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
  static bool None(V mask) { return _mm_movemask_epi8(mask) == 0; }

  static V Load(const uint32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static void Store(uint32_t* at, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); }
  static V Gather(const uint32_t* src, const int* columns) {
    return _mm_set_epi32(int(src[columns[3]]), int(src[columns[2]]), int(src[columns[1]]), int(src[columns[0]]));
  }
  // The pixels of a load rearranged as the pick was set. SSSE3, beyond the baseline: only code
  // built for it may call this.
  using TPick = TPick4;
  __attribute__((target("ssse3"))) static V Pick(V pixels, const TPick& pick) {
    return _mm_shuffle_epi8(pixels, _mm_load_si128(reinterpret_cast<const __m128i*>(pick.byte)));
  }
  static V LoadFirst(const uint32_t* at, int) { return Load(at); }
  static void StoreFirst(uint32_t* at, int, V v) { Store(at, v); }
  static V LoadKept(const uint32_t* at, V) { return Load(at); }
  static void StoreKept(uint32_t* at, V keep, V v, V old) { Store(at, Select(keep, v, old)); }

  static V LoadEntries(const uint64_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static void StoreEntries(uint64_t* at, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); }
  static V GatherEntries(const uint64_t* line, const int* columns) {
    return _mm_set_epi64x(int64_t(line[columns[1]]), int64_t(line[columns[0]]));
  }

  // Pixels 0, 1 and 2, 3 of the walk, 64 bits each.
  struct TWalk {
    __m128i lo, hi, step;
  };
  static TWalk StartWalk(int64_t a, int64_t d) {
    const uint64_t ua = uint64_t(a), ud = uint64_t(d);
    const __m128i lo = _mm_set_epi64x(int64_t(ua + ud), int64_t(ua));
    return {lo, _mm_add_epi64(lo, _mm_set1_epi64x(int64_t(2 * ud))), _mm_set1_epi64x(int64_t(4 * ud))};
  }
  static void Advance(TWalk& w) {
    w.lo = _mm_add_epi64(w.lo, w.step);
    w.hi = _mm_add_epi64(w.hi, w.step);
  }
  static void Position(const TWalk& w, V& whole, V& fraction) {
    const __m128 lo = _mm_castsi128_ps(w.lo), hi = _mm_castsi128_ps(w.hi);
    whole = _mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1)));
    fraction = _mm_srli_epi32(_mm_castps_si128(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0))), 24);
  }
  static V Fetch(const uint32_t* src, int width, V x, V y) {
    alignas(16) int32_t xs[4], ys[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(xs), x);
    _mm_store_si128(reinterpret_cast<__m128i*>(ys), y);
    auto at = [&](int k) { return int(src[size_t(ys[k]) * size_t(width) + size_t(xs[k])]); };
    return _mm_set_epi32(at(3), at(2), at(1), at(0));
  }
  static void FetchCorners(const uint32_t* src, int width, V x0, V x1, V y0, V down, V& p00, V& p01, V& p10, V& p11) {
    alignas(16) int32_t left[4], right[4], top[4], step[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(left), x0);
    _mm_store_si128(reinterpret_cast<__m128i*>(right), x1);
    _mm_store_si128(reinterpret_cast<__m128i*>(top), y0);
    _mm_store_si128(reinterpret_cast<__m128i*>(step), down);
    const uint32_t* row0[4];
    for (int k = 0; k < 4; k++) row0[k] = src + size_t(top[k]) * size_t(width);
    auto corner = [&](const int32_t* columns, bool below) {
      auto at = [&](int k) { return int(row0[k][(below ? step[k] : 0) + columns[k]]); };
      return _mm_set_epi32(at(3), at(2), at(1), at(0));
    };
    p00 = corner(left, false);
    p01 = corner(right, false);
    p10 = corner(left, true);
    p11 = corner(right, true);
  }
};

GM_AVX2_BEGIN

// Eight pixels. Lo and Hi split each 128-bit half on its own: pixels 0, 1, 4, 5 and 2, 3, 6, 7.
struct TLanes8 {
  using V = __m256i;
  using TRegisters = TLanes8;
  static constexpr int kPixels = 8;
  using TNarrower = TLanes4;

  static V Zero() { return _mm256_setzero_si256(); }
  static V Splat32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
  static V Splat16(int v) { return _mm256_set1_epi16(short(v)); }
  static V Splat64(uint64_t v) { return _mm256_set1_epi64x(int64_t(v)); }
  static V Channels(int c0, int c1, int c2, int c3) { return Splat64(PixelLanes(c0, c1, c2, c3)); }

  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V Select(V mask, V a, V b) { return _mm256_blendv_epi8(b, a, mask); }
  static bool All(V mask) { return _mm256_movemask_epi8(mask) == -1; }
  static bool None(V mask) { return _mm256_movemask_epi8(mask) == 0; }
  // All ones over the first n pixels.
  static V FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }

  static V Equal32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
  static V Greater32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V Min32(V a, V b) { return _mm256_min_epi32(a, b); }
  static V Max32(V a, V b) { return _mm256_max_epi32(a, b); }
  template <int N>
  static V ShiftRight32(V v) { return _mm256_srli_epi32(v, N); }
  template <int N>
  static V ShiftLeft32(V v) { return _mm256_slli_epi32(v, N); }
  static V InterleaveLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
  static V InterleaveHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }

  static V Add8(V a, V b) { return _mm256_add_epi8(a, b); }
  static V AddSaturated8(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V Alpha(V pixels) { return _mm256_srli_epi32(pixels, 24); }
  static V Black(V pixels) { return Equal32(And(pixels, Splat32(0xFFFFFF)), Zero()); }
  static V SwapRedBlue(V pixels) {
    return _mm256_shuffle_epi8(pixels, _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0,
                                                        3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15));
  }

  static V Lo(V pixels) { return _mm256_unpacklo_epi8(pixels, Zero()); }
  static V Hi(V pixels) { return _mm256_unpackhi_epi8(pixels, Zero()); }
  static V Pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V LoInOrder(V pixels) { return _mm256_cvtepu8_epi16(_mm256_castsi256_si128(pixels)); }
  static V HiInOrder(V pixels) { return _mm256_cvtepu8_epi16(_mm256_extracti128_si256(pixels, 1)); }
  // Packing leaves pixels 0, 1, 4, 5, 2, 3, 6, 7: put back in order.
  static V PackInOrder(V lo, V hi) { return _mm256_permute4x64_epi64(Pack(lo, hi), _MM_SHUFFLE(3, 1, 2, 0)); }
  static V MaskLoInOrder(V mask) { return _mm256_cvtepi32_epi64(_mm256_castsi256_si128(mask)); }
  static V MaskHiInOrder(V mask) { return _mm256_cvtepi32_epi64(_mm256_extracti128_si256(mask, 1)); }

  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V Greater16(V a, V b) { return _mm256_cmpgt_epi16(a, b); }
  template <int N>
  static V ShiftRight16(V v) { return _mm256_srli_epi16(v, N); }
  static V AlphaEverywhere16(V v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  }
  static V SwapRedBlue16(V v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  }
  // Turned once on the packed pixels, before widening (the two calls share the shuffle).
  static V SwappedLo(V pixels) { return Lo(SwapRedBlue(pixels)); }
  static V SwappedHi(V pixels) { return Hi(SwapRedBlue(pixels)); }

  static V Load(const uint32_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
  static void Store(uint32_t* at, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }
  using TPick = TPick8;
  static V Pick(V pixels, const TPick& pick) {
    return _mm256_permutevar8x32_epi32(pixels, _mm256_load_si256(reinterpret_cast<const __m256i*>(pick.lane)));
  }
  static V Gather(const uint32_t* src, const int* columns) {
    auto p = [&](int k) { return int(src[columns[k]]); };
    return _mm256_setr_epi32(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7));
  }
  // A row's last n pixels (n < 8) as a group: the lanes past them repeat the last, and are never
  // drawn.
  static V GatherFirst(const uint32_t* src, const int* columns, int n) {
    auto p = [&](int k) { return int(src[columns[k < n ? k : n - 1]]); };
    return _mm256_setr_epi32(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7));
  }
  static V LoadFirst(const uint32_t* at, int n) {
    return n == kPixels ? Load(at) : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), FirstLanes(n));
  }
  static void StoreFirst(uint32_t* at, int n, V v) {
    if (n == kPixels) Store(at, v);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), FirstLanes(n), v);
  }
  // The pixels where the mask keeps them; the others are neither read nor written.
  static V LoadKept(const uint32_t* at, V keep) {
    return All(keep) ? Load(at) : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), keep);
  }
  static void StoreKept(uint32_t* at, V keep, V v, V) {
    if (All(keep)) Store(at, v);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), keep, v);
  }

  static V LoadEntries(const uint64_t* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
  static void StoreEntries(uint64_t* at, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v); }
  static V GatherEntries(const uint64_t* line, const int* columns) {
    return _mm256_i32gather_epi64(reinterpret_cast<const long long*>(line),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns)), 8);
  }
  // Four entries picked out of four loaded ones by 32-bit lane indices, two an entry: where they
  // lie that close, this is quicker than gathering them.
  static V PickEntries(V entries, const int32_t* lanes) {
    return _mm256_permutevar8x32_epi32(entries, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes)));
  }

  // Pixels 0 to 3 and 4 to 7 of the walk, 64 bits each; wrapping as the one-pixel walk's sums do.
  struct TWalk {
    __m256i lo, hi, step;
  };
  static TWalk StartWalk(int64_t a, int64_t d) {
    const uint64_t ua = uint64_t(a), ud = uint64_t(d);
    const __m256i lo = _mm256_setr_epi64x(int64_t(ua), int64_t(ua + ud), int64_t(ua + 2 * ud), int64_t(ua + 3 * ud));
    return {lo, _mm256_add_epi64(lo, _mm256_set1_epi64x(int64_t(4 * ud))), _mm256_set1_epi64x(int64_t(8 * ud))};
  }
  static void Advance(TWalk& w) {
    w.lo = _mm256_add_epi64(w.lo, w.step);
    w.hi = _mm256_add_epi64(w.hi, w.step);
  }
  static void Position(const TWalk& w, V& whole, V& fraction) {
    const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i a = _mm256_permutevar8x32_epi32(w.lo, split), b = _mm256_permutevar8x32_epi32(w.hi, split);
    whole = _mm256_permute2x128_si256(a, b, 0x31);
    fraction = _mm256_srli_epi32(_mm256_permute2x128_si256(a, b, 0x20), 24);
  }
  // Indices in 32 bits: only for sources of at most INT32_MAX pixels.
  static V Fetch(const uint32_t* src, int width, V x, V y) {
    const V at = Add32(_mm256_mullo_epi32(y, Splat32(uint32_t(width))), x);
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), at, 4);
  }
  static void FetchCorners(const uint32_t* src, int width, V x0, V x1, V y0, V down, V& p00, V& p01, V& p10, V& p11) {
    const int* pixels = reinterpret_cast<const int*>(src);
    const V row0 = _mm256_mullo_epi32(y0, Splat32(uint32_t(width))), row1 = Add32(row0, down);
    p00 = _mm256_i32gather_epi32(pixels, Add32(row0, x0), 4);
    p01 = _mm256_i32gather_epi32(pixels, Add32(row0, x1), 4);
    p10 = _mm256_i32gather_epi32(pixels, Add32(row1, x0), 4);
    p11 = _mm256_i32gather_epi32(pixels, Add32(row1, x1), 4);
  }
};

GM_AVX2_END
