/*
 * Turns layered noise into ground textures and cuts patches from them. Ground passes the Field
 * value of each pixel through the palette of the set, then, if details are wanted, copies the
 * picture to a canvas and lets one detail painter scatter features over it. The noise and the
 * scattering start from one seed derived from the set number, so a set and size give the same
 * picture on each run. GroundPatch keeps one detailed backdrop per set in a map guarded by a mutex
 * and searches it for the window closest in brightness to the whole.
 */
#include "ground.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "canvas.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Palette;

namespace {

// Stops run broadly from dark to light, so low noise values read as hollows and high ones as
// raised ground. Any number without its own case gets sand, as it does in the detail switch of
// Ground.
Palette GroundPalette(int set) {
  switch (set) {
    case 1:  // worn asphalt
      return {{0.0, Hex(0x3e3f41)}, {0.35, Hex(0x56575a)}, {0.6, Hex(0x67686a)}, {0.85, Hex(0x76766f)}, {1, Hex(0x86847a)}};
    case 2:  // forest floor
      return {{0.0, Hex(0x2c2a14)}, {0.3, Hex(0x4a4220)}, {0.5, Hex(0x56522a)}, {0.7, Hex(0x4d5a28)}, {1, Hex(0x6a7434)}};
    case 3:  // snow
      return {{0.0, Hex(0xb6c2d6)}, {0.4, Hex(0xd0d9e7)}, {0.7, Hex(0xe0e7f1)}, {1, Hex(0xf2f6fa)}};
    default:  // sand
      return {{0.0, Hex(0xa8864e)}, {0.35, Hex(0xbf9c5e)}, {0.65, Hex(0xd1b072)}, {1, Hex(0xe2c68a)}};
  }
}

// Layered noise with features of fixed pixel sizes, so small patches and the
// big backdrop read as the same ground.
double Field(double x, double y, int size, uint32_t seed) {
  static const double kFeature[] = {160, 80, 40, 20, 10, 5, 2.5};
  // Little contrast at the large scales: patches of this ground in opaque
  // pictures must sit on the backdrop without standing out.
  static const double kWeight[] = {0.22, 0.28, 0.42, 0.45, 0.4, 0.32, 0.22};
  double sum = 0, norm = 0;
  for (int o = 0; o < 7; ++o) {
    // The cell count is rounded to a whole number so that the noise lattice fits the picture
    // exactly. At size 512 the 160 pixel feature gives 3.2, hence 3 cells; at size 48 it gives
    // 0.3, hence 0, and that layer is left out.
    int cells = static_cast<int>(std::lround(size / kFeature[o]));
    if (cells < 1) continue;
    double s = static_cast<double>(cells) / size;
    sum += kWeight[o] * art::ValueNoise(x * s, y * s, cells, seed + o * 31u);
    norm += kWeight[o];
  }
  // Dividing by the weights actually used keeps small pictures, which lose their coarse layers, in
  // the same value range as big ones. A size too small for any layer gets the middle value.
  return norm > 0 ? sum / norm : 0.5;
}

void CityDetails(cairo_t* cr, int size, uint32_t seed) {
  // The random sequence fixes the whole layout, so adding, removing or reordering a draw moves
  // everything placed after it. Values used inside Wrapped are drawn before the call: the callback
  // runs nine times, and fresh numbers in it would make the copies at opposite edges differ.
  art::Rng rng(seed);
  // Hairline cracks wandering across the asphalt.
  int cracks = size / 48;
  for (int i = 0; i < cracks; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), a = rng.Uniform(0, 2 * kPi);
    int steps = 6 + rng.Next() % 10;
    std::vector<std::pair<double, double>> pts{{x, y}};
    for (int s = 0; s < steps; ++s) {
      a += rng.Uniform(-0.7, 0.7);
      x += std::cos(a) * 4;
      y += std::sin(a) * 4;
      pts.push_back({x, y});
    }
    Wrapped(cr, size, [&] {
      cairo_move_to(cr, pts[0].first, pts[0].second);
      for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
      cairo_set_line_width(cr, 0.7);
      cairo_set_source_rgba(cr, 0.12, 0.12, 0.13, 0.55);
      cairo_stroke_preserve(cr);
      cairo_translate(cr, 0.5, 0.5);
      cairo_set_line_width(cr, 0.4);
      cairo_set_source_rgba(cr, 0.7, 0.7, 0.68, 0.18);
      cairo_stroke(cr);
    });
  }
  // Oil stains.
  int stains = size / 64;
  for (int i = 0; i < stains; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), r = rng.Uniform(5, 14);
    Wrapped(cr, size, [&] { art::Glow(cr, x, y, r, {0.1, 0.09, 0.1}, 0.4); });
  }
  // Grit: light and dark specks.
  int specks = size * size / 90;
  // Counts scale with the area, so the density stays the same at each size; 512 x 512 / 90 gives
  // 2912 specks.
  for (int i = 0; i < specks; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size);
    bool light = rng.Uniform() < 0.5;
    cairo_set_source_rgba(cr, light ? 0.75 : 0.15, light ? 0.74 : 0.15, light ? 0.7 : 0.16, 0.35);
    cairo_arc(cr, x, y, rng.Uniform(0.25, 0.6), 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void JungleDetails(cairo_t* cr, int size, uint32_t seed) {
  art::Rng rng(seed);
  // Damp hollows of dark leaf mould and sunlit patches of moss.
  int patches = size / 24;
  for (int i = 0; i < patches; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), r = rng.Uniform(6, 16);
    bool moss = rng.Uniform() < 0.5;
    Wrapped(cr, size, [&] { art::Glow(cr, x, y, r, moss ? Hex(0x5a7428) : Hex(0x1e1a0c), moss ? 0.3 : 0.35); });
  }
  // Fallen leaves and grass tufts.
  int leaves = size * size / 220;
  for (int i = 0; i < leaves; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), a = rng.Uniform(0, kPi);
    double l = rng.Uniform(1.8, 3.6);
    double t = rng.Uniform();
    // With t spread evenly over 0 to 1, about 40% of the leaves are brown, 35% green and 25% pale.
    // The factor drawn next varies the brightness; even at 1.1 the largest channel, 0x8a, stays
    // well below full.
    Rgb c = t < 0.4 ? Hex(0x6b5a2a) : t < 0.75 ? Hex(0x4f6a26) : Hex(0x7c8a3a);
    double dark = rng.Uniform(0.7, 1.1);
    Wrapped(cr, size, [&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a);
      Ellipse(cr, 0, 0, l, l * 0.45);
      art::SetRgb(cr, {c.r * dark, c.g * dark, c.b * dark}, 0.85);
      cairo_fill(cr);
      cairo_move_to(cr, -l, 0);
      cairo_line_to(cr, l, 0);
      cairo_set_line_width(cr, 0.25);
      cairo_set_source_rgba(cr, 0.15, 0.12, 0.05, 0.5);
      cairo_stroke(cr);
      cairo_restore(cr);
    });
  }
  int tufts = size * size / 900;
  for (int i = 0; i < tufts; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size);
    int blades = 5 + rng.Next() % 5;
    // All blades of a tuft are stored first so that its nine shifted copies are identical.
    std::vector<double> a(blades), l(blades);
    for (int b = 0; b < blades; ++b) {
      a[b] = rng.Uniform(0, 2 * kPi);
      l[b] = rng.Uniform(2, 4.5);
    }
    Wrapped(cr, size, [&] {
      for (int b = 0; b < blades; ++b) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a[b]) * l[b], y + std::sin(a[b]) * l[b]);
      }
      cairo_set_line_width(cr, 0.6);
      cairo_set_source_rgba(cr, 0.45, 0.58, 0.2, 0.8);
      cairo_stroke(cr);
    });
  }
}

void SnowDetails(cairo_t* cr, int size, uint32_t seed) {
  art::Rng rng(seed);
  // Soft blue hollows between drifts.
  int hollows = size / 40;
  for (int i = 0; i < hollows; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), r = rng.Uniform(8, 20);
    Wrapped(cr, size, [&] { art::Glow(cr, x, y, r, Hex(0x8da2c4), 0.15); });
  }
  // Sparkles.
  int sparkles = size * size / 160;
  for (int i = 0; i < sparkles; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size);
    cairo_set_source_rgba(cr, 1, 1, 1, rng.Uniform(0.4, 0.9));
    cairo_arc(cr, x, y, rng.Uniform(0.2, 0.45), 0, 2 * kPi);
    cairo_fill(cr);
  }
  // Dry grass stalks poking through.
  int stalks = size * size / 2500;
  for (int i = 0; i < stalks; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size);
    // The second stalk leans 0.4 to 1.2 radians away from the first, so the pair shows as a narrow
    // V and the two don't fall on one line.
    double a1 = rng.Uniform(0, 2 * kPi), a2 = a1 + rng.Uniform(0.4, 1.2);
    Wrapped(cr, size, [&] {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a1) * 3, y + std::sin(a1) * 3);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a2) * 2.5, y + std::sin(a2) * 2.5);
      cairo_set_line_width(cr, 0.4);
      cairo_set_source_rgba(cr, 0.45, 0.4, 0.3, 0.7);
      cairo_stroke(cr);
    });
  }
}

void SandDetails(cairo_t* cr, int size, uint32_t seed) {
  art::Rng rng(seed);
  // Pebbles with a lit top-left.
  int pebbles = size * size / 700;
  for (int i = 0; i < pebbles; ++i) {
    double x = rng.Uniform(0, size), y = rng.Uniform(0, size), r = rng.Uniform(0.5, 1.4);
    double tone = rng.Uniform(0.45, 0.75);
    Wrapped(cr, size, [&] {
      Ellipse(cr, x, y, r * 1.2, r);
      art::Dome(cr, {tone, tone * 0.85, tone * 0.65}, 0.4, 0.4);
      // Clears the path so that the next shifted copy starts without this pebble.
      cairo_new_path(cr);
    });
  }
}

}  // namespace

// Takes the colour at the middle of the palette, without drawing or averaging any pixels. For set
// 2 that is exactly the stop 0x56522a.
art::Rgb GroundTone(int set) { return GroundPalette(set).At(0.5); }

Image Ground(int set, int size, bool details) {
  Palette pal = GroundPalette(set);
  // Spaced by 17 per set, for example 1017 for set 1 and 1068 for set 4. The offsets added further
  // down (5, 9, and 31 per layer in Field) give each noise its own pattern.
  uint32_t seed = 1000u + set * 17u;
  Image base = art::Paint(size, size, pal, [&](int x, int y) {
    double v = Field(x, y, size, seed);
    if (set == 4) {
      // Wind ripples: a wave that wraps (whole number of waves across), bent by noise.
      double warp = Field(x, y, size, seed + 5) * 9;
      int waves = std::max(1, static_cast<int>(std::lround(size / 9.0)));
      double w = std::sin(2 * kPi * (waves * (x + 0.35 * y) / size) + warp);
      int wy = std::max(1, static_cast<int>(std::lround(size / 24.0)));
      (void)wy;
      // The ripple moves v by at most 0.05, which the stretch at the end turns into 0.08 of the
      // palette.
      v += 0.05 * w;
    }
    if (set == 2) {
      // Patchy moss against bare earth.
      double m = art::Fbm(x, y, size, std::max(1, size / 64), 3, 0.5, seed + 9);
      // Above the threshold the moss term comes to half of m - 0.55. With v = 0.5, m = 0.75 gives
      // 0.4 + 0.1 + 0.05 = 0.55, while m at or below 0.55 gives 0.45. It starts from zero at the
      // threshold, so patches have no hard edge.
      v = v * 0.8 + (m > 0.55 ? 0.25 : 0.0) * (m - 0.55) * 8 * 0.25 + 0.05;
    }
    // Summed layers crowd around 0.5, so the spread is widened by 1.6: 0.3 becomes 0.18 and 0.7
    // becomes 0.82. Inputs below 0.1875 or above 0.8125 leave the 0 to 1 range.
    return (v - 0.5) * 1.6 + 0.5;
  });
  if (!details) return base;
  art::Canvas c(size, size);
  cairo_t* cr = c.cr();
  art::SetSourceImage(cr, base, 1);
  cairo_paint(cr);
  switch (set) {
    case 1: CityDetails(cr, size, seed); break;
    case 2: JungleDetails(cr, size, seed); break;
    case 3: SnowDetails(cr, size, seed); break;
    default: SandDetails(cr, size, seed); break;
  }
  return c.Finish();
}

Image GroundPatch(int set, int w, int h) {
  static std::mutex mutex;
  static std::map<int, Image> backdrops;
  const Image* back;
  {
    // The lock is held while a missing backdrop is drawn, so a second thread waits for it and
    // doesn't draw it again. The pointer stays valid after unlocking because map nodes don't move
    // on insertion and nothing is erased.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = backdrops.find(set);
    if (it == backdrops.end()) it = backdrops.emplace(set, Ground(set, kBackdrop, true)).first;
    back = &it->second;
  }
  // There is no room to search when the patch spans the backdrop in either direction, so the
  // corner is used.
  if (w >= back->w || h >= back->h) return art::Crop(*back, 0, 0, w, h);
  // Take the window whose brightness, overall and along its border, is
  // closest to the backdrop's average, so it does not read as a lighter or
  // darker box wherever the map puts it.
  const int n = back->w;
  // Summed-area table with an extra zero row and column: each entry holds the brightness total of
  // all pixels above and to the left. Any rectangle's mean then takes four lookups, whatever its
  // size. It uses n for both directions, which holds because the backdrop is square.
  std::vector<double> sum((n + 1) * (n + 1), 0.0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const uint8_t* p = back->At(x, y);
      double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      sum[(y + 1) * (n + 1) + x + 1] = l + sum[y * (n + 1) + x + 1] + sum[(y + 1) * (n + 1) + x] - sum[y * (n + 1) + x];
    }
  auto mean = [&](int x, int y, int ww, int hh) {
    return (sum[(y + hh) * (n + 1) + x + ww] - sum[y * (n + 1) + x + ww] - sum[(y + hh) * (n + 1) + x] +
            sum[y * (n + 1) + x]) /
           (ww * hh);
  };
  double all = mean(0, 0, n, n);
  int bx = 0, by = 0;
  double best = 1e9;
  // Steps of 8 pixels keep the search short: a 48 x 48 patch tries 59 x 59 = 3481 windows.
  for (int y = 0; y + h <= n; y += 8)
    for (int x = 0; x + w <= n; x += 8) {
      double inner = std::fabs(mean(x, y, w, h) - all);
      // Four border strips, 6 pixels thick, each count half as much as the whole window. Both w
      // and h must be at least 6, or the bottom and right strips would start outside the window.
      double edge = std::fabs(mean(x, y, w, 6) - all) + std::fabs(mean(x, y + h - 6, w, 6) - all) +
                    std::fabs(mean(x, y, 6, h) - all) + std::fabs(mean(x + w - 6, y, 6, h) - all);
      double score = inner + edge * 0.5;
      // A strict comparison keeps the first of equal windows. Scores can't pass 765, so the first
      // window tried always replaces the starting value.
      if (score < best) {
        best = score;
        bx = x;
        by = y;
      }
    }
  return art::Crop(*back, bx, by, w, h);
}

}  // namespace battle
