// The blend arithmetic, over any lane type L (blit_lanes.h): what a source pixel does to a target
// pixel in each mode, channel by channel in 16-bit lanes. Built into each instruction set's loops
// by blit_loops.cpp, which includes this file once for each.

// v / 255 rounded: (t + (t >> 8)) >> 8 with t = v + 128, taken as t * 257 >> 16.
template <class L>
inline typename L::V Div255(typename L::V v) {
  return L::MulHigh16(L::Add16(v, L::Splat16(128)), L::Splat16(257));
}

// v / 255 truncated, for v up to 65535: v * 0x8081 >> 23.
template <class L>
inline typename L::V Div255Truncated(typename L::V v) {
  return L::template ShiftRight16<7>(L::MulHigh16(v, L::Splat16(0x8081)));
}

// Source lanes times the modulation (the draw's colour and alpha, in the same channel order);
// `Plain`: every modulation is 255, which changes nothing.
template <class L, bool Plain>
inline typename L::V Modulated(typename L::V source, typename L::V modulation) {
  if constexpr (Plain) return source;
  return Div255<L>(L::Mul16(source, modulation));
}

// What a source pixel, modulated, makes of a target pixel (both B, G, R, A): blend src * a + dst
// * (1 - a), add dst + src * a (saturated when packed), modulate src * dst, copy src.
template <class L, TBlitMode Mode>
inline typename L::V Combine(typename L::V s, typename L::V d) {
  if constexpr (Mode == BlitCopy) return s;
  if constexpr (Mode == BlitModulate) return Div255<L>(L::Mul16(s, d));
  const typename L::V a = L::AlphaEverywhere16(s);
  if constexpr (Mode == BlitAdd) return L::Add16(d, Div255<L>(L::Mul16(s, a)));
  const typename L::V keep = L::Sub16(L::Splat16(255), a);
  return Div255<L>(L::Add16(L::Mul16(s, a), L::Mul16(d, keep)));
}

// Blending and adding can show nothing, and such pixels are left as they are.
template <TBlitMode Mode>
constexpr bool kSkippable = Mode == BlitBlend || Mode == BlitAdd;

// Source alphas below kClearBelow[a] show nothing at draw alpha a: a * alpha / 255 rounds to 0.
// A table, as rows are too short to pay for a division each.
constexpr std::array<int, 256> kClearBelow = [] {
  std::array<int, 256> below{};
  below[0] = 256;
  for (int a = 1; a < 256; a++) below[size_t(a)] = 127 / a + 1;
  return below;
}();

// All ones over each source pixel (packed) that shows nothing at draw alpha `a` in the mode:
// clear at that alpha, or, added, black (the glows and rings are drawn so, opaque black around
// their light).
template <class L, TBlitMode Mode>
inline typename L::V ShowsNothing(typename L::V pixels, typename L::V clearBelow) {
  typename L::V nothing = L::Greater32(clearBelow, L::Alpha(pixels));
  if constexpr (Mode == BlitAdd) nothing = L::Or(nothing, L::Black(pixels));
  return nothing;
}

// (a * (256 - f) + b * f + 128) >> 8: between a and b by the 8-bit fraction f. No sum passes 65535.
template <class L>
inline typename L::V Between(typename L::V a, typename L::V b, typename L::V f) {
  const typename L::V sum = L::Add16(L::Mul16(a, L::Sub16(L::Splat16(256), f)), L::Mul16(b, f));
  return L::template ShiftRight16<8>(L::Add16(sum, L::Splat16(128)));
}
