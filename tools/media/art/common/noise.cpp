/*
 * Produces repeatable pseudo-random values from integer hashing and turns them into smooth noise
 * and colours. Fbm sums layers of ValueNoise, which blends hashed values at the four surrounding
 * lattice corners. Nothing here keeps global state, so equal inputs give equal results; only Rng
 * carries state from call to call.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

double Lattice(int x, int y, uint32_t seed) {
  return Mix32(static_cast<uint32_t>(x) * 0x8da6b343u ^ Mix32(static_cast<uint32_t>(y) * 0xd8163841u ^ seed)) /
         4294967295.0;
}

// The curve is flat at 0 and 1, so neighbouring cells join without visible creases.
double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int Wrap(int v, int period) {
  if (period <= 0) return v;
  // The remainder of a negative number is negative in C++: -1 with period 8 gives -1, moved up to
  // 7.
  int m = v % period;
  return m < 0 ? m + period : m;
}

}  // namespace

double Hash01(uint32_t a, uint32_t b, uint32_t c) {
  return Mix32(a * 0x9e3779b1u ^ Mix32(b * 0x85ebca77u ^ Mix32(c + 0x165667b1u))) / 4294967295.0;
}

double ValueNoise(double x, double y, int period, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = Smooth(x - fx), ty = Smooth(y - fy);
  // Wrapping the right-hand corner too closes the seam: with period 8, x = 7.5 blends columns 7
  // and 0.
  int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
  int y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
  double a = Lattice(x0, y0, seed), b = Lattice(x1, y0, seed);
  double c = Lattice(x0, y1, seed), d = Lattice(x1, y1, seed);
  double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Fbm(double x, double y, int size, int cells, int octaves, double gain, uint32_t seed) {
  double sum = 0, norm = 0, amp = 1;
  int period = std::max(1, cells);
  for (int o = 0; o < octaves; ++o) {
    // Scale and period double together, so each layer still wraps at size. With size 256 and cells
    // 4, x = 256 lands on 4, then 8, both wrapping to 0.
    double scale = static_cast<double>(period) / size;
    sum += amp * ValueNoise(x * scale, y * scale, period, seed + o * 1013u);
    norm += amp;
    amp *= gain;
    period *= 2;
  }
  // Dividing by the summed strengths keeps the range: three octaves at gain 0.5 divide by 1.75.
  return norm > 0 ? sum / norm : 0;
}

uint32_t Rng::Next() {
  s_ = s_ * 1664525u + 1013904223u;
  return Mix32(s_);
}

// Dividing by 2^32 keeps the fraction below 1, unlike Hash01, which can reach 1.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

Rgb Palette::At(double t) const {
  if (stops_.empty()) return {};
  if (t <= stops_.front().first) return stops_.front().second;
  for (size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].first) {
      double span = stops_[i].first - stops_[i - 1].first;
      // Position within the two stops: t = 0.3 between 0.2 and 0.6 gives 0.25.
      double k = span > 0 ? (t - stops_[i - 1].first) / span : 1;
      return Mix(stops_[i - 1].second, stops_[i].second, k);
    }
  }
  return stops_.back().second;
}

}  // namespace art
