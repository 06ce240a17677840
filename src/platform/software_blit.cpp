#include "platform/software_blit.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cpu_features.h"

namespace {

// v / 255 rounded, as the wide path's Div255x8 does it.
inline uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// Source alphas below kClearBelow[a] show nothing at draw alpha a: a * alpha / 255 rounds to 0.
// A table, as rows are too short to pay for a division each.
constexpr std::array<int, 256> kClearBelow = [] {
  std::array<int, 256> below{};
  below[0] = 256;
  for (int a = 1; a < 256; a++) below[size_t(a)] = 127 / a + 1;
  return below;
}();

// One row: `columns` holds the source column of each target pixel.
template <TBlitMode Mode, bool Tint>
void BlitRow(uint32_t* dst, const uint8_t* src, const int* columns, int count, const TBlitState& s) {
  for (int i = 0; i < count; i++) {
    const uint8_t* p = src + columns[i] * 4;
    uint32_t sr = p[0], sg = p[1], sb = p[2];
    if constexpr (Tint) {
      sr = Div255(sr * s.r);
      sg = Div255(sg * s.g);
      sb = Div255(sb * s.b);
    }
    const uint32_t d = dst[i];
    const uint32_t dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255;
    if constexpr (Mode == BlitCopy) {
      dst[i] = 0xFF000000u | sr << 16 | sg << 8 | sb;
    } else if constexpr (Mode == BlitModulate) {
      dst[i] = 0xFF000000u | Div255(sr * dr) << 16 | Div255(sg * dg) << 8 | Div255(sb * db);
    } else {
      const uint32_t sa = Div255(uint32_t(p[3]) * s.a);
      if (sa == 0) continue;
      if (Mode == BlitAdd && (p[0] | p[1] | p[2]) == 0) continue;  // black adds nothing
      if constexpr (Mode == BlitBlend) {
        const uint32_t keep = 255 - sa;
        dst[i] = 0xFF000000u | Div255(sr * sa + dr * keep) << 16 | Div255(sg * sa + dg * keep) << 8 |
                 Div255(sb * sa + db * keep);
      } else {
        dst[i] = 0xFF000000u | std::min(255u, dr + Div255(sr * sa)) << 16 |
                 std::min(255u, dg + Div255(sg * sa)) << 8 | std::min(255u, db + Div255(sb * sa));
      }
    }
  }
}

// (t + (t >> 8)) >> 8 with t = v + 128, taken as t * 257 >> 16.
inline __m128i Div255x8(__m128i v) {
  return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Asks for the target row's pixels from..to ahead of drawing them: rows lie a long stride apart,
// too short a run each for the processor to foresee.
inline void PrefetchSpan(const uint32_t* row, int from, int to) {
  for (int x = from & ~15; x < to; x += 16) _mm_prefetch(reinterpret_cast<const char*>(row + x), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(row + to - 1), _MM_HINT_T0);
}

// RGBA bytes turned to the target's B, G, R, A, four pixels at once.
inline __m128i SwapRedBlue(__m128i v) {
  const __m128i ga = _mm_and_si128(v, _mm_set1_epi32(int(0xFF00FF00u)));
  const __m128i r = _mm_slli_epi32(_mm_and_si128(v, _mm_set1_epi32(0xFF)), 16);
  const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 16), _mm_set1_epi32(0xFF));
  return _mm_or_si128(ga, _mm_or_si128(r, b));
}

// Two pixels in 16-bit lanes, source channels turned from R, G, B, A to the target's B, G, R, A
// and modulated (unless every modulation is 255, which changes nothing).
template <bool Plain = false>
inline __m128i SourceLanes(__m128i rgba8, __m128i modulation) {
  __m128i v = _mm_shufflelo_epi16(rgba8, _MM_SHUFFLE(3, 0, 1, 2));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));
  if constexpr (Plain) return v;
  return Div255x8(_mm_mullo_epi16(v, modulation));
}

template <TBlitMode Mode>
inline __m128i Combine(__m128i s, __m128i d) {
  if constexpr (Mode == BlitCopy) return s;
  if constexpr (Mode == BlitModulate) return Div255x8(_mm_mullo_epi16(s, d));
  __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  if constexpr (Mode == BlitAdd) return _mm_add_epi16(d, Div255x8(_mm_mullo_epi16(s, a)));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
}

// Eight pixels at a time where the processor has AVX2; the same arithmetic as the four-wide
// path below, lane for lane; a row's last few pixels under a mask. Each function names its
// target itself, a form GCC and clang both honour.
__attribute__((target("avx2")))
inline __m256i Div255x16(__m256i v) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Source lanes already in the target's order (B, G, R, A) times the modulation.
template <bool Plain>
__attribute__((target("avx2")))
inline __m256i Modulated16(__m256i bgra16, __m256i modulation) {
  if constexpr (Plain) return bgra16;
  return Div255x16(_mm256_mullo_epi16(bgra16, modulation));
}

template <bool Plain>
__attribute__((target("avx2")))
inline __m256i SourceLanes16(__m256i rgba16, __m256i modulation) {
  __m256i v = _mm256_shufflelo_epi16(rgba16, _MM_SHUFFLE(3, 0, 1, 2));
  v = _mm256_shufflehi_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));
  return Modulated16<Plain>(v, modulation);
}

template <TBlitMode Mode>
__attribute__((target("avx2")))
inline __m256i Combine16(__m256i s, __m256i d) {
  if constexpr (Mode == BlitCopy) return s;
  if constexpr (Mode == BlitModulate) return Div255x16(_mm256_mullo_epi16(s, d));
  __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  if constexpr (Mode == BlitAdd) return _mm256_add_epi16(d, Div255x16(_mm256_mullo_epi16(s, a)));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, keep)));
}

// What every group of a row shares: the modulation, the red-blue swap and the clear test.
struct TEightLanes {
  __m256i modulation, swap, clearBelow;
  bool solidAlpha;  // drawn at full alpha
};

// Eight target pixels, or those of them under the mask.
__attribute__((target("avx2")))
inline __m256i LoadLanes(const uint32_t* at, bool whole, __m256i keep) {
  return whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
               : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), keep);
}

__attribute__((target("avx2")))
inline void StoreLanes(uint32_t* at, bool whole, __m256i keep, __m256i v) {
  if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
  else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), keep, v);
}

// All ones over each pixel whose colour is black: added, it changes nothing (the glows and rings
// are drawn so, opaque black around their light).
__attribute__((target("avx2")))
inline __m256i Black(__m256i pixels) {
  return _mm256_cmpeq_epi32(_mm256_and_si256(pixels, _mm256_set1_epi32(0xFFFFFF)), _mm256_setzero_si256());
}

// Eight target pixels from their eight source pixels, of which only the first `n` are drawn (a
// row's last few, under a mask).
template <TBlitMode Mode, bool Plain>
__attribute__((target("avx2")))
inline void BlitGroup(uint32_t* at, __m256i source, int n, const TEightLanes& k) {
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(int(0xFF000000u));
  const bool whole = n == 8;
  const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  // Red and blue swapped into the target's order once, before the pixels are widened.
  const __m256i s8 = _mm256_shuffle_epi8(source, k.swap);
  if constexpr (Mode == BlitBlend || Mode == BlitAdd) {
    const __m256i alpha = _mm256_srli_epi32(s8, 24);
    __m256i clear = _mm256_cmpgt_epi32(k.clearBelow, alpha);
    if constexpr (Mode == BlitAdd) clear = _mm256_or_si256(clear, Black(s8));
    if (_mm256_movemask_epi8(clear) == -1) return;
    if constexpr (Mode == BlitBlend)
      if (k.solidAlpha) {
        const __m256i solid = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
        if (_mm256_movemask_epi8(_mm256_or_si256(solid, _mm256_cmpeq_epi32(alpha, zero))) == -1) {
          __m256i shown = s8;
          if constexpr (!Plain)
            shown = _mm256_packus_epi16(Modulated16<false>(_mm256_unpacklo_epi8(s8, zero), k.modulation),
                                        Modulated16<false>(_mm256_unpackhi_epi8(s8, zero), k.modulation));
          shown = _mm256_or_si256(shown, opaque);
          if (_mm256_movemask_epi8(solid) != -1) shown = _mm256_blendv_epi8(LoadLanes(at, whole, keep), shown, solid);
          StoreLanes(at, whole, keep, shown);
          return;
        }
      }
  }
  if constexpr (Mode == BlitCopy && Plain) {
    StoreLanes(at, whole, keep, _mm256_or_si256(s8, opaque));
    return;
  }
  const __m256i d8 = LoadLanes(at, whole, keep);
  const __m256i lo = Combine16<Mode>(Modulated16<Plain>(_mm256_unpacklo_epi8(s8, zero), k.modulation),
                                     _mm256_unpacklo_epi8(d8, zero));
  const __m256i hi = Combine16<Mode>(Modulated16<Plain>(_mm256_unpackhi_epi8(s8, zero), k.modulation),
                                     _mm256_unpackhi_epi8(d8, zero));
  StoreLanes(at, whole, keep, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
}

template <TBlitMode Mode, bool Plain>
__attribute__((target("avx2")))
void BlitRowEight(uint32_t* dst, const uint32_t* src32, const int* columns, bool straight, int count,
                 const TBlitState& st) {
  const TEightLanes k{_mm256_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b, st.a,
                                       st.r, st.g, st.b),
                      _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7,
                                       10, 9, 8, 11, 14, 13, 12, 15),
                      _mm256_set1_epi32(kClearBelow[st.a]), st.a == 255};
  auto pixel = [&](int i) { return int(src32[columns[i]]); };
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i source =
        straight ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src32 + columns[i]))
                 : _mm256_setr_epi32(pixel(i), pixel(i + 1), pixel(i + 2), pixel(i + 3), pixel(i + 4), pixel(i + 5),
                                     pixel(i + 6), pixel(i + 7));
    BlitGroup<Mode, Plain>(dst + i, source, 8, k);
  }
  if (i < count) {
    // The row's last few: lanes past its end repeat its last pixel and are not drawn.
    const int last = count - 1;
    auto tail = [&](int l) { return pixel(std::min(i + l, last)); };
    BlitGroup<Mode, Plain>(dst + i,
                           _mm256_setr_epi32(tail(0), tail(1), tail(2), tail(3), tail(4), tail(5), tail(6), tail(7)),
                           count - i, k);
  }
}

const bool kHasAvx2 = CpuHasAvx2();
bool gWideBlits = kHasAvx2;

// BlitRowEight where the processor has AVX2; else four pixels at a time, the rest one by one.
// `Plain`: colour and alpha modulation all 255.
template <TBlitMode Mode, bool Plain>
void BlitRowWide(uint32_t* dst, const uint8_t* src, const int* columns, bool straight, int count, const TBlitState& st) {
  const uint32_t* src32 = reinterpret_cast<const uint32_t*>(src);
  if (gWideBlits) {
    BlitRowEight<Mode, Plain>(dst, src32, columns, straight, count, st);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i modulation = _mm_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  const __m128i clearBelow = _mm_set1_epi32(kClearBelow[st.a]);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s8;
    if (straight) {
      s8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src32 + columns[i]));
    } else {
      s8 = _mm_set_epi32(int(src32[columns[i + 3]]), int(src32[columns[i + 2]]), int(src32[columns[i + 1]]),
                         int(src32[columns[i]]));
    }
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if constexpr (Mode == BlitBlend || Mode == BlitAdd) {
      const __m128i alpha = _mm_srli_epi32(s8, 24);
      // Nothing to add or blend where every source pixel is clear at the draw alpha (or, added,
      // black).
      __m128i clear = _mm_cmpgt_epi32(clearBelow, alpha);
      if constexpr (Mode == BlitAdd)
        clear = _mm_or_si128(clear, _mm_cmpeq_epi32(_mm_and_si128(s8, _mm_set1_epi32(0xFFFFFF)), zero));
      if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
      // At full draw alpha, pixels that are each clear or opaque need no blending: an opaque one
      // replaces the target, a clear one keeps it (backdrops, cells, masked sprites).
      if constexpr (Mode == BlitBlend)
        if (st.a == 255) {
          const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
          if (_mm_movemask_epi8(_mm_or_si128(solid, _mm_cmpeq_epi32(alpha, zero))) == 0xFFFF) {
            __m128i shown;
            if constexpr (Plain) {
              shown = SwapRedBlue(s8);
            } else {
              shown = _mm_packus_epi16(SourceLanes(_mm_unpacklo_epi8(s8, zero), modulation),
                                       SourceLanes(_mm_unpackhi_epi8(s8, zero), modulation));
            }
            shown = _mm_or_si128(shown, opaque);
            if (_mm_movemask_epi8(solid) != 0xFFFF)
              shown = _mm_or_si128(_mm_and_si128(solid, shown), _mm_andnot_si128(solid, _mm_loadu_si128(out)));
            _mm_storeu_si128(out, shown);
            continue;
          }
        }
    }
    if constexpr (Mode == BlitCopy && Plain) {
      _mm_storeu_si128(out, _mm_or_si128(SwapRedBlue(s8), opaque));
      continue;
    }
    const __m128i d8 = _mm_loadu_si128(out);
    const __m128i lo = Combine<Mode>(SourceLanes<Plain>(_mm_unpacklo_epi8(s8, zero), modulation), _mm_unpacklo_epi8(d8, zero));
    const __m128i hi = Combine<Mode>(SourceLanes<Plain>(_mm_unpackhi_epi8(s8, zero), modulation), _mm_unpackhi_epi8(d8, zero));
    _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
  if (i < count) BlitRow<Mode, !Plain>(dst + i, src, columns + i, count - i, st);
}

// A source row's pixels at the columns, modulated by the state's colour and alpha: drawn plain,
// they show what the source drawn modulated would.
void TintRow(uint32_t* out, const uint8_t* src, const int* columns, int count, const TBlitState& s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i modulation = _mm_set_epi16(s.a, s.b, s.g, s.r, s.a, s.b, s.g, s.r);
  const uint32_t* src32 = reinterpret_cast<const uint32_t*>(src);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_set_epi32(int(src32[columns[i + 3]]), int(src32[columns[i + 2]]),
                                    int(src32[columns[i + 1]]), int(src32[columns[i]]));
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), modulation));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), modulation));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < count; i++) {
    const uint8_t* p = src + columns[i] * 4;
    out[i] = Div255(p[0] * s.r) | Div255(p[1] * s.g) << 8 | Div255(p[2] * s.b) << 16 | Div255(p[3] * s.a) << 24;
  }
}

template <TBlitMode Mode>
void BlitRows(const TBlitTarget& t, const uint8_t* rgba, int width, const int* columns, const int* rows, int x0,
              int y0, int count, int lines, const TBlitState& s) {
  // Unscaled and unmirrored rows read the source straight along.
  const bool straight = count < 2 || columns[count - 1] - columns[0] == count - 1;
  const bool plain = (s.r & s.g & s.b & s.a) == 255;
  // Stretched to twice the height or more, a modulated draw takes each source row modulated
  // once, then draws it plain into every target row it covers (less stretched, that costs more
  // than it saves).
  if (!plain && 2 * (std::abs(rows[lines - 1] - rows[0]) + 1) <= lines) {
    // Scratch kept between calls and never destroyed, as in BlitPixels.
    static auto& tinted = *new std::vector<uint32_t>;
    static auto& along = *new std::vector<int>;
    tinted.resize(size_t(count));
    if (along.size() < size_t(count)) {
      along.resize(size_t(count));
      for (size_t i = 0; i < along.size(); i++) along[i] = int(i);
    }
    const TBlitState shown{s.mode, 255, 255, 255, 255};
    int made = -1;
    for (int j = 0; j < lines; j++) {
      uint32_t* dst = t.pixels + size_t(y0 + j) * size_t(t.pitch) + x0;
      if (j + 1 < lines) PrefetchSpan(dst + t.pitch, 0, count);
      if (rows[j] != made) TintRow(tinted.data(), rgba + size_t(rows[j]) * size_t(width) * 4, columns, count, s);
      made = rows[j];
      BlitRowWide<Mode, true>(dst, reinterpret_cast<const uint8_t*>(tinted.data()), along.data(), true, count, shown);
    }
    return;
  }
  for (int j = 0; j < lines; j++) {
    uint32_t* dst = t.pixels + size_t(y0 + j) * size_t(t.pitch) + x0;
    if (j + 1 < lines) PrefetchSpan(dst + t.pitch, 0, count);
    const uint8_t* src = rgba + size_t(rows[j]) * size_t(width) * 4;
    if (plain) BlitRowWide<Mode, true>(dst, src, columns, straight, count, s);
    else BlitRowWide<Mode, false>(dst, src, columns, straight, count, s);
  }
}

// Source index of each target pixel from `from` on, for a span of `size` target pixels over
// `source` pixels starting at target position `start`.
void MapSpan(std::vector<int>& out, int start, int from, int count, int size, int source, bool mirror) {
  out.resize(size_t(count));
  const int64_t step = (int64_t(source) << 16) / size;
  for (int i = 0; i < count; i++) {
    int at = int((int64_t(from + i - start) * step + step / 2) >> 16);
    at = std::clamp(at, 0, source - 1);
    out[size_t(i)] = mirror ? source - 1 - at : at;
  }
}

constexpr double kFixedOne = 4294967296.0;  // 32.32 fixed point

// The drawn part of the target: its clip rectangle within its size.
struct TClip {
  int left, top, right, bottom;
};
TClip ClipOf(const TBlitTarget& t) {
  return {std::max(t.clipLeft, 0), std::max(t.clipTop, 0), std::min(t.clipRight, t.width),
          std::min(t.clipBottom, t.height)};
}

// Whether pixels drawn in the mode, filtered together or not, show nothing: blending or adding,
// where none has any alpha; adding, also where none has any colour.
template <TBlitMode Mode>
inline bool ShowNothing(uint32_t any) {
  if constexpr (Mode == BlitBlend || Mode == BlitAdd)
    if (any >> 24 == 0) return true;
  return Mode == BlitAdd && (any & 0xFFFFFF) == 0;
}

// One source pixel in the low four 16-bit lanes, R, G, B, A; false, sampling nothing, where the
// pixels it would read show nothing in the mode.
template <bool Linear, TBlitMode Mode>
inline bool Sample(const uint32_t* src, int width, int height, int64_t u, int64_t v, __m128i& out) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (!Linear) {
    const int x = std::clamp(int(u >> 32), 0, width - 1), y = std::clamp(int(v >> 32), 0, height - 1);
    const uint32_t p = src[size_t(y) * size_t(width) + size_t(x)];
    if (ShowNothing<Mode>(p)) return false;
    out = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), zero);
    return true;
  } else {
    // Between the four pixels around the point, weighted by 8-bit fractions; clamped at the edges.
    const int64_t gu = u - (int64_t(1) << 31), gv = v - (int64_t(1) << 31);
    int x0 = int(gu >> 32), y0 = int(gv >> 32);
    int fx = int(gu >> 24) & 255, fy = int(gv >> 24) & 255;
    if (x0 < 0) x0 = 0, fx = 0;
    if (x0 >= width - 1) x0 = width - 1, fx = 0;
    if (y0 < 0) y0 = 0, fy = 0;
    if (y0 >= height - 1) y0 = height - 1, fy = 0;
    const int x1 = x0 + (fx != 0), y1 = y0 + (fy != 0);
    const uint32_t* row0 = src + size_t(y0) * size_t(width);
    const uint32_t* row1 = src + size_t(y1) * size_t(width);
    const uint32_t p00 = row0[x0], p01 = row0[x1], p10 = row1[x0], p11 = row1[x1];
    if (ShowNothing<Mode>(p00 | p01 | p10 | p11)) return false;
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p01))), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p10)), _mm_cvtsi32_si128(int(p11))), zero);
    const __m128i round = _mm_set1_epi16(128);
    // Weight lanes: (256 - f) in the first pixel's four, f in the second's.
    auto weights = [](int f) {
      const __m128i w = _mm_cvtsi32_si128((256 - f) | f << 16);
      const __m128i w2 = _mm_unpacklo_epi16(w, w);
      return _mm_unpacklo_epi32(w2, w2);
    };
    // Each sum stays within 255 * 256 + 128, so unsigned 16-bit lanes hold it.
    const __m128i wy = weights(fy);
    __m128i column = _mm_add_epi16(_mm_mullo_epi16(top, _mm_unpacklo_epi64(wy, wy)),
                                   _mm_mullo_epi16(bottom, _mm_unpackhi_epi64(wy, wy)));
    column = _mm_srli_epi16(_mm_add_epi16(column, round), 8);
    const __m128i across = _mm_mullo_epi16(column, weights(fx));
    out = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), round), 8);
    return true;
  }
}

// Eight whole-pixel positions and 8-bit fractions of a fixed-point walk at a time: lanes
// a + k * step for k = 0..7 (as 64-bit pairs lo, hi), less half a pixel, as Sample takes them.
struct TWalkLanes {
  __m256i whole, fraction;
};

__attribute__((target("avx2")))
inline TWalkLanes WalkLanes(__m256i lo, __m256i hi) {
  const __m256i half = _mm256_set1_epi64x(int64_t(1) << 31);
  const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i a = _mm256_permutevar8x32_epi32(_mm256_sub_epi64(lo, half), split);
  const __m256i b = _mm256_permutevar8x32_epi32(_mm256_sub_epi64(hi, half), split);
  return {_mm256_permute2x128_si256(a, b, 0x31), _mm256_srli_epi32(_mm256_permute2x128_si256(a, b, 0x20), 24)};
}

// The first eight steps of a fixed-point walk from a by d, as 64-bit lanes 0..3 and 4..7,
// wrapping as the per-pixel loop's sums would.
__attribute__((target("avx2")))
inline void StartWalk(int64_t a, int64_t d, __m256i& lo, __m256i& hi) {
  const uint64_t ua = uint64_t(a), ud = uint64_t(d);
  lo = _mm256_setr_epi64x(int64_t(ua), int64_t(ua + ud), int64_t(ua + 2 * ud), int64_t(ua + 3 * ud));
  hi = _mm256_add_epi64(lo, _mm256_set1_epi64x(int64_t(4 * ud)));
}

// Clamped at the edges as Sample clamps: no fraction where the position is off either end.
__attribute__((target("avx2")))
inline void ClampLanes(__m256i& whole, __m256i& fraction, int size) {
  const __m256i off = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), whole),
                                      _mm256_cmpgt_epi32(whole, _mm256_set1_epi32(size - 2)));
  fraction = _mm256_andnot_si256(off, fraction);
  whole = _mm256_min_epi32(_mm256_max_epi32(whole, _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
}

// Weight lanes for the pixels of an unpacked half (lo: pixels 0, 1, 4, 5; hi: 2, 3, 6, 7): each
// pixel's 16-bit weight in its four channel lanes.
template <bool High>
__attribute__((target("avx2")))
inline __m256i PixelWeights(__m256i weights32) {
  const __m256i pairs = _mm256_or_si256(weights32, _mm256_slli_epi32(weights32, 16));
  return High ? _mm256_unpackhi_epi32(pairs, pairs) : _mm256_unpacklo_epi32(pairs, pairs);
}

// (a * (256 - f) + b * f + 128) >> 8 in 16-bit lanes, as Sample blends: no sum passes 65535.
__attribute__((target("avx2")))
inline __m256i Between(__m256i a, __m256i b, __m256i f) {
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, keep), _mm256_mullo_epi16(b, f));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

template <bool High>
__attribute__((target("avx2")))
inline __m256i Unpacked(__m256i p) {
  return High ? _mm256_unpackhi_epi8(p, _mm256_setzero_si256()) : _mm256_unpacklo_epi8(p, _mm256_setzero_si256());
}

// One unpacked half of eight filtered pixels (lo: pixels 0, 1, 4, 5; hi: 2, 3, 6, 7) from their
// four samples, in the target's channel order and modulated.
template <bool High, bool Plain>
__attribute__((target("avx2")))
inline __m256i FilteredHalf(__m256i p00, __m256i p01, __m256i p10, __m256i p11, __m256i fx, __m256i fy,
                            __m256i modulation) {
  const __m256i wy = PixelWeights<High>(fy);
  const __m256i left = Between(Unpacked<High>(p00), Unpacked<High>(p10), wy);
  const __m256i right = Between(Unpacked<High>(p01), Unpacked<High>(p11), wy);
  return SourceLanes16<Plain>(Between(left, right, PixelWeights<High>(fx)), modulation);
}

// A turned, filtered row eight target pixels at a time where the processor has AVX2: the same
// fixed-point walk, edge clamping, weights and rounding as Sample and the per-pixel loop, lane
// for lane, the last few pixels under a mask.
template <TBlitMode Mode, bool Plain>
__attribute__((target("avx2")))
void MappedFilteredEight(uint32_t* dst, const uint32_t* src, int width, int height, int64_t u, int64_t v,
                         int64_t du, int64_t dv, int count, const TBlitState& st) {
  constexpr bool kSkippable = Mode == BlitBlend || Mode == BlitAdd;
  const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi32(1);
  const __m256i modulation = _mm256_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b, st.a, st.r, st.g,
                                              st.b, st.a, st.r, st.g, st.b);
  const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u)), lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i ulo, uhi, vlo, vhi;
  StartWalk(u, du, ulo, uhi);
  StartWalk(v, dv, vlo, vhi);
  const __m256i stepU = _mm256_set1_epi64x(int64_t(8 * uint64_t(du))), stepV = _mm256_set1_epi64x(int64_t(8 * uint64_t(dv)));
  const __m256i stride = _mm256_set1_epi32(width);
  const int* pixels = reinterpret_cast<const int*>(src);
  for (int i = 0; i < count; i += 8) {
    auto [x0, fx] = WalkLanes(ulo, uhi);
    auto [y0, fy] = WalkLanes(vlo, vhi);
    ulo = _mm256_add_epi64(ulo, stepU), uhi = _mm256_add_epi64(uhi, stepU);
    vlo = _mm256_add_epi64(vlo, stepV), vhi = _mm256_add_epi64(vhi, stepV);
    ClampLanes(x0, fx, width);
    ClampLanes(y0, fy, height);
    // The second column and row are the first where their weight is zero.
    const __m256i x1 = _mm256_add_epi32(x0, _mm256_andnot_si256(_mm256_cmpeq_epi32(fx, zero), one));
    const __m256i row0 = _mm256_mullo_epi32(y0, stride);
    const __m256i row1 = _mm256_add_epi32(row0, _mm256_andnot_si256(_mm256_cmpeq_epi32(fy, zero), stride));
    const __m256i p00 = _mm256_i32gather_epi32(pixels, _mm256_add_epi32(row0, x0), 4);
    const __m256i p01 = _mm256_i32gather_epi32(pixels, _mm256_add_epi32(row0, x1), 4);
    const __m256i p10 = _mm256_i32gather_epi32(pixels, _mm256_add_epi32(row1, x0), 4);
    const __m256i p11 = _mm256_i32gather_epi32(pixels, _mm256_add_epi32(row1, x1), 4);
    // Lanes past the row's end are left alone, as are pixels whose four samples show nothing
    // in the mode (as ShowNothing says).
    __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    if constexpr (kSkippable) {
      const __m256i any = _mm256_or_si256(_mm256_or_si256(p00, p01), _mm256_or_si256(p10, p11));
      keep = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(any, 24), zero), keep);
      if constexpr (Mode == BlitAdd) keep = _mm256_andnot_si256(Black(any), keep);
    }
    const int shown = _mm256_movemask_epi8(keep);
    if (shown == 0) continue;
    uint32_t* at = dst + i;
    const bool whole = shown == -1;
    const __m256i d8 = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))
                             : _mm256_maskload_epi32(reinterpret_cast<const int*>(at), keep);
    const __m256i lo = Combine16<Mode>(FilteredHalf<false, Plain>(p00, p01, p10, p11, fx, fy, modulation),
                                       _mm256_unpacklo_epi8(d8, zero));
    const __m256i hi = Combine16<Mode>(FilteredHalf<true, Plain>(p00, p01, p10, p11, fx, fy, modulation),
                                       _mm256_unpackhi_epi8(d8, zero));
    const __m256i result = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), result);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(at), keep, result);
  }
}

// Narrows from..to (target pixels, end excluded) to about those whose source coordinate a + x * d
// lies in 0..size; a pixel more at either end is left for the caller's exact test.
void NarrowSpan(double a, double d, int size, int& from, int& to) {
  if (d == 0) {
    if (!(a >= 0 && a < size)) to = from;
    return;
  }
  double lo = (0 - a) / d, hi = (size - a) / d;
  if (d < 0) std::swap(lo, hi);
  // Clamped first so the conversion to int stays in range.
  lo = std::clamp(std::floor(lo), double(from), double(to));
  hi = std::clamp(std::ceil(hi) + 1, double(from), double(to));
  from = int(lo);
  to = std::max(from, int(hi));
}

template <TBlitMode Mode, bool Linear, bool Plain>
void BlitMappedRows(const TBlitTarget& t, const uint32_t* src, int width, int height, const TBlitMapping& m, int x0,
                    int x1, int y0, int y1, const TBlitState& st) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i modulation = _mm_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  const int64_t du = std::llround(m.dudx * kFixedOne), dv = std::llround(m.dvdx * kFixedOne);
  const TClip clip = ClipOf(t);
  // The eight-wide rows index the source in 32 bits.
  const bool wide = gWideBlits && int64_t(width) * height <= INT32_MAX;
  for (int y = std::max(y0, clip.top); y < std::min(y1, clip.bottom); y++) {
    // Pixel centres: the row's source line at x + 0.5 is a + x * d.
    const double au = m.u0 + 0.5 * m.dudx + (y + 0.5) * m.dudy, av = m.v0 + 0.5 * m.dvdx + (y + 0.5) * m.dvdy;
    int from = x0, to = x1;
    NarrowSpan(au, m.dudx, width, from, to);
    NarrowSpan(av, m.dvdx, height, from, to);
    // NarrowSpan leaves a pixel or so to spare at the ends; the exact test drops it.
    auto inside = [&](int x) {
      const double u = au + x * m.dudx, v = av + x * m.dvdx;
      return u >= 0 && u < width && v >= 0 && v < height;
    };
    while (from < to && !inside(from)) from++;
    while (from < to && !inside(to - 1)) to--;
    // Clipped, the walk still starts where the whole row's does, so every pixel samples alike.
    const int start = std::max(from, clip.left);
    to = std::min(to, clip.right);
    if (start >= to) continue;
    int64_t u = std::llround((au + from * m.dudx) * kFixedOne), v = std::llround((av + from * m.dvdx) * kFixedOne);
    u += du * (start - from), v += dv * (start - from);
    from = start;
    uint32_t* dst = t.pixels + size_t(y) * size_t(t.pitch);
    if (y + 1 < y1) PrefetchSpan(dst + t.pitch, from, to);
    if constexpr (Linear)
      if (wide) {
        MappedFilteredEight<Mode, Plain>(dst + from, src, width, height, u, v, du, dv, to - from, st);
        continue;
      }
    for (int x = from; x < to; x++, u += du, v += dv) {
      // Clear pixels add or blend nothing.
      __m128i s;
      if (!Sample<Linear, Mode>(src, width, height, u, v, s)) continue;
      __m128i c = SourceLanes<Plain>(s, modulation);
      // An opaque pixel at full draw alpha replaces the target: nothing to blend.
      if (Mode != BlitBlend || st.a != 255 || _mm_extract_epi16(s, 3) != 255)
        c = Combine<Mode>(c, _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[x])), zero));
      dst[x] = uint32_t(_mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(c, c), opaque)));
    }
  }
}

// Calls run.operator()<Mode>() for the mode: the row loops are built once per mode.
template <class Run>
void ForMode(TBlitMode mode, Run&& run) {
  switch (mode) {
    case BlitCopy: run.template operator()<BlitCopy>(); break;
    case BlitBlend: run.template operator()<BlitBlend>(); break;
    case BlitAdd: run.template operator()<BlitAdd>(); break;
    case BlitModulate: run.template operator()<BlitModulate>(); break;
  }
}

}  // namespace

void BlitPixels(const TBlitTarget& target, const uint8_t* rgba, int width, int height, int left, int top, int w,
                int h, bool mirrorX, bool mirrorY, const TBlitState& state) {
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
  const TClip clip = ClipOf(target);
  const int x0 = std::max(left, clip.left), x1 = std::min<int64_t>(int64_t(left) + w, clip.right);
  const int y0 = std::max(top, clip.top), y1 = std::min<int64_t>(int64_t(top) + h, clip.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  // Kept between calls so a frame of draws allocates nothing, and never destroyed: draws still
  // pending are carried out when images go, which may be as the program exits. So for every
  // scratch buffer here.
  static auto& columns = *new std::vector<int>;
  static auto& rows = *new std::vector<int>;
  MapSpan(columns, left, x0, x1 - x0, w, width, mirrorX);
  MapSpan(rows, top, y0, y1 - y0, h, height, mirrorY);
  switch (state.mode) {
    case BlitCopy: BlitRows<BlitCopy>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitBlend: BlitRows<BlitBlend>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitAdd: BlitRows<BlitAdd>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitModulate: BlitRows<BlitModulate>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
  }
}

void UseEightWideBlits(bool on) { gWideBlits = on && kHasAvx2; }

void BlitMapped(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& map,
                bool linear, const TBlitState& state) {
  if (width <= 0 || height <= 0) return;
  for (double c : {map.u0, map.v0, map.dudx, map.dudy, map.dvdx, map.dvdy})
    if (!std::isfinite(c)) return;
  // Steps this long would overflow the fixed point; such an image covers a pixel at most.
  if (std::fabs(map.dudx) >= 1 << 30 || std::fabs(map.dvdx) >= 1 << 30) return;
  const int x0 = 0, x1 = target.width;
  // The rows: those whose source line meets the source at all, found per row below; bound them
  // by where the source's corners land, through the inverse of the mapping.
  int y0 = 0, y1 = target.height;
  const double det = map.dudx * map.dvdy - map.dudy * map.dvdx;
  if (det != 0 && std::isfinite(1 / det)) {
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (double cu : {0.0, double(width)})
      for (double cv : {0.0, double(height)}) {
        // Solve (cu, cv) = (u0, v0) + M (x, y) for y.
        const double y = (map.dudx * (cv - map.v0) - map.dvdx * (cu - map.u0)) / det;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    y0 = int(std::clamp(std::floor(top - 0.5), 0.0, double(target.height)));
    y1 = int(std::clamp(std::ceil(bottom + 0.5), 0.0, double(target.height)));
  }
  if (y0 >= y1) return;
  const auto* src = reinterpret_cast<const uint32_t*>(rgba);
  const bool plain = (state.r & state.g & state.b & state.a) == 255;
  auto run = [&]<TBlitMode Mode>() {
    if (linear && plain) BlitMappedRows<Mode, true, true>(target, src, width, height, map, x0, x1, y0, y1, state);
    else if (linear) BlitMappedRows<Mode, true, false>(target, src, width, height, map, x0, x1, y0, y1, state);
    else if (plain) BlitMappedRows<Mode, false, true>(target, src, width, height, map, x0, x1, y0, y1, state);
    else BlitMappedRows<Mode, false, false>(target, src, width, height, map, x0, x1, y0, y1, state);
  };
  switch (state.mode) {
    case BlitCopy: run.operator()<BlitCopy>(); break;
    case BlitBlend: run.operator()<BlitBlend>(); break;
    case BlitAdd: run.operator()<BlitAdd>(); break;
    case BlitModulate: run.operator()<BlitModulate>(); break;
  }
}

namespace {

// The target pixels x, from..to (end excluded), whose source index base + x * step lies in
// 0..size-1; step is 1 or -1.
void QuarterSpan(int64_t base, int step, int size, int& from, int& to) {
  const int64_t lo = step > 0 ? -base : base - size + 1;
  from = int(std::max<int64_t>(from, lo));
  to = int(std::min<int64_t>(to, lo + size));
  to = std::max(from, to);
}

template <TBlitMode Mode, bool Plain>
void BlitQuarterRows(const TBlitTarget& t, const uint32_t* src, const int* columns, int64_t first, int64_t down,
                     bool straight, int x0, int y0, int count, int lines, const TBlitState& s) {
  for (int j = 0; j < lines; j++) {
    uint32_t* dst = t.pixels + size_t(y0 + j) * size_t(t.pitch) + x0;
    if (j + 1 < lines) PrefetchSpan(dst + t.pitch, 0, count);
    const auto* row = reinterpret_cast<const uint8_t*>(src + first + j * down);
    BlitRowWide<Mode, Plain>(dst, row, columns, straight, count, s);
  }
}

}  // namespace

bool BlitQuarterTurn(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& m,
                     bool linear, const TBlitState& state) {
  if (width <= 0 || height <= 0) return false;
  const bool across = m.dudy == 0 && m.dvdx == 0 && std::fabs(m.dudx) == 1 && std::fabs(m.dvdy) == 1;
  const bool turned = m.dudx == 0 && m.dvdy == 0 && std::fabs(m.dudy) == 1 && std::fabs(m.dvdx) == 1;
  if (!across && !turned) return false;
  // Offsets within a million pixels, in whole 2^-31ths (any float position there), keep every
  // sum BlitMapped forms exact, so the two agree on which pixels are inside and what each shows.
  constexpr double kFine = 2147483648.0, kNear = 1 << 20;
  for (double c : {m.u0, m.v0})
    if (!(std::fabs(c) <= kNear) || c * kFine != std::floor(c * kFine)) return false;
  // Where target pixel (0, 0)'s centre falls; filtered, centres must meet centres closely enough
  // that the bilinear weights are all on one pixel.
  const double cu = m.u0 + 0.5 * (m.dudx + m.dudy), cv = m.v0 + 0.5 * (m.dvdx + m.dvdy);
  const double fu = cu - std::floor(cu), fv = cv - std::floor(cv);
  if (linear && !(fu >= 0.5 && fu < 0.5 + 1.0 / 256 && fv >= 0.5 && fv < 0.5 + 1.0 / 256)) return false;
  const int64_t bu = int64_t(std::floor(cu)), bv = int64_t(std::floor(cv));
  const int su = int(m.dudx + m.dudy), sv = int(m.dvdx + m.dvdy);  // steps along x (across) or y
  int x0 = 0, x1 = target.width, y0 = 0, y1 = target.height;
  if (across) {
    QuarterSpan(bu, su, width, x0, x1);
    QuarterSpan(bv, sv, height, y0, y1);
  } else {
    QuarterSpan(bv, sv, height, x0, x1);
    QuarterSpan(bu, su, width, y0, y1);
  }
  const TClip clip = ClipOf(target);
  x0 = std::max(x0, clip.left), x1 = std::min(x1, clip.right);
  y0 = std::max(y0, clip.top), y1 = std::min(y1, clip.bottom);
  if (x0 >= x1 || y0 >= y1) return true;
  // Source pixel offsets: one step right along the target row, one step down.
  const int64_t right = across ? su : int64_t(sv) * width, down = across ? int64_t(sv) * width : su;
  const int64_t first = (across ? bv + int64_t(y0) * sv : bv + int64_t(x0) * sv) * width +
                        (across ? bu + int64_t(x0) * su : bu + int64_t(y0) * su);
  static auto& columns = *new std::vector<int>;
  columns.resize(size_t(x1 - x0));
  for (int i = 0; i < x1 - x0; i++) columns[size_t(i)] = int(i * right);
  const auto* src = reinterpret_cast<const uint32_t*>(rgba);
  const bool plain = (state.r & state.g & state.b & state.a) == 255, straight = right == 1;
  auto run = [&]<TBlitMode Mode>() {
    if (plain) BlitQuarterRows<Mode, true>(target, src, columns.data(), first, down, straight, x0, y0, x1 - x0, y1 - y0, state);
    else BlitQuarterRows<Mode, false>(target, src, columns.data(), first, down, straight, x0, y0, x1 - x0, y1 - y0, state);
  };
  ForMode(state.mode, run);
  return true;
}

namespace {

// A filtered, unturned draw's sampling along target rows: for each target column the two source
// columns (relative to the first one used) and their 8-bit weights, each weight in four 16-bit lanes.
struct TFilterColumns {
  std::vector<int> left, right;
  std::vector<uint64_t> leftWeight, rightWeight;
  // Where every four columns from any start lie within four entries of the line (a draw blown
  // up enough): per start the first of those entries and, as 32-bit lane indices into them,
  // where the left and right columns sit. The eight-wide draw then picks them out of one load
  // instead of gathering.
  bool near = false;
  std::vector<int> base;
  std::vector<std::array<int32_t, 8>> leftLanes, rightLanes;
};

// Between the two source pixels at fixed-point coordinate p (pixel centres at half-integers),
// weighted by an 8-bit fraction; clamped at the edges, the second pixel the first where its
// weight is zero. As Sample does it.
inline void FilterPair(int64_t p, int size, int& first, int& second, int& fraction) {
  const int64_t g = p - (int64_t(1) << 31);
  first = int(g >> 32);
  fraction = int(g >> 24) & 255;
  if (first < 0) first = 0, fraction = 0;
  if (first >= size - 1) first = size - 1, fraction = 0;
  second = first + (fraction != 0);
}

inline uint64_t FourLanes(int w) { return uint64_t(w) * 0x0001000100010001u; }

// One source row blended with the one below by vertical weight fy, pixels first..last, into
// `line` as four 16-bit lanes each (R, G, B, A). Bit 8 of the alpha lane marks a pixel whose two
// sources are not both clear, bit 8 of the red lane one whose two sources are not both black: a
// target pixel neither of whose sampled columns is marked shows nothing when blended or added
// (clear) or when added (black), and is skipped, as the mapped draw skips it.
void FilterLine(uint64_t* line, const uint32_t* top, const uint32_t* bottom, int first, int last, int fy) {
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i wt = _mm_set1_epi16(short(256 - fy)), wb = _mm_set1_epi16(short(fy));
  const __m128i alphaMark = _mm_set_epi16(0x100, 0, 0, 0, 0x100, 0, 0, 0);
  const __m128i colourMark = _mm_set_epi16(0, 0, 0, 0x100, 0, 0, 0, 0x100), colour = _mm_set1_epi32(0xFFFFFF);
  // Two packed pixels from each row.
  auto blend = [&](__m128i t8, __m128i b8) {
    const __m128i t = _mm_unpacklo_epi8(t8, zero), b = _mm_unpacklo_epi8(b8, zero);
    const __m128i column = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb)), round), 8);
    const __m128i black = _mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(t8, b8), colour), zero);
    const __m128i marks = _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi16(_mm_or_si128(t, b), zero), alphaMark),
                                       _mm_andnot_si128(_mm_unpacklo_epi32(black, black), colourMark));
    return _mm_or_si128(column, marks);
  };
  int k = first;
  for (; k + 2 <= last + 1; k += 2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + (k - first)),
                     blend(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + k)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + k))));
  if (k <= last)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(line + (k - first)),
                     blend(_mm_cvtsi32_si128(int(top[k])), _mm_cvtsi32_si128(int(bottom[k]))));
}

// The marks a filtered line's pixel needs, both, to show anything in the mode (see FilterLine).
template <TBlitMode Mode>
constexpr uint64_t kNeededMarks = Mode == BlitAdd ? 0x0100'0000'0000'0100u : 0x0100'0000'0000'0000u;

// Four target pixels from a filtered line: each between its two columns, then modulated and
// blended as the mapped draw does.
template <TBlitMode Mode, bool Plain>
inline void FilterFour(uint32_t* dst, const uint64_t* line, const TFilterColumns& c, int i, __m128i modulation) {
  constexpr bool kSkippable = Mode == BlitBlend || Mode == BlitAdd;
  const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
  const __m128i needed = _mm_set1_epi64x(int64_t(kNeededMarks<Mode>)), value = _mm_set1_epi16(255);
  __m128i marks[2], shown[2];
  for (int half = 0; half < 2; half++) {
    const int j = i + 2 * half;
    __m128i l = _mm_set_epi64x(int64_t(line[c.left[size_t(j) + 1]]), int64_t(line[c.left[size_t(j)]]));
    __m128i r = _mm_set_epi64x(int64_t(line[c.right[size_t(j) + 1]]), int64_t(line[c.right[size_t(j)]]));
    marks[half] = _mm_and_si128(_mm_or_si128(l, r), needed);
    l = _mm_and_si128(l, value);
    r = _mm_and_si128(r, value);
    const __m128i wl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.leftWeight.data() + j));
    const __m128i wr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.rightWeight.data() + j));
    shown[half] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(l, wl), _mm_mullo_epi16(r, wr)), round), 8);
  }
  // All ones for each pixel short of a mark it needs: packed, its needed marks are bytes of 255.
  __m128i skip = zero;
  if constexpr (kSkippable) {
    const __m128i shows = _mm_packus_epi16(needed, needed);
    skip = _mm_xor_si128(_mm_cmpeq_epi32(_mm_packus_epi16(marks[0], marks[1]), shows), _mm_cmpeq_epi32(zero, zero));
    if (_mm_movemask_epi8(skip) == 0xFFFF) return;
  }
  __m128i* out = reinterpret_cast<__m128i*>(dst);
  const __m128i d8 = _mm_loadu_si128(out);
  const __m128i lo = Combine<Mode>(SourceLanes<Plain>(shown[0], modulation), _mm_unpacklo_epi8(d8, zero));
  const __m128i hi = Combine<Mode>(SourceLanes<Plain>(shown[1], modulation), _mm_unpackhi_epi8(d8, zero));
  __m128i result = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
  if constexpr (kSkippable) result = _mm_or_si128(_mm_and_si128(skip, d8), _mm_andnot_si128(skip, result));
  _mm_storeu_si128(out, result);
}

// Four entries of a filtered line (a pixel's four 16-bit lanes each), picked by the table's columns.
__attribute__((target("avx2")))
inline __m256i LineLanes(const uint64_t* line, const int* columns) {
  return _mm256_i32gather_epi64(reinterpret_cast<const long long*>(line),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns)), 8);
}

__attribute__((target("avx2")))
inline __m256i LaneIndices(const std::array<int32_t, 8>& lanes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes.data()));
}

// The line entries of four target pixels' left and right columns.
template <bool Near>
__attribute__((target("avx2")))
inline void ColumnEntries(const uint64_t* line, const TFilterColumns& c, int i, __m256i& l, __m256i& r) {
  if constexpr (Near) {
    const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + c.base[size_t(i)]));
    l = _mm256_permutevar8x32_epi32(entries, LaneIndices(c.leftLanes[size_t(i)]));
    r = _mm256_permutevar8x32_epi32(entries, LaneIndices(c.rightLanes[size_t(i)]));
  } else {
    l = LineLanes(line, c.left.data() + i), r = LineLanes(line, c.right.data() + i);
  }
}

// All ones over each of four pixels short of a mark it needs in the mode.
template <TBlitMode Mode>
__attribute__((target("avx2")))
inline __m256i Unmarked(__m256i l, __m256i r) {
  const __m256i needed = _mm256_set1_epi64x(int64_t(kNeededMarks<Mode>));
  return _mm256_xor_si256(_mm256_cmpeq_epi64(_mm256_and_si256(_mm256_or_si256(l, r), needed), needed),
                          _mm256_set1_epi64x(-1));
}

// Four target pixels' values between their two columns' entries, in 16-bit lanes.
__attribute__((target("avx2")))
inline __m256i BetweenColumns(__m256i l, __m256i r, const TFilterColumns& c, int i) {
  const __m256i value = _mm256_set1_epi16(255);
  const __m256i wl = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.leftWeight.data() + i));
  const __m256i wr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.rightWeight.data() + i));
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(l, value), wl),
                                       _mm256_mullo_epi16(_mm256_and_si256(r, value), wr));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Packing two registers of four pixels each leaves pixels 0, 1, 4, 5, 2, 3, 6, 7: put back in order.
__attribute__((target("avx2")))
inline __m256i PackedInOrder(__m256i v) { return _mm256_permute4x64_epi64(v, _MM_SHUFFLE(3, 1, 2, 0)); }

// Eight target pixels from a filtered line where the processor has AVX2: FilterFour's
// arithmetic, lane for lane.
template <TBlitMode Mode, bool Plain, bool Near>
__attribute__((target("avx2")))
inline void FilterEight(uint32_t* dst, const uint64_t* line, const TFilterColumns& c, int i, __m256i modulation) {
  constexpr bool kSkippable = Mode == BlitBlend || Mode == BlitAdd;
  __m256i l0, r0, l1, r1;
  ColumnEntries<Near>(line, c, i, l0, r0);
  ColumnEntries<Near>(line, c, i + 4, l1, r1);
  // Whole groups that show nothing are common (the clear or black around glows and rings blown
  // up): they are left before any arithmetic.
  __m256i skip = _mm256_setzero_si256();
  if constexpr (kSkippable) {
    skip = PackedInOrder(_mm256_packs_epi16(Unmarked<Mode>(l0, r0), Unmarked<Mode>(l1, r1)));
    if (_mm256_movemask_epi8(skip) == -1) return;
  }
  const __m256i lo = BetweenColumns(l0, r0, c, i), hi = BetweenColumns(l1, r1, c, i + 4);
  __m256i* out = reinterpret_cast<__m256i*>(dst);
  const __m256i d8 = _mm256_loadu_si256(out);
  const __m256i dlo = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(d8));
  const __m256i dhi = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(d8, 1));
  const __m256i shown = PackedInOrder(_mm256_packus_epi16(Combine16<Mode>(SourceLanes16<Plain>(lo, modulation), dlo),
                                                    Combine16<Mode>(SourceLanes16<Plain>(hi, modulation), dhi)));
  __m256i result = _mm256_or_si256(shown, _mm256_set1_epi32(int(0xFF000000u)));
  if constexpr (kSkippable) result = _mm256_blendv_epi8(result, d8, skip);
  _mm256_storeu_si256(out, result);
}

// The whole groups of eight of a row where the processor has AVX2; returns how many pixels it drew.
template <TBlitMode Mode, bool Plain>
__attribute__((target("avx2")))
int FilterRowEight(uint32_t* dst, const uint64_t* line, const TFilterColumns& c, int begin, int end,
                   const TBlitState& st) {
  const __m256i modulation = _mm256_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b, st.a, st.r, st.g,
                                              st.b, st.a, st.r, st.g, st.b);
  int i = begin;
  if (c.near)
    for (; i + 8 <= end; i += 8) FilterEight<Mode, Plain, true>(dst + i, line, c, i, modulation);
  else
    for (; i + 8 <= end; i += 8) FilterEight<Mode, Plain, false>(dst + i, line, c, i, modulation);
  return i;
}

template <TBlitMode Mode, bool Plain>
void BlitFilteredRows(const TBlitTarget& t, const uint32_t* src, int width, int height, const TBlitMapping& m,
                      const TFilterColumns& c, int first, int last, int from, int to, const TBlitState& st) {
  const __m128i modulation = _mm_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b);
  static auto& line = *new std::vector<uint64_t>;
  // Three entries more: a near load of four may start at the last.
  line.resize(size_t(last - first + 4));
  // The clipped part of the row, as indices into the column tables.
  const TClip clip = ClipOf(t);
  const int begin = std::max(from, clip.left) - from, end = std::min(to, clip.right) - from;
  if (begin >= end) return;
  int lastY0 = -1, lastFy = -1;
  for (int y = clip.top; y < clip.bottom; y++) {
    const double av = m.v0 + 0.5 * m.dvdx + (y + 0.5) * m.dvdy;
    if (!(av >= 0 && av < height)) continue;
    int y0, y1, fy;
    FilterPair(std::llround((av + from * m.dvdx) * kFixedOne), height, y0, y1, fy);
    // Rows blown up share their source line with the rows around them.
    if (y0 != lastY0 || fy != lastFy)
      FilterLine(line.data(), src + size_t(y0) * size_t(width), src + size_t(y1) * size_t(width), first, last, fy);
    lastY0 = y0, lastFy = fy;
    uint32_t* dst = t.pixels + size_t(y) * size_t(t.pitch) + from;
    int i = gWideBlits ? FilterRowEight<Mode, Plain>(dst, line.data(), c, begin, end, st) : begin;
    for (; i + 4 <= end; i += 4) FilterFour<Mode, Plain>(dst + i, line.data(), c, i, modulation);
    if (i < end) {
      // The last few through a copy, the tables running on past the row.
      uint32_t rest[4] = {};
      std::copy(dst + i, dst + end, rest);
      FilterFour<Mode, Plain>(rest, line.data(), c, i, modulation);
      std::copy(rest, rest + (end - i), dst + i);
    }
  }
}

// Fills the near tables where every four columns the eight-wide draw takes together (any start
// up to count - 4) lie within four line entries: both columns of every pixel in reach of one load.
void FindNearColumns(TFilterColumns& c, int count) {
  c.near = gWideBlits && count >= 4;
  if (!c.near) return;
  c.base.resize(size_t(count));
  c.leftLanes.resize(size_t(count));
  c.rightLanes.resize(size_t(count));
  for (int j = 0; j + 4 <= count; j++) {
    const size_t k = size_t(j);
    const int low = std::min(c.left[k], c.left[k + 3]);
    if (std::max(c.right[k], c.right[k + 3]) - low > 3) {
      c.near = false;
      return;
    }
    c.base[k] = low;
    for (size_t n = 0; n < 4; n++) {
      const int l = c.left[k + n] - low, r = c.right[k + n] - low;
      c.leftLanes[k][2 * n] = 2 * l, c.leftLanes[k][2 * n + 1] = 2 * l + 1;
      c.rightLanes[k][2 * n] = 2 * r, c.rightLanes[k][2 * n + 1] = 2 * r + 1;
    }
  }
}

}  // namespace

bool BlitUnturnedFiltered(const TBlitTarget& target, const uint8_t* rgba, int width, int height,
                          const TBlitMapping& m, const TBlitState& state) {
  if (width <= 0 || height <= 0 || m.dudy != 0 || m.dvdx != 0) return false;
  for (double c : {m.u0, m.v0, m.dudx, m.dvdy})
    if (!std::isfinite(c)) return false;
  if (std::fabs(m.dudx) >= 1 << 30) return false;
  // The target columns whose centres fall inside the source, found as the mapped draw finds them;
  // along an unturned row they are the same on every row.
  const double au = m.u0 + 0.5 * m.dudx;
  int from = 0, to = target.width;
  NarrowSpan(au, m.dudx, width, from, to);
  auto inside = [&](int x) {
    const double u = au + x * m.dudx;
    return u >= 0 && u < width;
  };
  while (from < to && !inside(from)) from++;
  while (from < to && !inside(to - 1)) to--;
  if (from >= to) return true;
  static auto& c = *new TFilterColumns;
  // Padded so the last four read from any start stay in the tables.
  const int count = to - from, padded = count + 4;
  c.left.assign(size_t(padded), 0);
  c.right.assign(size_t(padded), 0);
  c.leftWeight.assign(size_t(padded), FourLanes(256));
  c.rightWeight.assign(size_t(padded), 0);
  const int64_t du = std::llround(m.dudx * kFixedOne);
  int64_t u = std::llround((au + from * m.dudx) * kFixedOne);
  int first = width, last = 0;
  for (int i = 0; i < count; i++, u += du) {
    int x0, x1, fx;
    FilterPair(u, width, x0, x1, fx);
    c.left[size_t(i)] = x0;
    c.right[size_t(i)] = x1;
    c.leftWeight[size_t(i)] = FourLanes(256 - fx);
    c.rightWeight[size_t(i)] = FourLanes(fx);
    first = std::min(first, x0);
    last = std::max(last, x1);
  }
  for (int i = 0; i < padded; i++) {
    c.left[size_t(i)] = i < count ? c.left[size_t(i)] - first : 0;
    c.right[size_t(i)] = i < count ? c.right[size_t(i)] - first : 0;
  }
  FindNearColumns(c, count);
  const auto* src = reinterpret_cast<const uint32_t*>(rgba);
  const bool plain = (state.r & state.g & state.b & state.a) == 255;
  auto run = [&]<TBlitMode Mode>() {
    if (plain) BlitFilteredRows<Mode, true>(target, src, width, height, m, c, first, last, from, to, state);
    else BlitFilteredRows<Mode, false>(target, src, width, height, m, c, first, last, from, to, state);
  };
  ForMode(state.mode, run);
  return true;
}

namespace {

// v / 255 truncated, for v up to 65535: v * 0x8081 >> 23.
inline __m128i Div255Truncatedx8(__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7); }

// What a fill makes of one target pixel (B, G, R, A bytes); `colour` holds the colour bytes in
// the same order, multiplied by alpha where the mode takes it so.
inline uint32_t FillPixel(uint32_t d, uint32_t colour, TBlitMode mode, uint32_t keep) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t c = d >> shift & 255, f = colour >> shift & 255;
    uint32_t v = c;
    if (mode == BlitBlend) v = c * keep / 255 + f;
    if (mode == BlitAdd) v = std::min(255u, c + f);
    if (mode == BlitModulate) v = c * f / 255;
    out |= v << shift;
  }
  return out;
}

}  // namespace

void BlitFill(const TBlitTarget& target, int left, int top, int w, int h, const TBlitState& state) {
  if (w <= 0 || h <= 0) return;
  const TClip clip = ClipOf(target);
  const int x0 = std::max(left, clip.left), x1 = int(std::min<int64_t>(int64_t(left) + w, clip.right));
  const int y0 = std::max(top, clip.top), y1 = int(std::min<int64_t>(int64_t(top) + h, clip.bottom));
  if (x0 >= x1 || y0 >= y1) return;
  const TBlitMode mode = state.mode;
  const bool premultiplied = mode == BlitBlend || mode == BlitAdd;
  auto channel = [&](uint8_t c) { return premultiplied ? uint32_t(c) * state.a / 255 : uint32_t(c); };
  // Modulating leaves alpha as it is: times 255 over 255. Blending adds the alpha itself.
  const uint32_t fillAlpha = mode == BlitAdd ? 0 : mode == BlitModulate ? 255 : state.a;
  const uint32_t colour = fillAlpha << 24 | channel(state.r) << 16 | channel(state.g) << 8 | channel(state.b);
  const uint32_t keep = 255u - state.a;
  const __m128i zero = _mm_setzero_si128(), fill = _mm_set1_epi32(int(colour));
  const __m128i fill16 = _mm_unpacklo_epi8(fill, zero), keep16 = _mm_set1_epi16(short(keep));
  for (int y = y0; y < y1; y++) {
    uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
    if (mode == BlitCopy) {
      std::fill(row + x0, row + x1, colour);
      continue;
    }
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i d = _mm_loadu_si128(at);
      __m128i out;
      if (mode == BlitAdd) {
        out = _mm_adds_epu8(d, fill);
      } else {
        const __m128i factor = mode == BlitBlend ? keep16 : fill16;
        const __m128i lo = Div255Truncatedx8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), factor));
        const __m128i hi = Div255Truncatedx8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), factor));
        out = _mm_packus_epi16(lo, hi);
        if (mode == BlitBlend) out = _mm_add_epi8(out, fill);
      }
      _mm_storeu_si128(at, out);
    }
    for (; x < x1; x++) row[x] = FillPixel(row[x], colour, mode, keep);
  }
}
