/*
 * Paints the dusk moor in two stages. MoorScene first computes the pixels of an opaque base image
 * from layered noise, stacking sky, far hills, near ridge and ground from back to front, then puts
 * that image on a cairo canvas and draws fires, stars, stones, smoke, tanks and obstacles over it.
 * Later passes cover earlier ones, so moving a call changes what hides what. The passes share
 * kHorizon and kSunU as fractions of the picture. The seed moves noise, stars, stones and smoke,
 * while tanks and obstacles keep fixed places.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas.h"
#include "kit.h"
#include "noise.h"
#include "shade.h"

namespace front {

namespace {

constexpr double kHorizon = 0.55;  // of the height
constexpr double kSunU = 0.70;     // of the width

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Sums four octaves of noise along one line, each at half the strength and 2.1 times the frequency
// of the last. The weights 1, 0.5, 0.25 and 0.125 add up to 1.875, so the division keeps the
// result in the range of the noise itself.
double Ridge(double u, double scale, unsigned seed) {
  double v = 0, amp = 1, f = scale;
  for (int o = 0; o < 4; ++o) {
    v += amp * art::ValueNoise(u * f, 0.5, 0, seed + o * 31u);
    amp *= 0.5;
    f *= 2.1;
  }
  return v / 1.875;
}

Rgb SkyAt(double u, double v, unsigned seed) {
  double t = v / kHorizon;
  Rgb top{0.07, 0.085, 0.11}, mid{0.24, 0.21, 0.22}, low{0.78, 0.44, 0.20};
  // Both branches give mid at t = 0.55, so no seam shows. The exponent holds the warm colour back
  // until close to the horizon: t = 0.75 is 0.44 of the way through the lower band but mixes in
  // only about 0.27 of low.
  Rgb c = t < 0.55 ? Mix(top, mid, t / 0.55) : Mix(mid, low, std::pow((t - 0.55) / 0.45, 1.6));
  // The low sun: a warm glow around it.
  double du = (u - kSunU) * 1.6, dv = (v - kHorizon * 0.93) * 2.2;
  // Falls off as a Gaussian from 1 at the sun's centre to about 0.40 at 0.2 of the width to the
  // side. The cloud colour below reuses it.
  double sun = std::exp(-(du * du + dv * dv) * 9);
  c = Mix(c, {1.0, 0.78, 0.42}, sun * 0.8);
  // Smoke-streaked clouds, lit from below near the sun.
  double n = 0, amp = 0.5, fx = 3.0, fy = 14.0;
  // The vertical frequency starts at 14 against 3 across, which stretches the noise sideways into
  // streaks.
  for (int o = 0; o < 5; ++o) {
    n += amp * art::ValueNoise(u * fx, v * fy, 0, seed + 100 + o * 17u);
    amp *= 0.5;
    fx *= 2.05;
    fy *= 2.05;
  }
  // Noise below 0.42 leaves clear sky and about 0.80 gives full cloud. The second factor thins the
  // cover from 1 at the top to 0.415 at the horizon.
  double cloud = Clamp01((n - 0.42) * 2.6) * (0.35 + 0.65 * Clamp01(1 - t * 0.9));
  Rgb cloudCol = Mix({0.13, 0.12, 0.13}, {0.62, 0.34, 0.20}, Clamp01(t * 1.1 - 0.2 + sun * 0.6));
  return Mix(c, cloudCol, cloud * 0.85);
}

Rgb GroundAt(double u, double v, unsigned seed) {
  // Dividing by this depth makes ground features shrink towards the horizon. The floor of 0.004
  // keeps the divisions finite where v reaches the horizon or lies just above it.
  double d = std::max(0.004, v - kHorizon);       // 0 at the horizon
  double gu = (u - kSunU) / d * 0.08, gv = 0.3 / d;  // perspective ground coordinates
  double n = 0, amp = 0.5, f = 1.0;
  for (int o = 0; o < 4; ++o) {
    n += amp * art::ValueNoise(gu * f * 3, gv * f * 1.2, 0, seed + 300 + o * 13u);
    amp *= 0.5;
    f *= 2;
  }
  art::Palette moor({{0.0, {0.10, 0.10, 0.07}},
                     {0.35, {0.20, 0.19, 0.11}},
                     {0.55, {0.29, 0.27, 0.15}},
                     {0.75, {0.36, 0.30, 0.19}},
                     {1.0, {0.45, 0.38, 0.26}}});
  Rgb c = moor.At(Clamp01((n - 0.25) * 1.6));
  // Gravel: pebbles that grow towards the viewer (squashed by the low view),
  // over a fine grain.
  double cell = std::max(1.0, 60 * d) / 4;
  double px = u * 1024 / cell, py = v * 768 / cell * 1.8;
  double g = art::ValueNoise(px, py, 0, seed + 77) * 0.65 + art::ValueNoise(px * 2.3, py * 2.3, 0, seed + 78) * 0.35;
  if (g > 0.62) c = Mix(c, {0.50, 0.45, 0.38}, std::min(1.0, (g - 0.62) * 4) * 0.6);
  if (g < 0.3) c = Darken(c, (0.3 - g) * 1.2);
  c = Darken(c, (art::Hash01(static_cast<uint32_t>(u * 4096), static_cast<uint32_t>(v * 4096), seed) - 0.5) * 0.12);
  // Track ruts running to a point on the horizon.
  double along = (u - 0.6) / d;
  // A constant value of along is a straight line through u = 0.6 at the horizon. The rut at 0.42
  // crosses u = 0.642 at d = 0.1 and u = 0.768 at d = 0.4, and its width grows with d in the same
  // way.
  for (double rut : {-0.55, -0.33, 0.42, 0.64}) {
    double dist = std::fabs(along - rut);
    if (dist < 0.05) c = Mix(c, {0.07, 0.06, 0.05}, 0.55 * (1 - dist / 0.05));
  }
  // Warm light raking across the moor from the sun, haze at the horizon.
  double rake = std::exp(-std::pow((u - kSunU) * 2.2, 2)) * Clamp01(1 - d * 3);
  // The raking light is gone by d = 1/3 and the haze by d = 1/12, so the haze lies as a thin band
  // over ground that is already lit.
  c = Mix(c, {0.70, 0.42, 0.22}, rake * 0.25);
  c = Mix(c, {0.46, 0.31, 0.22}, Clamp01(1 - d * 12) * 0.7);
  // Darker towards the bottom corners.
  double vig = std::pow(std::fabs(u - 0.5) * 2, 2) * 0.35 + d * 0.5;
  return Darken(c, Clamp01(vig));
}

// Stones and grass tufts strewn over the moor, larger towards the viewer.
void Strew(cairo_t* cr, int w, int h, unsigned seed) {
  // Draws are consumed in sequence, so adding or removing one reshuffles the stones and tufts that
  // follow.
  art::Rng rng(seed);
  double hy = kHorizon * h;
  for (int i = 0; i < 260; ++i) {
    // With an even draw, half the values fall below about 0.31. The same t sets both position and
    // size, which keeps small items near the horizon.
    double t = std::pow(rng.Uniform(), 1.7);  // more of them far away
    double y = hy + 6 + t * (h - hy);
    double x = rng.Uniform(0, w);
    double size = (0.8 + 9 * t) * w / 1024.0;
    if (rng.Uniform() < 0.55) {
      // The ellipse is built under a squashed transform that is undone before painting. Cairo
      // keeps the path across the restore, so the rim stroke further down gets an even line width.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, size, size * 0.55);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      Rgb stone = Mix({0.16, 0.15, 0.13}, {0.34, 0.31, 0.27}, rng.Uniform());
      art::SetRgb(cr, Darken(stone, 0.2 + 0.3 * (1 - t)));
      cairo_fill(cr);
      // The low sun catches the stone's top edge.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, size, size * 0.55);
      cairo_arc(cr, 0, 0, 0.85, M_PI * 1.15, M_PI * 1.85);
      cairo_restore(cr);
      art::SetRgb(cr, {0.80, 0.52, 0.32}, 0.12 + 0.18 * t);
      cairo_set_line_width(cr, std::max(0.3, size * 0.12));
      cairo_stroke(cr);
    } else {
      // Seven blades fan out up to 0.7 radians either side of straight up, and the extra 0.3 at
      // the tip bends them to the right. They share one stroke, so crossing blades do not add up
      // to a darker tone.
      for (int k = 0; k < 7; ++k) {
        double a = -M_PI / 2 + rng.Uniform(-0.7, 0.7), len = size * rng.Uniform(0.8, 1.8);
        double bx = x + rng.Uniform(-0.5, 0.5) * size;
        cairo_move_to(cr, bx, y);
        cairo_curve_to(cr, bx + std::cos(a) * len * 0.4, y + std::sin(a) * len * 0.5, bx + std::cos(a) * len * 0.8,
                       y + std::sin(a) * len * 0.8, bx + std::cos(a + 0.3) * len, y + std::sin(a + 0.3) * len);
      }
      art::SetRgb(cr, Mix({0.16, 0.16, 0.08}, {0.30, 0.28, 0.14}, t), 0.7);
      cairo_set_line_width(cr, std::max(0.3, size * 0.07));
      cairo_stroke(cr);
    }
  }
}

// Draws a side view whose barrel points to +x. A facing of -1 mirrors it through the x scale, and
// the rim light flips along with the body.
void SideTank(cairo_t* cr, double x, double y, double s, double facing) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s * facing, s);
  cairo_new_path(cr);
  // Tracks.
  RoundRect(cr, -30, -8, 60, 12, 6);
  // Hull.
  cairo_move_to(cr, -33, -8);
  cairo_line_to(cr, -26, -17);
  cairo_line_to(cr, 28, -17);
  cairo_line_to(cr, 35, -8);
  cairo_close_path(cr);
  // Turret and barrel.
  cairo_move_to(cr, -14, -17);
  cairo_line_to(cr, -10, -27);
  cairo_line_to(cr, 10, -27);
  cairo_line_to(cr, 15, -17);
  cairo_close_path(cr);
  // The barrel overlaps the turret inside one path. Both wind the same way, so cairo's default
  // fill rule leaves no hole where they cross.
  cairo_rectangle(cr, 12, -24.5, 34, 3.2);
  cairo_rectangle(cr, 44, -25.4, 5, 5);
  cairo_rectangle(cr, -4, -31, 6, 4);
  art::SetRgb(cr, {0.045, 0.045, 0.05});
  cairo_fill(cr);
  // Rim light from the sun behind, along the top edges.
  cairo_move_to(cr, -10, -27);
  cairo_line_to(cr, 10, -27);
  cairo_move_to(cr, 12, -24.5);
  cairo_line_to(cr, 46, -24.5);
  cairo_move_to(cr, 15, -17);
  cairo_line_to(cr, 28, -17);
  art::SetRgb(cr, {0.95, 0.55, 0.25}, 0.55);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Road wheels.
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, -24 + i * 9.6, -2, 3.2, 0, 2 * M_PI);
    art::SetRgb(cr, {0.12, 0.11, 0.1});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Hedgehog(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Each row holds a beam's two ends as x, y, x, y, with negative y pointing up.
  const double beams[3][4] = {{-11, 1, 9, -19}, {11, 1, -8, -19}, {-1, 3, 2, -21}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const auto& b : beams) {
    cairo_move_to(cr, b[0], b[1]);
    cairo_line_to(cr, b[2], b[3]);
    art::SetRgb(cr, {0.05, 0.045, 0.045});
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    // Sunlight along the beam's upper edge.
    double dx = b[2] - b[0], dy = b[3] - b[1], len = std::hypot(dx, dy);
    double nx = dy / len * 1.2, ny = -dx / len * 1.2;
    // Turns the offset upwards whichever way the beam was listed. The second beam first gives ny
    // of about 0.83 and is flipped; the first gives -0.85 and is kept. At 1.2 units the light
    // stays inside the beam's half width of 1.7.
    if (ny > 0) nx = -nx, ny = -ny;
    cairo_move_to(cr, b[0] + nx, b[1] + ny);
    cairo_line_to(cr, b[2] + nx, b[3] + ny);
    art::SetRgb(cr, {0.85, 0.5, 0.28}, 0.45);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  // Its shadow stretches towards the viewer, away from the low sun.
  cairo_move_to(cr, -12, 2);
  cairo_line_to(cr, 14, 2);
  cairo_line_to(cr, 24, 10);
  cairo_line_to(cr, -22, 10);
  cairo_close_path(cr);
  art::SetRgb(cr, {0, 0, 0}, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A column of smoke from a fire on the horizon: billows that swell and thin
// out as they rise, bent over by the wind.
void Smoke(cairo_t* cr, double x, double y, double height, double width, unsigned seed) {
  art::Rng rng(seed);
  // Puffs run from the base at t = 0 to the top at t = 1. Squaring t keeps the foot nearly upright
  // and bends the top 1.6 widths to the right, while the mean radius grows from 0.10 to 0.65 of
  // the width and the opacity drops from 0.16 to 0.04.
  for (int i = 0; i < 60; ++i) {
    double t = i / 59.0;
    double drift = t * t * width * 1.6;
    double px = x + drift + rng.Uniform(-0.15, 0.15) * width * (0.3 + t);
    double py = y - t * height + rng.Uniform(-0.03, 0.03) * height;
    double r = width * (0.10 + t * 0.55) * rng.Uniform(0.75, 1.25);
    double a = 0.16 * (1 - t * 0.75);
    Rgb tone = Mix({0.10, 0.09, 0.09}, {0.22, 0.19, 0.18}, rng.Uniform());
    cairo_pattern_t* p = cairo_pattern_create_radial(px, py, 0, px, py, r);
    // The colour fades to zero opacity at the radius, so overlapping puffs show no circular edges.
    cairo_pattern_add_color_stop_rgba(p, 0, tone.r, tone.g, tone.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, tone.r, tone.g, tone.b, a * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, tone.r, tone.g, tone.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

}  // namespace

art::Image MoorScene(int w, int h, unsigned seed) {
  Image base(w, h);
  std::vector<double> far(w), nearRidge(w);
  for (int x = 0; x < w; ++x) {
    double u = static_cast<double>(x) / w;
    // With noise between 0 and 1, the far crest lies between 0.44 and 0.53 of the height and the
    // near one between 0.505 and 0.555.
    far[x] = kHorizon - 0.02 - 0.09 * Ridge(u, 4, seed + 1);
    nearRidge[x] = kHorizon + 0.005 - 0.05 * Ridge(u + 3.7, 7, seed + 2);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double u = static_cast<double>(x) / w, v = static_cast<double>(y) / h;
      // Sky, far hills, the near ridge and the moor in front, each edge
      // blended by how much of the pixel it covers.
      auto cover = [&](double edge) { return std::clamp(y + 1.0 - edge * h, 0.0, 1.0); };
      Rgb c = SkyAt(u, v, seed);
      // cover gives the share of a pixel row below the edge. For an edge at 100.25, row 99 gets 0,
      // row 100 gets 0.75 and row 101 gets 1.
      double far_cover = cover(far[x]);
      if (far_cover > 0) c = Mix(c, Mix({0.30, 0.21, 0.20}, {0.42, 0.28, 0.22}, std::max(0.0, v - far[x]) / 0.1), far_cover);
      // The ground starts at kHorizon + 0.008, so capping the ridge at kHorizon leaves a dark
      // strip at least 0.008 of the height tall.
      double ridge_cover = cover(std::min(nearRidge[x], kHorizon));
      if (ridge_cover > 0) c = Mix(c, {0.12, 0.10, 0.095}, ridge_cover);
      double ground_cover = cover(kHorizon + 0.008);
      if (ground_cover > 0) c = Mix(c, GroundAt(u, v, seed), ground_cover);
      uint8_t* p = base.At(x, y);
      // Clamping comes first because converting an out-of-range double to a byte is undefined.
      p[0] = static_cast<uint8_t>(Clamp01(c.r) * 255);
      p[1] = static_cast<uint8_t>(Clamp01(c.g) * 255);
      p[2] = static_cast<uint8_t>(Clamp01(c.b) * 255);
      p[3] = 255;
    }

  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  art::SetSourceImage(cr, base, 1);
  cairo_paint(cr);
  double s = w / 1024.0;
  double hy = kHorizon * h;
  // Fires burning on the far side of the moor, their smoke drifting right.
  for (auto [fu, fr] : {std::pair{0.83, 1.0}, std::pair{0.48, 0.7}, std::pair{0.30, 0.45}}) {
    // Each fire is a wide orange halo with a small bright core on top. The x fractions 0.83, 0.48
    // and 0.30 recur in the Smoke calls below and must change together with them.
    art::Glow(cr, w * fu, hy - 1 * s, 60 * s * fr, {1.0, 0.5, 0.15}, 0.35);
    art::Glow(cr, w * fu, hy - 1 * s, 14 * s * fr, {1.0, 0.85, 0.45}, 0.8);
  }
  // The first stars above the smoke.
  {
    art::Rng rng(seed + 9);
    for (int i = 0; i < 70; ++i) {
      double x = rng.Uniform(0, w), y = rng.Uniform(0, h * 0.22), r = rng.Uniform(0.4, 1.1) * s;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      art::SetRgb(cr, {1, 0.95, 0.85}, rng.Uniform(0.2, 0.7));
      cairo_fill(cr);
    }
  }
  Strew(cr, w, h, seed + 11);
  // The smoke comes after the stars and glows so that it dims them, and before the tanks so that
  // their silhouettes stay dark.
  Smoke(cr, w * 0.83, hy - 6 * s, h * 0.42, 130 * s, seed + 7);
  Smoke(cr, w * 0.48, hy - 2 * s, h * 0.30, 90 * s, seed + 8);
  Smoke(cr, w * 0.30, hy - 1 * s, h * 0.22, 60 * s, seed + 6);
  SideTank(cr, w * 0.64, hy + 4 * s, 1.5 * s, 1);
  SideTank(cr, w * 0.92, hy + 2 * s, 0.8 * s, -1);
  SideTank(cr, w * 0.53, hy + 1 * s, 0.55 * s, 1);
  // The scale rises with y, from 1.1 at 0.68 of the height to 2.8 at 0.86, which makes the lower
  // obstacles look nearer.
  Hedgehog(cr, w * 0.42, h * 0.80, 2.2 * s);
  Hedgehog(cr, w * 0.57, h * 0.74, 1.6 * s);
  Hedgehog(cr, w * 0.88, h * 0.86, 2.8 * s);
  Hedgehog(cr, w * 0.75, h * 0.68, 1.1 * s);
  // A soft vignette frames the picture.
  cairo_pattern_t* vig = cairo_pattern_create_radial(w * 0.6, h * 0.5, h * 0.3, w * 0.6, h * 0.5, w * 0.75);
  cairo_pattern_add_color_stop_rgba(vig, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vig, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, vig);
  cairo_paint(cr);
  cairo_pattern_destroy(vig);
  return cv.Finish();
}

}  // namespace front
