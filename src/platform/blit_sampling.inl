// Sampling loops over any lane type L (blit_lanes.h): rows walked through the source in any
// direction (turned or smoothed images), to the nearest pixel or between four, and filtered rows
// of unturned images, between two source rows and then two columns. Built into each instruction
// set's loops by blit_loops.cpp, which includes this file once for each (after blit_rows.inl).

// Each pixel's 8-bit weight (in 32-bit lanes) in the four 16-bit lanes of its pixel in the Lo
// (or, `High`, the Hi) half.
template <class L, bool High>
inline typename L::V PixelWeights(typename L::V weights) {
  const typename L::V pairs = L::Or(weights, L::template ShiftLeft32<16>(weights));
  return High ? L::InterleaveHi32(pairs, pairs) : L::InterleaveLo32(pairs, pairs);
}

// The Lo (or, `High`, the Hi) half of packed pixels.
template <class L, bool High>
inline typename L::V Half(typename L::V pixels) {
  return High ? L::Hi(pixels) : L::Lo(pixels);
}

// One half of filtered pixels from their four samples, B, G, R, A: between the rows by fy, then
// between the columns by fx.
template <class L, bool High>
inline typename L::V FilteredHalf(typename L::V p00, typename L::V p01, typename L::V p10, typename L::V p11,
                                  typename L::V fx, typename L::V fy) {
  const typename L::V wy = PixelWeights<L, High>(fy);
  const typename L::V left = Between<L>(Half<L, High>(p00), Half<L, High>(p10), wy);
  const typename L::V right = Between<L>(Half<L, High>(p01), Half<L, High>(p11), wy);
  return L::SwapRedBlue16(Between<L>(left, right, PixelWeights<L, High>(fx)));
}

// Whole source pixels clamped to 0..size-1; off either end (or on the last pixel) a filtered
// sample takes no fraction of the next.
template <class L>
inline void Clamp(typename L::V& whole, typename L::V& fraction, int size) {
  const typename L::V zero = L::Zero();
  const typename L::V off = L::Or(L::Greater32(zero, whole), L::Greater32(whole, L::Splat32(uint32_t(size - 2))));
  fraction = L::AndNot(off, fraction);
  whole = L::Min32(L::Max32(whole, zero), L::Splat32(uint32_t(size - 1)));
}

// A row walked through the source (see TMappedRowLoop).
template <class L, TBlitMode Mode, bool Linear, bool Plain>
void MappedRow(uint32_t* dst, const TMappedSource& src, int64_t u, int64_t v, int64_t du, int64_t dv, int count,
               const TBlitState& st) {
  using V = typename L::V;
  const V zero = L::Zero(), opaque = L::Splat32(0xFF000000u), modulation = L::Channels(st.b, st.g, st.r, st.a);
  // Filtered, pixel centres lie half a source pixel past the corners sampled from.
  constexpr int64_t kHalf = Linear ? int64_t(1) << 31 : 0;
  typename L::TWalk walkU = L::StartWalk(u - kHalf, du), walkV = L::StartWalk(v - kHalf, dv);
  // Eight wide, the row's last few pixels are one group under a mask; narrower, they are left to
  // a narrower loop.
  const int groups = L::kPixels == 8 ? count : count - count % L::kPixels;
  int i = 0;
  for (; i < groups; i += L::kPixels) {
    V x, fx, y, fy;
    L::Position(walkU, x, fx);
    L::Position(walkV, y, fy);
    L::Advance(walkU);
    L::Advance(walkV);
    V keep = L::Equal32(zero, zero);
    if constexpr (L::kPixels == 8)
      if (i + L::kPixels > count) keep = L::FirstLanes(count - i);
    V p00, p01, p10, p11, any;
    if constexpr (Linear) {
      Clamp<L>(x, fx, src.width);
      Clamp<L>(y, fy, src.height);
      // The second column and row are the first where their weight is zero.
      const V x1 = L::Add32(x, L::AndNot(L::Equal32(fx, zero), L::Splat32(1)));
      const V down = L::AndNot(L::Equal32(fy, zero), L::Splat32(uint32_t(src.width)));
      L::FetchCorners(src.pixels, src.width, x, x1, y, down, p00, p01, p10, p11);
      any = L::Or(L::Or(p00, p01), L::Or(p10, p11));
    } else {
      x = L::Min32(L::Max32(x, zero), L::Splat32(uint32_t(src.width - 1)));
      y = L::Min32(L::Max32(y, zero), L::Splat32(uint32_t(src.height - 1)));
      p00 = any = L::Fetch(src.pixels, src.width, x, y);
    }
    // Pixels whose samples are all clear blend or add nothing; added, nor do all black ones.
    if constexpr (kSkippable<Mode>) {
      keep = L::AndNot(L::Equal32(L::Alpha(any), zero), keep);
      if constexpr (Mode == BlitAdd) keep = L::AndNot(L::Black(any), keep);
    }
    if (L::None(keep)) continue;
    // The source's halves in the target's order; one pixel has only Lo.
    auto half = [&](bool high) {
      if constexpr (Linear)
        return high ? FilteredHalf<L, true>(p00, p01, p10, p11, fx, fy)
                    : FilteredHalf<L, false>(p00, p01, p10, p11, fx, fy);
      else
        return high ? L::SwappedHi(p00) : L::SwappedLo(p00);
    };
    uint32_t* at = dst + i;
    const V d8 = L::LoadKept(at, keep);
    const V lo = Combine<L, Mode>(Modulated<L, Plain>(half(false), modulation), L::Lo(d8));
    const V hi = L::kPixels > 1 ? Combine<L, Mode>(Modulated<L, Plain>(half(true), modulation), L::Hi(d8)) : lo;
    L::StoreKept(at, keep, L::Or(L::Pack(lo, hi), opaque), d8);
  }
  if constexpr (L::kPixels == 4)
    if (i < count) {
      // Where the walk stands after i steps, wrapping as its sums do.
      const int64_t uAt = int64_t(uint64_t(u) + uint64_t(i) * uint64_t(du));
      const int64_t vAt = int64_t(uint64_t(v) + uint64_t(i) * uint64_t(dv));
      MappedRow<typename L::TNarrower, Mode, Linear, Plain>(dst + i, src, uAt, vAt, du, dv, count - i, st);
    }
}

// A filtered line (see TFilterLineLoop).
template <class L>
void FilterLine(uint64_t* line, const uint32_t* top, const uint32_t* bottom, int first, int last, int fy) {
  EachGroup<L>(first, last + 1, [&]<class G>(int k) {
    using V = typename G::V;
    const V t8 = G::Load(top + k), b8 = G::Load(bottom + k);
    const V black = G::Black(G::Or(t8, b8));
    const V alphaMark = G::Channels(0, 0, 0, 0x100), colourMark = G::Channels(0x100, 0, 0, 0);
    auto entries = [&](V t, V b, V blackPixels) {
      const V notClear = G::Greater16(G::Or(t, b), G::Zero());
      const V marks = G::Or(G::And(notClear, alphaMark), G::AndNot(blackPixels, colourMark));
      return G::Or(Between<G>(t, b, G::Splat16(fy)), marks);
    };
    uint64_t* out = line + (k - first);
    G::StoreEntries(out, entries(G::LoInOrder(t8), G::LoInOrder(b8), G::MaskLoInOrder(black)));
    if constexpr (G::kPixels > 1)
      G::StoreEntries(out + G::kPixels / 2, entries(G::HiInOrder(t8), G::HiInOrder(b8), G::MaskHiInOrder(black)));
  });
}

// The marks a filtered line's pixel needs, both, to show anything in the mode (see FilterLine).
template <TBlitMode Mode>
constexpr uint64_t kNeededMarks = Mode == BlitAdd ? 0x0100'0000'0000'0100u : 0x0100'0000'0000'0000u;

// The line entries of a half group's left and right columns, from table index i.
template <class L, bool Near>
inline void ColumnEntries(const uint64_t* line, const TFilterColumns& c, int i, typename L::V& l, typename L::V& r) {
  if constexpr (Near) {
    const typename L::V entries = L::LoadEntries(line + c.base[size_t(i)]);
    l = L::PickEntries(entries, c.leftLanes[size_t(i)].data());
    r = L::PickEntries(entries, c.rightLanes[size_t(i)].data());
  } else {
    l = L::GatherEntries(line, c.left.data() + i);
    r = L::GatherEntries(line, c.right.data() + i);
  }
}

// A group of target pixels from a filtered line, table index i on: each between its two columns,
// then modulated and blended as the mapped draw does.
template <class L, TBlitMode Mode, bool Plain, bool Near>
inline void FilteredGroup(uint32_t* at, const uint64_t* line, const TFilterColumns& c, int i,
                          typename L::V modulation) {
  using V = typename L::V;
  constexpr int kHalf = L::kPixels / 2;  // pixels in each half; one pixel has only Lo
  V l0, r0, l1 = L::Zero(), r1 = L::Zero();
  ColumnEntries<L, Near>(line, c, i, l0, r0);
  if constexpr (kHalf > 0) ColumnEntries<L, Near>(line, c, i + kHalf, l1, r1);
  // Groups that show nothing are common (the clear or black around glows and rings blown up):
  // they are left before any arithmetic.
  V shows;
  if constexpr (kSkippable<Mode>) {
    const V needed = L::Splat64(kNeededMarks<Mode>);
    shows = L::Equal32(L::PackInOrder(L::And(L::Or(l0, r0), needed), L::And(L::Or(l1, r1), needed)),
                       L::PackInOrder(needed, needed));
    if (L::None(shows)) return;
  }
  const V value = L::Splat16(255);
  auto between = [&](V l, V r, int j) {
    return L::SwapRedBlue16(Between<L>(L::And(l, value), L::And(r, value), L::LoadEntries(c.weight.data() + j)));
  };
  const V d8 = L::Load(at);
  const V lo = Combine<L, Mode>(Modulated<L, Plain>(between(l0, r0, i), modulation), L::LoInOrder(d8));
  V hi = L::Zero();
  if constexpr (kHalf > 0)
    hi = Combine<L, Mode>(Modulated<L, Plain>(between(l1, r1, i + kHalf), modulation), L::HiInOrder(d8));
  V result = L::Or(L::PackInOrder(lo, hi), L::Splat32(0xFF000000u));
  if constexpr (kSkippable<Mode>) result = L::Select(shows, result, d8);
  L::Store(at, result);
}

// A filtered row (see TFilteredRowLoop); `Near`: the eight-wide groups pick their entries from
// the near tables.
template <class L, TBlitMode Mode, bool Plain, bool Near>
void FilteredRow(uint32_t* dst, const uint64_t* line, const TFilterColumns& c, int begin, int end,
                 const TBlitState& st) {
  EachGroup<L>(begin, end, [&]<class G>(int i) {
    FilteredGroup<G, Mode, Plain, Near && G::kPixels == 8>(dst + i, line, c, i, G::Channels(st.b, st.g, st.r, st.a));
  });
}
