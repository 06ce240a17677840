// Layered value noise that wraps around a period (so textures built from it
// tile without seams), and colour palettes to turn it into ground, metal,
// snow or sand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "image.h"

namespace art {

// Smooth value noise in 0..1 on a lattice that repeats every `period` units.
double ValueNoise(double x, double y, int period, uint32_t seed);

// Sum of `octaves` layers of value noise, each twice as fine and `gain` as
// strong as the one before, normalised to 0..1. The coarsest layer has
// `cells` lattice cells across `size` pixels; a texture of width `size`
// wraps seamlessly when its pixel coordinates are fed in.
double Fbm(double x, double y, int size, int cells, int octaves, double gain, uint32_t seed);

// A deterministic hash of integer inputs, in 0..1.
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

// A small deterministic random source for placing details.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t Next();
  double Uniform(double lo = 0, double hi = 1);

 private:
  uint32_t s_;
};

// Colour ramp over 0..1 given as (position, colour) stops in increasing order.
class Palette {
 public:
  Palette(std::initializer_list<std::pair<double, Rgb>> stops) : stops_(stops) {}
  Rgb At(double t) const;

 private:
  std::vector<std::pair<double, Rgb>> stops_;
};

// A w x h opaque texture: f(x, y) in 0..1 through the palette.
template <typename F>
Image Paint(int w, int h, const Palette& pal, F f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = pal.At(f(x, y));
      uint8_t* p = img.At(x, y);
      auto ch = [](double v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5); };
      p[0] = ch(c.r);
      p[1] = ch(c.g);
      p[2] = ch(c.b);
      p[3] = 255;
    }
  return img;
}

}  // namespace art
