// The blitter's loops, each written once over a lane type (blit_lanes.h) in blit_blend.inl,
// blit_rows.inl and blit_sampling.inl, and built here twice: in `baseline` for any x86-64
// processor (four pixels at a time, then one), in `avx2` for those with AVX2 (eight at a time).
// Each draw asks for the loop its mode needs at the width in use.
#include "platform/blit_loops.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/blit_lanes.h"
#include "platform/cpu_features.h"

namespace {

namespace baseline {
#include "platform/blit_blend.inl"
#include "platform/blit_rows.inl"
#include "platform/blit_sampling.inl"
}  // namespace baseline

GM_AVX2_BEGIN
namespace avx2 {
#include "platform/blit_blend.inl"
#include "platform/blit_rows.inl"
#include "platform/blit_sampling.inl"
}  // namespace avx2
GM_AVX2_END

const bool kHasAvx2 = CpuHasAvx2();
bool gEightWide = kHasAvx2;

// Calls run.template operator()<Mode, Plain>() for the draw: each loop is built once per mode,
// and for draws that modulate or not.
template <class Run>
void ForState(const TBlitState& state, Run&& run) {
  const bool plain = Unmodulated(state);
  ForMode(state.mode, [&]<TBlitMode Mode>() {
    if (plain) run.template operator()<Mode, true>();
    else run.template operator()<Mode, false>();
  });
}

}  // namespace

void UseEightWideBlits(bool on) { gEightWide = on && kHasAvx2; }
bool EightWideBlits() { return gEightWide; }

TBlendRowLoop BlendRowLoop(const TBlitState& state) {
  TBlendRowLoop loop = nullptr;
  ForState(state, [&]<TBlitMode Mode, bool Plain>() {
    loop = gEightWide ? avx2::BlendRow<TLanes8, Mode, Plain> : baseline::BlendRow<TLanes4, Mode, Plain>;
  });
  return loop;
}

TTintRowLoop TintRowLoop() { return gEightWide ? avx2::TintRow<TLanes8> : baseline::TintRow<TLanes4>; }

TFillRowLoop FillRowLoop(TBlitMode mode) {
  TFillRowLoop loop = nullptr;
  ForMode(mode, [&]<TBlitMode Mode>() {
    loop = gEightWide ? avx2::FillRow<TLanes8, Mode> : baseline::FillRow<TLanes4, Mode>;
  });
  return loop;
}

TMappedRowLoop MappedRowLoop(const TBlitState& state, bool linear, const TMappedSource& src) {
  // The eight-wide walk indexes the source in 32 bits.
  const bool eight = gEightWide && int64_t(src.width) * src.height <= INT32_MAX;
  TMappedRowLoop loop = nullptr;
  ForState(state, [&]<TBlitMode Mode, bool Plain>() {
    if (linear)
      loop = eight ? avx2::MappedRow<TLanes8, Mode, true, Plain> : baseline::MappedRow<TLanes4, Mode, true, Plain>;
    else
      loop = eight ? avx2::MappedRow<TLanes8, Mode, false, Plain> : baseline::MappedRow<TLanes4, Mode, false, Plain>;
  });
  return loop;
}

TFilterLineLoop FilterLineLoop() { return gEightWide ? avx2::FilterLine<TLanes8> : baseline::FilterLine<TLanes4>; }

TFilteredRowLoop FilteredRowLoop(const TBlitState& state, const TFilterColumns& columns) {
  TFilteredRowLoop loop = nullptr;
  ForState(state, [&]<TBlitMode Mode, bool Plain>() {
    if (!gEightWide) loop = baseline::FilteredRow<TLanes4, Mode, Plain, false>;
    else if (columns.near) loop = avx2::FilteredRow<TLanes8, Mode, Plain, true>;
    else loop = avx2::FilteredRow<TLanes8, Mode, Plain, false>;
  });
  return loop;
}
