// The software blitter against the blend formulas, pixel for pixel, on both of its widths.
#include "platform/software_blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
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
  if (st.mode == BlitAdd && (src[0] | src[1] | src[2]) == 0) return target;  // black adds nothing
  return 0xFF000000u | uint32_t(out[0]) << 16 | uint32_t(out[1]) << 8 | uint32_t(out[2]);
}

// Random RGBA pixels whose alphas run opaque, clear and in between, `run` pixels each, so
// whole clear groups, partly clear ones and edges next to clear pixels all occur.
std::vector<uint8_t> AlphaRuns(std::mt19937& random, int pixels, int run, int offset) {
  std::vector<uint8_t> src(size_t(pixels) * 4);
  for (uint8_t& b : src) b = uint8_t(random());
  for (int p = 0; p < pixels; p++)
    if ((p + offset) / run % 3 < 2) src[size_t(p) * 4 + 3] = (p + offset) / run % 3 ? 255 : 0;
  return src;
}

// Each colour and draw alpha under every mode.
std::vector<TBlitState> EveryMode(std::initializer_list<TBlitState> colours) {
  std::vector<TBlitState> states;
  for (TBlitMode mode : {BlitCopy, BlitBlend, BlitAdd, BlitModulate})
    for (TBlitState st : colours) states.push_back({mode, st.r, st.g, st.b, st.a});
  return states;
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

struct TallCase {
  int w, h;              // source size
  int drawnW, drawnH;    // drawn size
  bool mirrorX, mirrorY;
};

// Modulated draws stretched taller give, row for row, what drawing each target row on its own
// gives: every mode, draw alphas that show and hide faint pixels, on both widths, mirrored.
TEST(SoftwareBlit, StretchedTallerModulatedDrawsMatchRowByRow) {
  std::mt19937 random(9);
  const TallCase cases[] = {{8, 4, 8, 9, false, false},  {13, 5, 29, 23, true, false}, {3, 2, 40, 7, false, true},
                            {21, 3, 11, 30, true, true}, {1, 1, 5, 6, false, false},  {40, 6, 17, 13, false, false}};
  const std::vector<TBlitState> states =
      EveryMode({{BlitCopy, 200, 10, 128, 255}, {BlitCopy, 255, 255, 255, 77}, {BlitCopy, 90, 255, 30, 140}});
  constexpr int kW = 48, kH = 34;
  for (bool eight : {true, false}) {
    UseEightWideBlits(eight);
    for (const TallCase& tc : cases)
      for (const TBlitState& st : states) {
        const std::vector<uint8_t> src = AlphaRuns(random, tc.w * tc.h, 4, 5);
        std::vector<uint32_t> whole(kW * kH);
        for (uint32_t& t : whole) t = uint32_t(random());
        std::vector<uint32_t> rows = whole;
        constexpr int kLeft = 3, kTop = 2;
        BlitPixels({whole.data(), kW, kW, kH}, src.data(), tc.w, tc.h, kLeft, kTop, tc.drawnW, tc.drawnH, tc.mirrorX,
                   tc.mirrorY, st);
        // Each target row alone: the source row it shows, drawn one row high.
        const int64_t step = (int64_t(tc.h) << 16) / tc.drawnH;
        for (int j = 0; j < tc.drawnH; j++) {
          int row = std::clamp(int((j * step + step / 2) >> 16), 0, tc.h - 1);
          if (tc.mirrorY) row = tc.h - 1 - row;
          BlitPixels({rows.data(), kW, kW, kH}, &src[size_t(row * tc.w) * 4], tc.w, 1, kLeft, kTop + j, tc.drawnW, 1,
                     tc.mirrorX, false, st);
        }
        for (int i = 0; i < kW * kH; i++)
          ASSERT_EQ(whole[size_t(i)], rows[size_t(i)])
              << "at " << i % kW << "," << i / kW << " size " << tc.w << "x" << tc.h << " drawn " << tc.drawnW << "x"
              << tc.drawnH << " mode " << st.mode << " colour " << int(st.r) << (eight ? " eight wide" : " four wide");
      }
  }
  UseEightWideBlits(true);
}

struct GroupCase {
  const char* name;
  uint8_t alphas[4];  // source alphas of each group of four pixels, repeated along the row
  TBlitState state;
  bool black = false;  // colour 0, 0, 0 throughout, else random
};

// Groups that are clear, opaque or mixed, skipped or stored whole or blended: whatever the loop
// takes, each pixel is the formula's, and a row that shows nothing at the draw alpha leaves the
// target untouched, its alpha bytes too.
TEST(SoftwareBlit, ClearAndOpaqueGroupsGiveTheFormulasPixels) {
  const GroupCase cases[] = {
      {"clear", {0, 0, 0, 0}, {BlitBlend, 255, 255, 255, 255}},
      {"clear tinted", {0, 0, 0, 0}, {BlitBlend, 254, 254, 254, 255}},
      {"clear added", {0, 0, 0, 0}, {BlitAdd, 255, 255, 255, 255}},
      {"opaque", {255, 255, 255, 255}, {BlitBlend, 255, 255, 255, 255}},
      {"opaque tinted", {255, 255, 255, 255}, {BlitBlend, 254, 254, 254, 255}},
      {"opaque at draw alpha", {255, 255, 255, 255}, {BlitBlend, 255, 255, 255, 200}},
      {"opaque added", {255, 255, 255, 255}, {BlitAdd, 90, 255, 30, 255}},
      {"clear and opaque", {0, 255, 255, 0}, {BlitBlend, 255, 255, 255, 255}},
      {"clear and opaque tinted", {255, 0, 0, 255}, {BlitBlend, 254, 254, 254, 255}},
      {"clear and opaque at draw alpha", {0, 255, 0, 255}, {BlitBlend, 254, 254, 254, 77}},
      {"clear, opaque and between", {0, 255, 128, 1}, {BlitBlend, 255, 255, 255, 255}},
      {"between tinted", {1, 128, 254, 200}, {BlitBlend, 90, 255, 30, 255}},
      // At low draw alpha faint pixels show nothing: 1 * 77 / 255 rounds to 0, 2 * 77 / 255 to 1.
      {"faint at low draw alpha", {1, 1, 0, 1}, {BlitBlend, 255, 255, 255, 77}},
      {"faint added at low draw alpha", {1, 0, 1, 1}, {BlitAdd, 255, 255, 255, 77}},
      {"barely showing at low draw alpha", {1, 2, 0, 1}, {BlitBlend, 254, 254, 254, 77}},
      {"opaque at zero draw alpha", {255, 255, 255, 255}, {BlitBlend, 255, 255, 255, 0}},
      {"black added", {255, 255, 255, 255}, {BlitAdd, 255, 255, 255, 255}, true},
      {"black added, clear and between, tinted", {0, 255, 128, 1}, {BlitAdd, 90, 255, 30, 200}, true},
      {"black blended", {255, 255, 255, 255}, {BlitBlend, 255, 255, 255, 255}, true},
  };
  constexpr int kW = 27;  // three eight-wide groups or six four-wide ones, and three pixels over
  for (bool eight : {true, false}) {
    UseEightWideBlits(eight);
    for (const GroupCase& gc : cases) {
      std::mt19937 random(3);
      std::vector<uint8_t> src(kW * 4);
      for (int x = 0; x < kW; x++) {
        for (int c = 0; c < 3; c++) src[size_t(x) * 4 + size_t(c)] = gc.black ? 0 : uint8_t(random());
        src[size_t(x) * 4 + 3] = gc.alphas[x % 4];
      }
      // Target alphas are never 255, so a pixel touched shows it.
      std::vector<uint32_t> target(kW);
      for (uint32_t& t : target) t = uint32_t(random() & 0x7FFFFFFF);
      const std::vector<uint32_t> before = target;
      BlitPixels({target.data(), kW, kW, 1}, src.data(), kW, 1, 0, 0, kW, 1, false, false, gc.state);
      bool shows = false;
      for (int x = 0; x < kW; x++) {
        const uint32_t want = Expected(before[size_t(x)], &src[size_t(x) * 4], gc.state);
        shows = shows || want != before[size_t(x)];
        EXPECT_EQ(target[size_t(x)] & 0xFFFFFF, want & 0xFFFFFF)
            << gc.name << " at " << x << (eight ? " eight wide" : " four wide");
      }
      if (!shows) {
        EXPECT_EQ(target, before) << gc.name << (eight ? " eight wide" : " four wide");
      }
    }
  }
  UseEightWideBlits(true);
}

}  // namespace

struct QuarterCase {
  int w, h;
  float ax, ay;  // the anchor, in image pixels
  float px, py;  // where it lands
};

// Quarter turns walked through the source give exactly the inverse mapping's pixels: every
// turn, mirrored or not, filtered or not, every mode, odd and even sizes, clipped at each edge.
TEST(SoftwareBlit, QuarterTurnsMatchTheMappedDraw) {
  std::mt19937 random(11);
  const TBlitState states[] = {
      {BlitCopy, 255, 255, 255, 255},  {BlitCopy, 200, 10, 128, 255},   {BlitBlend, 255, 255, 255, 255},
      {BlitBlend, 90, 255, 30, 140},   {BlitAdd, 255, 255, 255, 255},   {BlitAdd, 40, 200, 255, 180},
      {BlitModulate, 255, 255, 255, 255}, {BlitModulate, 128, 64, 255, 9},
  };
  // Centred on odd sides, the anchor is mid-pixel, so the position is too and centres meet
  // centres whichever way the image turns.
  const QuarterCase cases[] = {{8, 6, 4, 3, 20, 15},          {7, 5, 3.5f, 2.5f, 20.5f, 15.5f},
                               {13, 4, 6, 2, 1, 15},          {13, 4, 6, 2, 39, 29},
                               {6, 11, 2, 7, 20, 0},          {9, 9, 4.5f, 4.5f, 0.5f, 29.5f},
                               {1, 1, 0.5f, 0.5f, 3.5f, 3.5f}, {10, 3, 5, 1, -40, 9}};
  constexpr int kW = 40, kH = 30;
  for (bool eight : {true, false}) {
    UseEightWideBlits(eight);
    for (const QuarterCase& qc : cases) {
      int drawn = 0;
      for (int quarter = 0; quarter < 4; quarter++)
        for (float sx : {1.0f, -1.0f})
          for (bool linear : {false, true})
            for (const TBlitState& st : states) {
              std::vector<uint8_t> src(size_t(qc.w * qc.h) * 4);
              for (size_t i = 0; i < src.size(); i++) src[i] = uint8_t(random());
              for (int p = 0; p < qc.w * qc.h; p++)
                if (p % 3 < 2) src[size_t(p) * 4 + 3] = p % 3 ? 255 : 0;
              std::vector<uint32_t> mapped(kW * kH);
              for (uint32_t& t : mapped) t = 0xFF000000u | uint32_t(random() & 0xFFFFFF);
              const std::vector<uint32_t> before = mapped;
              std::vector<uint32_t> walked = mapped;
              // As the game maps a turn about the centre: image point = anchor + unturned(target - position) / scale.
              const double c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0, n = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
              const double ax = qc.ax, ay = qc.ay, sy = 1;
              const TBlitMapping map{ax - (qc.px * c + qc.py * n) / sx, ay - (qc.py * c - qc.px * n) / sy, c / sx, n / sx,
                                     -n / sy, c / sy};
              BlitMapped({mapped.data(), kW, kW, kH}, src.data(), qc.w, qc.h, map, linear, st);
              ASSERT_TRUE(BlitQuarterTurn({walked.data(), kW, kW, kH}, src.data(), qc.w, qc.h, map, linear, st));
              if (mapped != before) drawn++;
              for (int i = 0; i < kW * kH; i++)
                ASSERT_EQ(walked[size_t(i)], mapped[size_t(i)])
                    << "at " << i % kW << "," << i / kW << " size " << qc.w << "x" << qc.h << " quarter " << quarter
                    << " sx " << sx << (linear ? " filtered" : "") << " mode " << st.mode << " colour " << int(st.r)
                    << (eight ? " eight wide" : " four wide");
            }
      // On-screen cases show in at least half their draws (a clear pixel adds nothing), so the
      // comparisons above compare something.
      if (qc.px > 0) {
        EXPECT_GE(drawn, 64) << qc.w << "x" << qc.h;
      }
    }
  }
  UseEightWideBlits(true);
}

struct StretchCase {
  int w, h;        // source size
  double sx, sy;   // scale, mirrored when negative
  double ax, ay;   // the anchor, in image pixels
  double px, py;   // where it lands
};

// Filtered unturned draws through the column tables, on both widths, give exactly the mapped
// draw's pixels, the target's alpha bytes included: blown up, shrunk and at scale 1 between centres, mirrored either
// way, clipped at each edge, every mode, plain and coloured.
TEST(SoftwareBlit, UnturnedFilteredDrawsMatchTheMappedDraw) {
  std::mt19937 random(5);
  const StretchCase cases[] = {
      {8, 8, 4, 4, 4, 4, 30, 20},         {8, 8, -4, 4, 4, 4, 30, 20},      {8, 8, 4, -4, 4, 4, 30, 20},
      {7, 5, -3.3, -2.7, 3.5, 2.5, 31.3, 19.8}, {5, 9, 2.5, 6.25, 0, 0, 2.2, -7.4},  {16, 2, 9.1, 3, 8, 1, 33, 38},
      {1, 1, 12, 12, 0.5, 0.5, 5, 5},     {2, 1, 7, 40, 1, 0.5, 58.6, 20},  {24, 18, 0.6, 0.45, 12, 9, 30, 20},
      {13, 6, 1, 1, 0, 0, 10.25, 3.75},   {3, 3, 30, 30, 1.5, 1.5, -20, 50}, {6, 4, 5, 5, 3, 2, 200, 20},
  };
  const std::vector<TBlitState> states = EveryMode({{BlitCopy, 255, 255, 255, 255}, {BlitCopy, 90, 200, 30, 140}});
  constexpr int kW = 61, kH = 41;
  for (const StretchCase& sc : cases)
    for (const TBlitState& st : states)
      for (bool eight : {true, false}) {
        const std::vector<uint8_t> src = AlphaRuns(random, sc.w * sc.h, 2, 2);
        std::vector<uint32_t> mapped(kW * kH);
        for (uint32_t& t : mapped) t = uint32_t(random());
        const std::vector<uint32_t> before = mapped;
        std::vector<uint32_t> tabled = mapped;
        const TBlitMapping map{sc.ax - sc.px / sc.sx, sc.ay - sc.py / sc.sy, 1 / sc.sx, 0, 0, 1 / sc.sy};
        // Against the mapped draw's pixel by pixel loop; the tables eight or four pixels at a time.
        UseEightWideBlits(false);
        BlitMapped({mapped.data(), kW, kW, kH}, src.data(), sc.w, sc.h, map, true, st);
        UseEightWideBlits(eight);
        ASSERT_TRUE(BlitUnturnedFiltered({tabled.data(), kW, kW, kH}, src.data(), sc.w, sc.h, map, st));
        if (sc.px < kW) {
          EXPECT_NE(mapped, before) << "drew nothing, so compared nothing";
        }
        for (int i = 0; i < kW * kH; i++)
          ASSERT_EQ(tabled[size_t(i)], mapped[size_t(i)])
              << "at " << i % kW << "," << i / kW << " size " << sc.w << "x" << sc.h << " scale " << sc.sx << ","
              << sc.sy << " mode " << st.mode << " colour " << int(st.r) << (eight ? " eight wide" : " four wide");
      }
  UseEightWideBlits(true);
  // Turned mappings are the mapped draw's alone.
  std::vector<uint32_t> target(16 * 16, 0xFF000000u);
  const std::vector<uint8_t> src(8 * 8 * 4, 255);
  EXPECT_FALSE(BlitUnturnedFiltered({target.data(), 16, 16, 16}, src.data(), 8, 8,
                                    {4, 4, 0.7071, 0.7071, -0.7071, 0.7071}, {BlitBlend, 255, 255, 255, 255}));
  EXPECT_EQ(target, std::vector<uint32_t>(16 * 16, 0xFF000000u)) << "declined, yet drew";
}

struct TurnCase {
  int w, h;        // source size
  double degrees;  // clockwise
  double sx, sy;   // scale, mirrored when negative
  double px, py;   // where the image's centre lands
};

// Turned draws eight pixels at a time give exactly the per-pixel loop's pixels, the target's
// alpha bytes included: odd turns at scales up and down, mirrored, rows of every length mod 8,
// sources of one pixel and one row, clipped at each edge, every mode, plain and coloured,
// filtered and not.
TEST(SoftwareBlit, TurnedDrawsMatchOnBothWidths) {
  std::mt19937 random(3);
  const TurnCase cases[] = {
      {16, 16, 30, 1, 1, 30, 20},       {64, 64, 17.5, 0.7, 0.7, 30, 20},  {7, 5, 200, 2.3, 2.3, 31.3, 19.8},
      {9, 13, 301, -1.4, 1, 10, 12},    {5, 3, 45, 1, -3.1, 55, 35},        {1, 1, 60, 9, 9, 20, 20},
      {12, 1, 10, 3, 3, 28, 5},         {1, 9, 80, 2, 2, 40, 20},           {32, 32, 123, 1.5, 1.5, 0, 0},
      {24, 18, 250, 1.2, 0.8, 62, 43},  {20, 20, 5, 0.25, 0.25, 30, 20},    {33, 17, 359.9, 1, 1, -10, 20},
  };
  const std::vector<TBlitState> states = EveryMode({{BlitCopy, 255, 255, 255, 255}, {BlitCopy, 90, 200, 30, 140}});
  constexpr int kW = 61, kH = 41;
  for (const TurnCase& tc : cases)
    for (bool linear : {true, false})
      for (const TBlitState& st : states) {
        const std::vector<uint8_t> src = AlphaRuns(random, tc.w * tc.h, 3, 7);
        std::vector<uint32_t> single(kW * kH);
        for (uint32_t& t : single) t = uint32_t(random());
        const std::vector<uint32_t> before = single;
        std::vector<uint32_t> eight = single;
        // As the game maps it: image point = centre + unturned(target - position) / scale.
        const double c = std::cos(tc.degrees * M_PI / 180), n = std::sin(tc.degrees * M_PI / 180);
        const TBlitMapping map{tc.w / 2.0 - (tc.px * c + tc.py * n) / tc.sx, tc.h / 2.0 - (tc.py * c - tc.px * n) / tc.sy,
                               c / tc.sx, n / tc.sx, -n / tc.sy, c / tc.sy};
        UseEightWideBlits(false);
        BlitMapped({single.data(), kW, kW, kH}, src.data(), tc.w, tc.h, map, linear, st);
        UseEightWideBlits(true);
        BlitMapped({eight.data(), kW, kW, kH}, src.data(), tc.w, tc.h, map, linear, st);
        EXPECT_NE(single, before) << "drew nothing, so compared nothing: " << tc.w << "x" << tc.h << " mode "
                                  << st.mode << (linear ? " filtered" : "");
        for (int i = 0; i < kW * kH; i++)
          ASSERT_EQ(eight[size_t(i)], single[size_t(i)])
              << "at " << i % kW << "," << i / kW << " size " << tc.w << "x" << tc.h << " turn " << tc.degrees
              << (linear ? " filtered" : "") << " mode " << st.mode << " colour " << int(st.r);
      }
}

TEST(SoftwareBlit, QuarterTurnWalkDeclinesOtherMappings) {
  const std::vector<uint8_t> src(8 * 8 * 4, 255);
  std::vector<uint32_t> target(16 * 16, 0xFF000000u);
  const TBlitState st{BlitBlend, 255, 255, 255, 255};
  const TBlitMapping others[] = {
      {0, 0, 0.5, 0, 0, 0.5},                       // scaled
      {4, 4, 0.7071, 0.7071, -0.7071, 0.7071},     // an eighth turn
      {1e7, 0, 1, 0, 0, 1},                         // too far for exact sums
  };
  for (const TBlitMapping& m : others) EXPECT_FALSE(BlitQuarterTurn({target.data(), 16, 16, 16}, src.data(), 8, 8, m, false, st));
  // Filtered with centres between source pixels: the mapped draw blends neighbours, so not here.
  EXPECT_FALSE(BlitQuarterTurn({target.data(), 16, 16, 16}, src.data(), 8, 8, {-0.5, 0, 1, 0, 0, 1}, true, st));
  EXPECT_EQ(target, std::vector<uint32_t>(16 * 16, 0xFF000000u)) << "declined, yet drew";
  // Unfiltered, the nearest pixel is plain: shifted half a pixel, the image still covers 8 x 8.
  EXPECT_TRUE(BlitQuarterTurn({target.data(), 16, 16, 16}, src.data(), 8, 8, {-0.5, 0, 1, 0, 0, 1}, false, st));
  EXPECT_EQ(std::count(target.begin(), target.end(), 0xFFFFFFFFu), 64);
}

// A draw clipped to a rectangle: inside it the whole draw's pixels, outside the target untouched,
// for every way of drawing and clips cutting through the image anywhere.
TEST(SoftwareBlit, ClippedDrawsMatchTheWholeDrawInsideTheClip) {
  std::mt19937 random(11);
  constexpr int kW = 96, kH = 80, kSide = 23;
  std::vector<uint8_t> src(size_t(kSide * kSide) * 4);
  for (size_t i = 0; i < src.size(); i++) src[i] = uint8_t(random() & 255);
  for (size_t p = 0; p < src.size() / 4; p++)
    if (p % 5 == 0) src[p * 4 + 3] = p % 2 ? 255 : 0;
  using Draw = std::function<void(const TBlitTarget&)>;
  const TBlitState blend{BlitBlend, 200, 255, 90, 180}, add{BlitAdd, 255, 255, 255, 255};
  const double c = std::cos(0.7), n = std::sin(0.7);
  struct Case {
    const char* name;
    Draw draw;
  };
  const Case cases[] = {
      {"scaled", [&](const TBlitTarget& t) { BlitPixels(t, src.data(), kSide, kSide, 7, -3, 61, 50, false, false, blend); }},
      {"mirrored", [&](const TBlitTarget& t) { BlitPixels(t, src.data(), kSide, kSide, 30, 20, 40, 30, true, true, add); }},
      {"turned nearest",
       [&](const TBlitTarget& t) {
         BlitMapped(t, src.data(), kSide, kSide, {11.5 - (50 * c + 40 * n) / 2, 11.5 - (40 * c - 50 * n) / 2, c / 2, n / 2, -n / 2, c / 2}, false, blend);
       }},
      {"turned filtered",
       [&](const TBlitTarget& t) {
         BlitMapped(t, src.data(), kSide, kSide, {11.5 - (50 * c + 40 * n) / 2, 11.5 - (40 * c - 50 * n) / 2, c / 2, n / 2, -n / 2, c / 2}, true, add);
       }},
      {"quarter turn",
       [&](const TBlitTarget& t) { ASSERT_TRUE(BlitQuarterTurn(t, src.data(), kSide, kSide, {-30, 60, 0, 1, -1, 0}, false, blend)); }},
      {"fill", [&](const TBlitTarget& t) { BlitFill(t, 7, 5, 60, 50, blend); }},
      {"unturned filtered",
       [&](const TBlitTarget& t) {
         ASSERT_TRUE(BlitUnturnedFiltered(t, src.data(), kSide, kSide, {-1.3, -0.7, 0.27, 0, 0, 0.31}, blend));
       }},
  };
  std::vector<uint32_t> ground(size_t(kW * kH));
  for (uint32_t& g : ground) g = 0xFF000000u | uint32_t(random() & 0xFFFFFF);
  for (const Case& cs : cases) {
    std::vector<uint32_t> whole = ground;
    cs.draw({whole.data(), kW, kW, kH});
    for (int k = 0; k < 40; k++) {
      const int left = int(random() % kW), top = int(random() % kH);
      const int right = left + 1 + int(random() % (kW - left)), bottom = top + 1 + int(random() % (kH - top));
      std::vector<uint32_t> clipped = ground;
      cs.draw({clipped.data(), kW, kW, kH, left, top, right, bottom});
      for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
          const bool inside = x >= left && x < right && y >= top && y < bottom;
          const size_t at = size_t(y * kW + x);
          ASSERT_EQ(clipped[at], inside ? whole[at] : ground[at])
              << cs.name << " clipped to " << left << "," << top << "-" << right << "," << bottom << " at " << x << "," << y;
        }
    }
  }
}

// Added, black shows nothing: the target keeps its pixels, alpha bytes too, wherever an image
// draws only black (as the glows and rings do around their light) or only clear pixels. Yet a
// filtered pixel between black and a clear colour has both alpha and colour, and shows.
TEST(SoftwareBlit, AddedBlackShowsNothingButFiltersWithColourBesideIt) {
  // Black opaque, black opaque, red clear; drawn 16 times as wide and 4 as high.
  const std::vector<uint8_t> src = {0, 0, 0, 255, 0, 0, 0, 255, 200, 0, 0, 0};
  constexpr int kW = 48, kH = 4;
  const TBlitMapping map{0, 0, 1.0 / 16, 0, 0, 1.0 / 4};
  using Draw = std::function<void(const TBlitTarget&, const TBlitState&)>;
  struct Case {
    const char* name;
    Draw draw;
    bool filtered;
  };
  const Case cases[] = {
      {"nearest",
       [&](const TBlitTarget& t, const TBlitState& st) {
         BlitPixels(t, src.data(), 3, 1, 0, 0, kW, kH, false, false, st);
       },
       false},
      {"mapped nearest",
       [&](const TBlitTarget& t, const TBlitState& st) { BlitMapped(t, src.data(), 3, 1, map, false, st); }, false},
      {"mapped filtered",
       [&](const TBlitTarget& t, const TBlitState& st) { BlitMapped(t, src.data(), 3, 1, map, true, st); }, true},
      {"unturned filtered",
       [&](const TBlitTarget& t, const TBlitState& st) {
         ASSERT_TRUE(BlitUnturnedFiltered(t, src.data(), 3, 1, map, st));
       },
       true},
  };
  for (const TBlitState& st : {TBlitState{BlitAdd, 255, 255, 255, 255}, TBlitState{BlitAdd, 90, 255, 30, 200}})
    for (const Case& cs : cases)
      for (bool eight : {true, false}) {
        UseEightWideBlits(eight);
        const std::vector<uint32_t> before(kW * kH, 0x7F404040u);  // alpha bytes never 255: touched pixels show
        std::vector<uint32_t> target = before;
        cs.draw({target.data(), kW, kW, kH}, st);
        int shown = 0;
        for (int i = 0; i < kW * kH; i++) {
          const int x = i % kW;
          // Centres up to 1.5 source pixels in sample only black; past 2.5, only the clear red.
          const double u = (x + 0.5) / 16;
          const bool between = cs.filtered && u > 1.5 && u < 2.5;
          if (!between) {
            EXPECT_EQ(target[size_t(i)], before[size_t(i)])
                << cs.name << " at " << x << (eight ? " eight" : " four") << " wide";
            continue;
          }
          EXPECT_EQ(target[size_t(i)] & 0xFFFF, before[size_t(i)] & 0xFFFF)
              << cs.name << " at " << x << ": only red added";
          shown += target[size_t(i)] != before[size_t(i)];
        }
        if (cs.filtered) {
          EXPECT_GT(shown, 10 * kH) << cs.name << (eight ? " eight" : " four") << " wide: between black and red shows";
        }
      }
  UseEightWideBlits(true);
}

struct FillCase {
  SDL_Rect rect;
  uint8_t r, g, b, a;
};

// Fills give SDL's software renderer's pixels word for word, alpha bytes too: every mode, from
// no alpha to full, over target pixels holding every channel value, clipped at each edge.
TEST(SoftwareBlit, FillsMatchSdlsSoftwareRenderer) {
  const FillCase cases[] = {
      {{0, 0, 256, 6}, 255, 255, 255, 255}, {{-5, -3, 40, 5}, 255, 255, 255, 128}, {{250, 2, 20, 9}, 200, 10, 128, 90},
      {{3, 1, 249, 4}, 3, 250, 0, 1},       {{0, 0, 256, 6}, 255, 255, 255, 0},     {{1, 5, 7, 1}, 77, 140, 254, 254},
  };
  const std::pair<SDL_BlendMode, TBlitMode> modes[] = {{SDL_BLENDMODE_NONE, BlitCopy},
                                                       {SDL_BLENDMODE_BLEND, BlitBlend},
                                                       {SDL_BLENDMODE_ADD, BlitAdd},
                                                       {SDL_BLENDMODE_MOD, BlitModulate}};
  constexpr int kW = 256, kH = 6;
  for (const FillCase& fc : cases)
    for (const auto& [sdlMode, mode] : modes) {
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_NE(surface, nullptr) << SDL_GetError();
      auto* pixels = static_cast<uint32_t*>(surface->pixels);
      const int pitch = surface->pitch / 4;
      // Each channel takes every value along a row, each row in another order.
      for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
          pixels[y * pitch + x] = uint32_t((x * 13 + y * 50) & 255) << 24 | uint32_t((x * 7 + y) & 255) << 16 |
                                  uint32_t(255 - x) << 8 | uint32_t(x);
      std::vector<uint32_t> ours(pixels, pixels + kH * pitch);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
      ASSERT_NE(renderer, nullptr) << SDL_GetError();
      SDL_SetRenderDrawBlendMode(renderer, sdlMode);
      SDL_SetRenderDrawColor(renderer, fc.r, fc.g, fc.b, fc.a);
      SDL_RenderFillRect(renderer, &fc.rect);
      SDL_RenderFlush(renderer);
      BlitFill({ours.data(), pitch, kW, kH}, fc.rect.x, fc.rect.y, fc.rect.w, fc.rect.h, {mode, fc.r, fc.g, fc.b, fc.a});
      for (int i = 0; i < kH * pitch; i++)
        ASSERT_EQ(ours[size_t(i)], pixels[i]) << "at " << i % pitch << "," << i / pitch << " mode " << mode
                                              << " colour " << int(fc.r) << "," << int(fc.g) << "," << int(fc.b)
                                              << " alpha " << int(fc.a);
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
}

namespace {

// Every kind of draw that keeps scratch space between calls, drawn into a small target.
void DrawWithEveryScratch() {
  // Plain arrays: nothing of the test's own is destroyed before the last call.
  static uint32_t target[64 * 64];
  static uint8_t image[8 * 8 * 4];
  std::fill(std::begin(image), std::end(image), uint8_t(200));
  const TBlitTarget t{target, 64, 64, 64};
  BlitPixels(t, image, 8, 8, 1, 1, 20, 30, false, false, {BlitBlend, 200, 255, 255, 255});
  BlitQuarterTurn(t, image, 8, 8, {8, 0, 0, -1, 1, 0}, false, {BlitBlend, 255, 255, 255, 255});
  BlitUnturnedFiltered(t, image, 8, 8, {0, 0, 0.3, 0, 0, 0.3}, {BlitBlend, 255, 255, 255, 255});
}

}  // namespace

// A draw still pending when an image goes is carried out then, which may be while the program
// exits, after the blitter's own statics would have been destroyed.
TEST(SoftwareBlitDeathTest, DrawsAtExitStillWork) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Registered before the blitter's first call, so run after its statics' destructors.
        std::atexit(DrawWithEveryScratch);
        DrawWithEveryScratch();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
