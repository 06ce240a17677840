// Row loops over any lane type L (blit_lanes.h): a row of source pixels blended into a target
// row, a row of source pixels modulated, a target row filled. Built into each instruction set's
// loops by blit_loops.cpp, which includes this file once for each (after blit_blend.inl).

// What every group of a row shares; the last few pixels of a four-wide row, taken one at a
// time, share the row's (their registers are alike).
template <class L>
struct TRowConstants {
  typename L::TRegisters::V modulation;  // the draw's colour and alpha, in the target's order B, G, R, A
  typename L::TRegisters::V clearBelow;  // see kClearBelow
  bool solidAlpha;                       // drawn at full alpha
  explicit TRowConstants(const TBlitState& st)
      : modulation(L::Channels(st.b, st.g, st.r, st.a)),
        clearBelow(L::Splat32(uint32_t(kClearBelow[st.a]))),
        solidAlpha(st.a == 255) {}
};

// Target pixels from their source pixels (packed R, G, B, A), of which only the first `n` are
// drawn: fewer than a group only at the end of an eight-wide row, under a mask.
template <class L, TBlitMode Mode, bool Plain>
inline void BlendGroup(uint32_t* at, typename L::V source, int n, const TRowConstants<typename L::TRegisters>& k) {
  using V = typename L::V;
  const V opaque = L::Splat32(0xFF000000u);
  // The source's halves in the target's order B, G, R, A; one pixel has only Lo.
  auto half = [&](bool high) { return high ? L::SwappedHi(source) : L::SwappedLo(source); };
  if constexpr (kSkippable<Mode>) {
    // Nothing to add or blend where every source pixel shows nothing.
    if (L::All(ShowsNothing<L, Mode>(source, k.clearBelow))) return;
    // At full draw alpha, pixels that are each clear or opaque need no blending: an opaque one
    // replaces the target, a clear one keeps it (backdrops, cells, masked sprites).
    if constexpr (Mode == BlitBlend)
      if (k.solidAlpha) {
        const V alpha = L::Alpha(source);
        const V solid = L::Equal32(alpha, L::Splat32(255));
        if (L::All(L::Or(solid, L::Equal32(alpha, L::Zero())))) {
          V shown;
          if constexpr (Plain) {
            shown = L::SwapRedBlue(source);
          } else {
            const V lo = Modulated<L, false>(half(false), k.modulation);
            shown = L::Pack(lo, L::kPixels > 1 ? Modulated<L, false>(half(true), k.modulation) : lo);
          }
          shown = L::Or(shown, opaque);
          if (!L::All(solid)) shown = L::Select(solid, shown, L::LoadFirst(at, n));
          L::StoreFirst(at, n, shown);
          return;
        }
      }
  }
  if constexpr (Mode == BlitCopy && Plain) {
    L::StoreFirst(at, n, L::Or(L::SwapRedBlue(source), opaque));
    return;
  }
  const V d8 = L::LoadFirst(at, n);
  const V lo = Combine<L, Mode>(Modulated<L, Plain>(half(false), k.modulation), L::Lo(d8));
  const V hi = L::kPixels > 1 ? Combine<L, Mode>(Modulated<L, Plain>(half(true), k.modulation), L::Hi(d8)) : lo;
  L::StoreFirst(at, n, L::Or(L::Pack(lo, hi), opaque));
}

// One row: `columns` holds the source column of each target pixel, running 0, 1, 2... when
// `straight`, so the source is read straight along. Eight wide, the row's last few pixels are one
// group under a mask; four wide, one at a time.
template <class L, TBlitMode Mode, bool Plain>
void BlendRow(uint32_t* dst, const uint32_t* src, const int* columns, bool straight, int count, const TBlitState& st) {
  const TRowConstants<typename L::TRegisters> k(st);
  int i = 0;
  for (; i + L::kPixels <= count; i += L::kPixels)
    BlendGroup<L, Mode, Plain>(dst + i, straight ? L::Load(src + columns[i]) : L::Gather(src, columns + i), L::kPixels,
                               k);
  if (i == count) return;
  if constexpr (L::kPixels == 8)
    BlendGroup<L, Mode, Plain>(dst + i, L::GatherFirst(src, columns + i, count - i), count - i, k);
  else
    for (; i < count; i++) BlendGroup<TLanes1, Mode, Plain>(dst + i, TLanes1::Gather(src, columns + i), 1, k);
}

// Whole groups of L from `from` to `to`, then of each narrower lane type down to one pixel:
// group.template operator()<L>(i) for each group starting at i.
template <class L, class Group>
inline void EachGroup(int from, int to, Group&& group) {
  int i = from;
  for (; i + L::kPixels <= to; i += L::kPixels) group.template operator()<L>(i);
  if constexpr (L::kPixels > 1) EachGroup<typename L::TNarrower>(i, to, group);
}

// A row of source pixels at the columns, modulated by the state's colour and alpha (R, G, B, A
// as the source holds them): drawn plain, they show what the source drawn modulated would.
template <class L>
void TintRow(uint32_t* out, const uint32_t* src, const int* columns, int count, const TBlitState& s) {
  EachGroup<L>(0, count, [&]<class G>(int i) {
    const typename G::V modulation = G::Channels(s.r, s.g, s.b, s.a), p = G::Gather(src, columns + i);
    const typename G::V lo = Div255<G>(G::Mul16(G::Lo(p), modulation));
    G::Store(out + i, G::Pack(lo, G::kPixels > 1 ? Div255<G>(G::Mul16(G::Hi(p), modulation)) : lo));
  });
}

// A fill of `count` target pixels, as SDL's software renderer fills: `colour` holds the colour
// bytes in the target's order, times alpha over 255 (truncated) where the mode takes it so;
// `keep` is 255 - alpha. Blend keeps keep / 255 of each target byte, truncated, and adds the
// colour; add saturates; modulate multiplies by the colour over 255, truncated.
template <class L, TBlitMode Mode>
void FillRow(uint32_t* row, int count, uint32_t colour, uint32_t keep) {
  EachGroup<L>(0, count, [&]<class G>(int i) {
    using V = typename G::V;
    const V fill = G::Splat32(colour), d = G::Load(row + i);
    V out;
    if constexpr (Mode == BlitAdd) {
      out = G::AddSaturated8(d, fill);
    } else {
      const V factor = Mode == BlitBlend ? G::Splat16(int(keep)) : G::Lo(fill);
      const V lo = Div255Truncated<G>(G::Mul16(G::Lo(d), factor));
      out = G::Pack(lo, G::kPixels > 1 ? Div255Truncated<G>(G::Mul16(G::Hi(d), factor)) : lo);
      if constexpr (Mode == BlitBlend) out = G::Add8(out, fill);
    }
    G::Store(row + i, out);
  });
}
