#pragma once
// Between the blitter's geometry (software_blit.cpp: which target pixels a draw covers and where
// each finds its source) and its loops (blit_loops.cpp: what each row's pixels become). A draw
// asks once for the loop its rows need, built for its mode, for whether it modulates and for the
// width in use, then runs it row by row.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/software_blit.h"

// Whether the loops take eight pixels at a time (see UseEightWideBlits).
bool EightWideBlits();

// Calls run.template operator()<Mode>() for the mode: each loop is built once per mode.
template <class Run>
void ForMode(TBlitMode mode, Run&& run) {
  switch (mode) {
    case BlitCopy: run.template operator()<BlitCopy>(); break;
    case BlitBlend: run.template operator()<BlitBlend>(); break;
    case BlitAdd: run.template operator()<BlitAdd>(); break;
    case BlitModulate: run.template operator()<BlitModulate>(); break;
  }
}

// Whether a draw leaves its source as it is: colour and alpha modulation all 255.
inline bool Unmodulated(const TBlitState& s) { return (s.r & s.g & s.b & s.a) == 255; }

// A row of `count` target pixels from `dst`, from source pixels columns[0..count) of the row at
// `src`; `straight` when the columns run on one by one, so the source is read straight along.
using TBlendRowLoop = void (*)(uint32_t* dst, const uint32_t* src, const int* columns, bool straight, int count,
                               const TBlitState& state);
TBlendRowLoop BlendRowLoop(const TBlitState& state);

// Source pixels columns[0..count) of the row at `src` into `out`, modulated by the state's colour
// and alpha: drawn plain, they show what the source drawn modulated would.
using TTintRowLoop = void (*)(uint32_t* out, const uint32_t* src, const int* columns, int count,
                              const TBlitState& state);
TTintRowLoop TintRowLoop();

// `count` target pixels from `row` filled as SDL's software renderer fills (see BlitFill):
// `colour` holds the colour bytes in the target's order, times alpha over 255 where the mode takes
// it so, and `keep` is 255 - alpha.
using TFillRowLoop = void (*)(uint32_t* row, int count, uint32_t colour, uint32_t keep);
TFillRowLoop FillRowLoop(TBlitMode mode);

struct TMappedSource {
  const uint32_t* pixels;
  int width, height;
};
// A row of `count` target pixels from `dst` walking the source from (u, v) by (du, dv) a pixel,
// in 32.32 fixed point: each the nearest source pixel or, `linear`, the four around it weighted
// by 8-bit fractions, clamped at the edges.
using TMappedRowLoop = void (*)(uint32_t* dst, const TMappedSource& src, int64_t u, int64_t v, int64_t du,
                                int64_t dv, int count, const TBlitState& state);
TMappedRowLoop MappedRowLoop(const TBlitState& state, bool linear, const TMappedSource& src);

// A filtered, unturned draw's sampling along target rows: for each target column the two source
// columns (relative to the first one used) and the second one's 8-bit weight, in four 16-bit lanes.
struct TFilterColumns {
  std::vector<int> left, right;
  std::vector<uint64_t> weight;
  // Where every four columns from any start lie within four entries of the line (a draw blown
  // up enough): per start the first of those entries and, as 32-bit lane indices into them,
  // where the left and right columns sit. The eight-wide draw then picks them out of one load
  // instead of gathering.
  bool near = false;
  std::vector<int> base;
  std::vector<std::array<int32_t, 8>> leftLanes, rightLanes;
};

// Source row `top` blended with `bottom` by the vertical weight fy (0..255), pixels first..last,
// into `line` from its start: a pixel's four 16-bit lanes R, G, B, A in each 64-bit entry. Bit 8
// of the alpha lane marks a pixel whose two sources are not both clear, bit 8 of the red lane one
// whose two sources are not both black.
using TFilterLineLoop = void (*)(uint64_t* line, const uint32_t* top, const uint32_t* bottom, int first, int last,
                                 int fy);
TFilterLineLoop FilterLineLoop();

// Target pixels begin..end (indices into the column tables) from `dst`, each between its two
// columns' entries of the filtered line; a pixel neither of whose columns is marked shows nothing
// when blended or added (clear) or added (black), and is left as it is.
using TFilteredRowLoop = void (*)(uint32_t* dst, const uint64_t* line, const TFilterColumns& columns, int begin,
                                  int end, const TBlitState& state);
TFilteredRowLoop FilteredRowLoop(const TBlitState& state, const TFilterColumns& columns);
