#include "platform/software_blit.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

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

inline __m128i Div255x8(__m128i v) {
  const __m128i t = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes, source channels turned from R, G, B, A to the target's B, G, R, A
// and modulated.
inline __m128i SourceLanes(__m128i rgba8, __m128i modulation) {
  __m128i v = _mm_shufflelo_epi16(rgba8, _MM_SHUFFLE(3, 0, 1, 2));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 0, 1, 2));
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

// Four pixels at a time; the rest one by one.
template <TBlitMode Mode>
void BlitRowWide(uint32_t* dst, const uint8_t* src, const int* columns, bool straight, int count, const TBlitState& st) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i modulation = _mm_set_epi16(st.a, st.r, st.g, st.b, st.a, st.r, st.g, st.b);
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  const uint32_t* src32 = reinterpret_cast<const uint32_t*>(src);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s8;
    if (straight) {
      s8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src32 + columns[i]));
    } else {
      s8 = _mm_set_epi32(int(src32[columns[i + 3]]), int(src32[columns[i + 2]]), int(src32[columns[i + 1]]),
                         int(src32[columns[i]]));
    }
    // Nothing to add or blend where every source pixel is clear.
    if constexpr (Mode == BlitBlend || Mode == BlitAdd)
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s8, 24), zero)) == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d8 = _mm_loadu_si128(out);
    const __m128i lo = Combine<Mode>(SourceLanes(_mm_unpacklo_epi8(s8, zero), modulation), _mm_unpacklo_epi8(d8, zero));
    const __m128i hi = Combine<Mode>(SourceLanes(_mm_unpackhi_epi8(s8, zero), modulation), _mm_unpackhi_epi8(d8, zero));
    _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
  if (i < count) BlitRow<Mode, true>(dst + i, src, columns + i, count - i, st);
}

template <TBlitMode Mode>
void BlitRows(const TBlitTarget& t, const uint8_t* rgba, int width, const int* columns, const int* rows, int x0,
              int y0, int count, int lines, const TBlitState& s) {
  // Unscaled and unmirrored rows read the source straight along.
  const bool straight = count < 2 || columns[count - 1] - columns[0] == count - 1;
  for (int j = 0; j < lines; j++) {
    uint32_t* dst = t.pixels + size_t(y0 + j) * size_t(t.pitch) + x0;
    const uint8_t* src = rgba + size_t(rows[j]) * size_t(width) * 4;
    BlitRowWide<Mode>(dst, src, columns, straight, count, s);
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

}  // namespace

void BlitPixels(const TBlitTarget& target, const uint8_t* rgba, int width, int height, int left, int top, int w,
                int h, bool mirrorX, bool mirrorY, const TBlitState& state) {
  if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
  const int x0 = std::max(left, 0), x1 = std::min<int64_t>(int64_t(left) + w, target.width);
  const int y0 = std::max(top, 0), y1 = std::min<int64_t>(int64_t(top) + h, target.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Kept between calls so a frame of draws allocates nothing.
  static std::vector<int> columns, rows;
  MapSpan(columns, left, x0, x1 - x0, w, width, mirrorX);
  MapSpan(rows, top, y0, y1 - y0, h, height, mirrorY);
  switch (state.mode) {
    case BlitCopy: BlitRows<BlitCopy>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitBlend: BlitRows<BlitBlend>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitAdd: BlitRows<BlitAdd>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
    case BlitModulate: BlitRows<BlitModulate>(target, rgba, width, columns.data(), rows.data(), x0, y0, x1 - x0, y1 - y0, state); break;
  }
}
