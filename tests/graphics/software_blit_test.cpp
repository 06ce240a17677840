// The software blitter against the blend formulas, pixel for pixel, on both of its widths.
#include "platform/software_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

int Div255(int v) { return (2 * v + 255) / 510; }  // rounded

// What one target pixel (B, G, R, A bytes) becomes under a source pixel (R, G, B, A bytes).
uint32_t Expected(uint32_t target, const uint8_t* src, const TBlitState& st) {
  const int mod[3] = {st.r, st.g, st.b};
  const int a = Div255(src[3] * st.a);
  int out[3];
  for (int c = 0; c < 3; c++) {
    const int s = Div255(src[c] * mod[c]);
    const int d = int(target >> (16 - 8 * c) & 255);
    switch (st.mode) {
      case BlitCopy: out[c] = s; break;
      case BlitBlend: out[c] = Div255(s * a + d * (255 - a)); break;
      case BlitAdd: out[c] = std::min(255, d + Div255(s * a)); break;
      case BlitModulate: out[c] = Div255(s * d); break;
    }
  }
  if ((st.mode == BlitBlend || st.mode == BlitAdd) && a == 0) return target;
  return 0xFF000000u | uint32_t(out[0]) << 16 | uint32_t(out[1]) << 8 | uint32_t(out[2]);
}

struct WidthCase {
  int width, drawn;  // source width, drawn width (mirrored when negative)
};

TEST(SoftwareBlit, EveryModeMatchesTheFormulasOnBothWidths) {
  std::mt19937 random(7);
  auto byte = [&] { return uint8_t(random() & 255); };
  const TBlitState states[] = {
      {BlitCopy, 255, 255, 255, 255}, {BlitCopy, 200, 10, 128, 255},   {BlitBlend, 255, 255, 255, 255},
      {BlitBlend, 90, 255, 30, 255},  {BlitBlend, 255, 255, 255, 77},  {BlitAdd, 255, 255, 255, 255},
      {BlitAdd, 40, 200, 255, 180},   {BlitModulate, 255, 255, 255, 255}, {BlitModulate, 128, 64, 255, 9},
  };
  const WidthCase widths[] = {{1, 1}, {3, 3}, {8, 8}, {13, 13}, {37, 37}, {16, 40}, {40, 16}, {21, -21}};
  for (bool eight : {true, false}) {
    UseEightWideBlits(eight);
    for (const TBlitState& st : states)
      for (WidthCase wc : widths) {
        const int w = wc.width, h = 3, drawn = std::abs(wc.drawn);
        // Alpha runs of clear, opaque and in between, so every shortcut is taken somewhere.
        std::vector<uint8_t> src(size_t(w * h) * 4);
        for (size_t i = 0; i < src.size(); i++) src[i] = byte();
        for (int p = 0; p < w * h; p++) {
          const int run = p / 9 % 3;
          if (run < 2) src[size_t(p) * 4 + 3] = run ? 255 : 0;
        }
        std::vector<uint32_t> target(64 * 4), before;
        for (uint32_t& t : target) t = 0xFF000000u | uint32_t(random() & 0xFFFFFF);
        before = target;
        BlitPixels({target.data(), 64, 64, 4}, src.data(), w, h, 5, 1, drawn, h, wc.drawn < 0, false, st);
        for (int y = 0; y < 4; y++)
          for (int x = 0; x < 64; x++) {
            uint32_t want = before[size_t(y * 64 + x)];
            if (y >= 1 && x >= 5 && x < 5 + drawn) {
              int column = int((int64_t(x - 5) * ((int64_t(w) << 16) / drawn) + ((int64_t(w) << 16) / drawn) / 2) >> 16);
              column = std::clamp(column, 0, w - 1);
              if (wc.drawn < 0) column = w - 1 - column;
              want = Expected(want, &src[size_t((y - 1) * w + column) * 4], st);
            }
            ASSERT_EQ(target[size_t(y * 64 + x)], want)
                << "mode " << st.mode << " width " << w << " drawn " << wc.drawn << " at " << x << "," << y
                << (eight ? " eight wide" : " four wide");
          }
      }
  }
  UseEightWideBlits(true);
}

}  // namespace
