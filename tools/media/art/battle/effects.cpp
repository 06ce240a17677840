/*
 * Paints the battlefield effect pictures in code, by two routes. Hard-edged shapes are drawn with
 * cairo inside art::Render, while soft or noisy ones hand a per-sample function to Field, which
 * averages it into pixels. Animated effects loop over a frame number, turn it into a phase or an
 * age, and push one picture per frame. Pictures meant to be added to the screen carry brightness
 * in their colour, either by passing through art::OnBlack or by writing opaque colour from Field.
 * Noise and random seeds are fixed numbers, and the picture functions neither call each other nor
 * keep state between calls.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Rgb;

namespace {

// Both bounds are inclusive, so values that drift slightly past 0 or 1 through noise or added
// highlights can be passed in freely.
double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
double Smooth(double e0, double e1, double v) {
  double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A picture from a per-pixel function (straight colour and alpha), 3x3 samples a pixel.
template <typename F>
Image Field(int w, int h, F fn) {
  Image img(w, h);
  const int ss = 3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Colour is summed weighted by alpha, so empty samples do not darken an edge. If one of nine
      // samples is opaque white and the rest are empty, the pixel becomes white (1 / 1 * 255 =
      // 255) with alpha 1 / 9 * 255 = 28.
      double acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          // Cleared for each sample, so fn can simply return without writing to mean fully
          // transparent.
          double c[4] = {0, 0, 0, 0};
          // Samples sit at 1/6, 1/2 and 5/6 of the pixel, in picture coordinates with y growing
          // downwards.
          fn(x + (i + 0.5) / ss, y + (j + 0.5) / ss, c);
          double a = Clamp01(c[3]);
          acc[0] += Clamp01(c[0]) * a;
          acc[1] += Clamp01(c[1]) * a;
          acc[2] += Clamp01(c[2]) * a;
          acc[3] += a;
        }
      uint8_t* p = img.At(x, y);
      // With no coverage there is no colour to recover, and the division below would be 0 / 0.
      if (acc[3] <= 0) continue;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(acc[k] / acc[3] * 255));
      p[3] = static_cast<uint8_t>(std::lround(acc[3] / (ss * ss) * 255));
    }
  return img;
}

// Maps heat 0..1 to soot, dark red, orange, yellow and near white. Callers cap heat at 1 before
// the lookup. The palette is static, so it is built once rather than for every sample.
Rgb Fire(double heat) {
  static const art::Palette pal{{0.0, {0.2, 0.18, 0.17}},  {0.22, {0.42, 0.1, 0.03}}, {0.45, {0.92, 0.4, 0.07}},
                                {0.7, {1.0, 0.78, 0.28}}, {1.0, {1.0, 0.97, 0.86}}};
  return pal.At(heat);
}

// Stores a sample in the order Field reads it: red, green, blue, alpha, with colour not multiplied
// by alpha. Values may stray outside 0..1 because Field clamps them.
void Set(double* c, Rgb col, double a) {
  c[0] = col.r;
  c[1] = col.g;
  c[2] = col.b;
  c[3] = a;
}

// Noise on a circle of directions and radius, so blobs stay round but ragged.
double Ragged(double dx, double dy, double scale, double t, uint32_t seed) {
  // Two layers of noise, the second about twice as fine, with weights 0.6 and 0.4 that add up to
  // 1. Raising t slides the layers in different directions, so the shape churns instead of
  // drifting as a whole. The second layer uses seed + 1, so callers keep their seeds at least two
  // apart.
  return art::ValueNoise(dx * scale + 37.1 + t, dy * scale + 11.7 - t * 0.7, 0, seed) * 0.6 +
         art::ValueNoise(dx * scale * 2.1 + 5 - t, dy * scale * 2.1 + t, 0, seed + 1) * 0.4;
}

}  // namespace

// Built from back to front: a wide orange glow, five tapering jets, then a small white core that
// hides where the jets meet.
Image MuzzleFlash() {
  Image img = art::Render(48, 48, [](cairo_t* cr) {
    const double x = 24, y = 10;  // muzzle: the barrel tip, 24 px ahead of the anchor (24, 34)
    art::Glow(cr, x, y + 2, 14, Hex(0xff9a3a), 0.7);
    // Forward cone and side jets of the muzzle brake.
    auto jet = [&](double ang, double len, double wid, double a) {
      // Each jet is drawn along +x from the muzzle and then turned, and its gradient turns with
      // it. Save and restore keep the moves of one jet from piling onto the next.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, ang);
      cairo_move_to(cr, 0, wid);
      cairo_curve_to(cr, len * 0.4, wid * 1.4, len * 0.8, wid * 0.5, len, 0);
      cairo_curve_to(cr, len * 0.8, -wid * 0.5, len * 0.4, -wid * 1.4, 0, -wid);
      cairo_close_path(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.85, a);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.75, 0.3, a * 0.8);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.4, 0.1, 0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      cairo_restore(cr);
    };
    // Since y grows downwards, -kPi / 2 points up, which is forward. The tip lands at y = 10 - 11
    // = -1, just off the canvas, but the gradient has faded to nothing there, so no cut shows.
    jet(-kPi / 2, 11, 3.2, 1.0);
    jet(-kPi / 2 - 0.5, 7, 1.6, 0.8);
    jet(-kPi / 2 + 0.5, 7, 1.6, 0.8);
    jet(kPi, 8, 1.8, 0.85);
    jet(0, 8, 1.8, 0.85);
    art::Glow(cr, x, y, 5, {1, 1, 0.95}, 1);
  });
  return art::OnBlack(img);
}

// The flicker is one full sine over five frames, so a frame after the last would match the first.
// The glow scale runs from about 0.71 in frame 4 to 0.99 in frame 1.
std::vector<Image> Shell() {
  std::vector<Image> frames;
  for (int f = 0; f < 5; ++f) {
    double flick = 0.85 + 0.15 * std::sin(f * 2 * kPi / 5);
    Image img = art::Render(24, 24, [&](cairo_t* cr) {
      art::Glow(cr, 12, 13, 9 * flick, Hex(0xff8a2a), 0.55);
      // Hot tail behind the shell.
      cairo_move_to(cr, 10.6, 13);
      // The tail tip alternates between y = 22 and y = 21, a faster flutter on top of the glow's
      // slow pulse.
      cairo_curve_to(cr, 11, 17, 11.5, 20, 12, 22 - f % 2);
      cairo_curve_to(cr, 12.5, 20, 13, 17, 13.4, 13);
      cairo_close_path(cr);
      art::SetRgb(cr, Hex(0xffb050), 0.8);
      cairo_fill(cr);
      // The shell: a bright slug, pointing up.
      RoundRect(cr, 10.4, 5, 3.2, 9, 1.6);
      // The gradient covers the slug exactly, from its nose at y = 5 to its base at 5 + 9 = 14.
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 5, 0, 14);
      cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.95);
      cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.8, 0.4);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      art::Glow(cr, 12, 8, 3.5, {1, 1, 1}, 0.9);
    });
    frames.push_back(art::OnBlack(img));
  }
  return frames;
}

std::vector<Image> Spark() {
  std::vector<Image> frames;
  for (int f = 0; f < 19; ++f) {
    // Dividing by the frame count, not by the last index, leaves one step between the last frame
    // and the first, so the loop has no doubled frame.
    double t = f / 19.0;
    // Length pulses twice a loop between 6 and 13, and brightness three times between 0.3 and 1.
    // Both counts must stay whole or the loop would jump at its end. The longest tail stops at 2 +
    // 13 = 15, inside the 16 px canvas.
    double len = 6 + 7 * (0.5 + 0.5 * std::cos(t * 2 * kPi * 2));
    double bright = 0.65 + 0.35 * std::cos(t * 2 * kPi * 3);
    Image img = art::Render(16, 16, [&](cairo_t* cr) {
      // Head at the left, tail streaming to the right.
      cairo_move_to(cr, 2, 8);
      cairo_line_to(cr, 2 + len, 8);
      cairo_set_line_width(cr, 2.2);
      // The gradient is tied to the current length, so the tail reaches zero alpha exactly where
      // the stroke ends, whatever the frame.
      cairo_pattern_t* p = cairo_pattern_create_linear(2, 0, 2 + len, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, bright);
      cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.6, 0.2, bright * 0.7);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0.05, 0);
      cairo_set_source(cr, p);
      cairo_stroke(cr);
      cairo_pattern_destroy(p);
      art::Glow(cr, 2.8, 8, 2.6, {1, 1, 0.9}, bright);
    });
    frames.push_back(art::OnBlack(img));
  }
  return frames;
}

Image Missile() {
  return art::Render(24, 72, [](cairo_t* cr) {
    const double cx = 12;
    // Rear fins.
    for (int side = -1; side <= 1; side += 2) {
      // Fins come first and start 2.6 from the axis, inside the body's half width of 3.2, so the
      // body painted later covers their roots.
      cairo_move_to(cr, cx + side * 2.6, 40);
      cairo_line_to(cr, cx + side * 8.5, 50);
      cairo_line_to(cr, cx + side * 8.5, 53);
      cairo_line_to(cr, cx + side * 2.6, 50);
      cairo_close_path(cr);
      art::Shade(cr, Hex(0x6a7078), 0.3, 0.4);
      // Dropping the path keeps this fin's outline out of whatever is filled next.
      cairo_new_path(cr);
    }
    // Body.
    RoundRect(cr, cx - 3.2, 16, 6.4, 36, 1.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 3.2, 0, cx + 3.2, 0);
    // The highlight sits 30% from the left. The warhead below uses the same span and stop, so the
    // shine runs on unbroken from body to tip.
    cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.74, 0.74);
    cairo_pattern_add_color_stop_rgb(p, 0.3, 0.95, 0.95, 0.93);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.47, 0.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Warhead.
    cairo_move_to(cr, cx - 3.2, 18);
    cairo_curve_to(cr, cx - 3.2, 10, cx - 1, 7, cx, 6);
    cairo_curve_to(cr, cx + 1, 7, cx + 3.2, 10, cx + 3.2, 18);
    cairo_close_path(cr);
    p = cairo_pattern_create_linear(cx - 3.2, 0, cx + 3.2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.7, 0.15, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.3, 0.95, 0.35, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.08, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bands and the nozzle.
    cairo_rectangle(cr, cx - 3.2, 24, 6.4, 1.2);
    cairo_rectangle(cr, cx - 3.2, 44, 6.4, 1.2);
    art::SetRgb(cr, Hex(0x2a2c30), 0.7);
    cairo_fill(cr);
    RoundRect(cr, cx - 2.4, 51, 4.8, 3, 0.8);
    art::Shade(cr, Hex(0x3a3a3c), 0.3, 0.4);
    cairo_new_path(cr);
  });
}

// Uses the same canvas as Missile, with the flame's root at y = 53 inside the nozzle (51 to 54).
// Drawn with the same centre, scale and turn the two line up, so moving one means moving the
// other.
Image MissileFlame() {
  Image img = art::Render(24, 72, [](cairo_t* cr) {
    const double cx = 12;
    art::Glow(cr, cx, 58, 10, Hex(0xff7a20), 0.5);
    cairo_move_to(cr, cx - 3, 53);
    cairo_curve_to(cr, cx - 3.5, 60, cx - 1.5, 66, cx, 71);
    cairo_curve_to(cr, cx + 1.5, 66, cx + 3.5, 60, cx + 3, 53);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 53, 0, 71);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.8, 0.35, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.05, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    art::Glow(cr, cx, 55, 3.5, {1, 1, 1}, 1);
  });
  return art::OnBlack(img);
}

std::vector<Image> Fireball() {
  std::vector<Image> frames;
  for (int f = 0; f < 26; ++f) {
    // Age runs from 0 to 2.5. Up to 1 the ball grows and cools; after that it is smoke that thins
    // out.
    double t = f / 10.0;  // the game uses frames 0..10; the rest trail off as smoke
    // Growth is quick at first and then slows: 29 * 0.4 = 11.6 px at frame 0, 29 px at frame 10.
    // The smoke then creeps out by 2 px per unit of age, to 29 + 3 = 32 in the last frame, which
    // is half the canvas.
    double r = 29 * (0.4 + 0.6 * std::sqrt(std::min(t, 1.0))) + (t > 1 ? (t - 1) * 2 : 0);
    // Heat is gone just before age 1: 0.055 is left in frame 9 and none in frame 10. Fade stays at
    // 1 until then and falls to 0 at age 2.5.
    double heat = std::max(0.0, 1 - t * 1.05);
    double fade = t <= 1 ? 1 : std::max(0.0, 1 - (t - 1) / 1.5);
    frames.push_back(Field(64, 64, [&](double x, double y, double* c) {
      double dx = x - 32, dy = y - 32, d = std::hypot(dx, dy);
      double n = Ragged(dx, dy, 0.09, t * 1.5, 17);
      double edge = r * (0.78 + 0.4 * n);
      // The edges are given in falling order: full density inside 0.72 of the ragged edge, none
      // outside it.
      double density = Smooth(edge, edge * 0.72, d);
      if (density <= 0) return;
      double core = Clamp01(1 - d / r);
      // Heat is strongest in the middle and broken up by a second, finer noise with its own seed,
      // so hot patches do not follow the outline.
      double h = heat * (0.35 + 0.9 * core) * (0.7 + 0.6 * Ragged(dx, dy, 0.2, t * 3, 29));
      // Smoke lit from the top left.
      double lit = Clamp01(0.55 - (dx + dy) / (2.8 * r));
      Rgb smoke = Mix(Hex(0x2a2622), Hex(0x8a8278), lit * (0.6 + 0.4 * n));
      // Below 0.12 a sample is pure smoke, and fire takes over gradually up to 0.3, reaching half
      // at 0.21. The soft range avoids a hard line between flame and smoke.
      Rgb col = h > 0.12 ? Mix(smoke, Fire(std::min(1.0, h)), Smooth(0.12, 0.3, h)) : smoke;
      Set(c, col, density * fade * (0.65 + 0.35 * n));
    }));
  }
  return frames;
}

// Draws a square of the given size, either a full puff or, with ring set, one with a hollow
// middle. Everything scales with half the size except the noise, whose grain stays the same in
// pixels.
std::vector<Image> FirePuff(int size, bool ring) {
  std::vector<Image> frames;
  double half = size / 2.0;
  for (int f = 0; f < 11; ++f) {
    double t = f / 10.0;
    // For size 64 the radius goes from 32 * 0.45 = 14.4 to 32 * 0.95 = 30.4, which stays inside
    // the canvas before the noise moves the edge.
    double r = half * (0.45 + 0.5 * std::sqrt(t));
    double heat = 1 - t * 0.85;
    Image img = Field(size, size, [&](double x, double y, double* c) {
      double dx = x - half, dy = y - half, d = std::hypot(dx, dy);
      double n = Ragged(dx, dy, 0.12, t * 2, ring ? 51 : 41);
      double edge = r * (0.75 + 0.4 * n);
      double density = Smooth(edge, edge * 0.6, d);
      // Cuts the hole, which widens with age. In frame 0 the fire fades in between 0.05 and 0.5 of
      // the radius, in the last frame between 0.25 and 0.7.
      if (ring) density *= Smooth(r * 0.25, r * 0.7, d + (1 - t) * r * 0.2);
      if (density <= 0) return;
      double core = Clamp01(1 - d / r);
      double h = heat * (0.4 + 0.8 * core) * (0.75 + 0.5 * n);
      // Alpha also follows heat, so the puff dies away as it cools. The factor is held at 1 for
      // the first two frames and is down to 0.15 * 1.2 = 0.18 in the last.
      Set(c, Fire(std::min(1.0, h)), density * Clamp01(heat * 1.2) * (0.6 + 0.4 * n));
    });
    frames.push_back(art::OnBlack(img));
  }
  return frames;
}

std::vector<Image> Clod() {
  std::vector<Image> frames;
  art::Rng rng(81);
  std::vector<double> radii;
  // Rolled once, before the frame loop, so all frames show the same lump from different turns.
  // Rolling inside the loop would make it change shape at random.
  for (int i = 0; i < 9; ++i) radii.push_back(rng.Uniform(0.65, 1.0));
  for (int f = 0; f < 11; ++f) {
    double rot = f * 2 * kPi / 11;
    frames.push_back(art::Render(32, 32, [&](cairo_t* cr) {
      // A soft halo of dust round a tumbling lump.
      art::Glow(cr, 16, 16, 14, {0.9, 0.9, 0.88}, 0.35);
      std::vector<double> pts;
      for (int i = 0; i < 9; ++i) {
        // The wobble completes two whole cycles over the strip, so it loops cleanly with the turn.
        // It only shrinks the radius, which stays within 8.5 px.
        double a = rot + i * 2 * kPi / 9, r = 8.5 * radii[i] * (0.9 + 0.1 * std::sin(rot * 2 + i));
        pts.push_back(16 + std::cos(a) * r);
        // The 0.85 is applied after the turn, so the lump is flattened along the picture's
        // vertical and not along its own axis.
        pts.push_back(16 + std::sin(a) * r * 0.85);
      }
      Polygon(cr, pts);
      art::Dome(cr, {0.88, 0.86, 0.82}, 0.2, 0.4);
      art::Texture(cr, Grain(32, 6, 3, 0.6, 82, 1.3), 1, 0.6);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

std::vector<Image> Shard() {
  std::vector<Image> frames;
  for (int f = 0; f < 11; ++f) {
    double rot = f * 2 * kPi / 11;
    // The absolute cosine dips three times during one full turn and is back at its start when the
    // strip wraps. The width stays between 0.45 and 1, so the shard never shrinks to a line.
    double squash = 0.45 + 0.55 * std::fabs(std::cos(rot * 1.5));  // tumbling in depth
    frames.push_back(art::Render(16, 16, [&](cairo_t* cr) {
      // Cairo applies these to the points in reverse: squash along the shard's own short axis,
      // then turn, then move to the centre. Swapping the turn and the squash would flatten it
      // along the screen instead.
      cairo_translate(cr, 8, 8);
      cairo_rotate(cr, rot);
      cairo_scale(cr, 1, squash);
      Polygon(cr, {-6, -1.5, -1, -4, 5.5, -1, 3, 3.5, -3.5, 2.5});
      art::Shade(cr, {0.9, 0.9, 0.9}, 0.1, 0.45);
      art::Rim(cr, 0.7, 0.7);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

Image SmokePuff() {
  return Field(64, 64, [](double x, double y, double* c) {
    double dx = x - 32, dy = y - 32, d = std::hypot(dx, dy);
    double n = Ragged(dx, dy, 0.08, 0, 61);
    double edge = 30 * (0.7 + 0.35 * n);
    // Density starts to fall at 0.35 of the edge, a much longer fade than the fireball's 0.72,
    // which gives the puff its soft look.
    double density = Smooth(edge, edge * 0.35, d);
    if (density <= 0) return;
    // Brightest at the top left, with noise adding mottling. With n at 0.5, an offset of (20, 20)
    // gives 0.6 - 40 / 90 = 0.16, while (-20, -20) is clamped to 1.
    double lit = Clamp01(0.6 - (dx + dy) / 90 + (n - 0.5) * 0.5);
    Set(c, Mix({0.72, 0.72, 0.72}, {1, 1, 1}, lit), density * (0.55 + 0.45 * n));
  });
}

Image Glow() {
  return Field(128, 128, [](double x, double y, double* c) {
    double d = std::hypot(x - 64, y - 64) / 64;
    // The bell curve alone would still be exp(-5.5) = 0.004 at the rim, one step of 255, and could
    // leave a faint edge when added to the screen. The ramp brings it to exactly 0.
    double v = std::exp(-d * d * 5.5) * Smooth(1.0, 0.85, d);
    Set(c, {v, v, v}, 1);
  });
}

Image TrailDot() {
  return Field(64, 64, [](double x, double y, double* c) {
    double d = std::hypot(x - 32, y - 32) / 32;
    // A broad disc worth 0.7 plus a narrow peak worth 0.3, so the centre reaches exactly 1 and the
    // dot still reads as solid when scaled down.
    double v = Smooth(1.0, 0.55, d) * 0.7 + std::exp(-d * d * 8) * 0.3;
    Set(c, {v, v, v}, 1);
  });
}

Image BlastRing() {
  return Field(128, 128, [](double x, double y, double* c) {
    double dx = x - 64, dy = y - 64, d = std::hypot(dx, dy);
    double n = art::ValueNoise(std::atan2(dy, dx) * 5 + 20, 3, 0, 71);
    // The ring's thickness varies with direction, so the blast front looks uneven.
    double w = 3.5 + 2.5 * n;
    // A sharp front at radius 56 over a wide, faint glow at 50. On the front they add up to about
    // 1.16, hence the clamp below.
    double v = std::exp(-std::pow((d - 56) / w, 2)) + 0.25 * std::exp(-std::pow((d - 50) / 9, 2));
    // Takes the light down to 0 by 63.5 px, just before the canvas edge at 64, so the ring is not
    // cut flat on four sides.
    v *= Smooth(63.5, 60, d);
    v = Clamp01(v);
    Set(c, {v, v, v}, 1);
  });
}

Image TrackMark(bool across) {
  Image img = art::Render(48, 48, [&](cairo_t* cr) {
    if (across) {
      // Turns the drawing a quarter about the canvas centre, so both variants come from the same
      // code and stay identical apart from direction.
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, kPi / 2);
      cairo_translate(cr, -24, -24);
    }
    for (int side = -1; side <= 1; side += 2) {
      // Left edge of a 7 px wide track: the two cover x = 5.5 to 12.5 and 35.5 to 42.5, evenly
      // about the centre.
      double x = 24 + side * 15 - 3.5;
      for (double y = 4; y < 44; y += 3) {
        // Cleats fade near the ends: 1/8 at y = 4, full from about y = 11 to 37, and 2/8 at y =
        // 43.
        double fade = std::min(1.0, std::min(y - 3, 45 - y) / 8);
        cairo_rectangle(cr, x, y, 7, 1.6);
        cairo_set_source_rgba(cr, 0.35, 0.35, 0.35, 0.8 * fade);
        cairo_fill(cr);
      }
      cairo_rectangle(cr, x, 4, 7, 40);
      // The strip under the cleats is 40 px long and fades over 8 px at each end, so a row of
      // marks blends instead of showing hard joints.
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 44);
      cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.2, 0.2, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.2, 0.2, 0.2, 0.2, 0.5);
      cairo_pattern_add_color_stop_rgba(p, 0.8, 0.2, 0.2, 0.2, 0.5);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.2, 0.2, 0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  });
  return art::OnBlack(img);
}

Image Headlights() {
  return Field(192, 192, [](double x, double y, double* c) {
    double v = 0;
    for (int side = -1; side <= 1; side += 2) {
      double lx = 96 + side * 8, ly = 78;  // lamps at the front corners of a tank centred at (96, 96)
      double dx = x - lx, dy = ly - y;    // forward is up
      // Nothing is lit more than 2 px behind a lamp. This also keeps the divisor in the next line
      // positive, since 3 + dy * 0.38 would reach zero near dy = -8.
      if (dy < -2) continue;
      // Distance from the beam's axis, measured in beam widths. The axis leans inwards by 0.12 px
      // per pixel, so the two beams, 16 px apart at the lamps, cross about 67 px ahead.
      double spread = std::fabs(dx + side * dy * 0.12) / (3 + dy * 0.38);
      double cone = std::exp(-spread * spread * 2.2);
      double reach = std::exp(-std::max(0.0, dy) / 55.0) * Smooth(-2, 6, dy);
      v += cone * reach * 0.7;
      double hot = std::exp(-(dx * dx + (dy - 1) * (dy - 1)) / 6);
      v += hot * 0.9;
    }
    // Where the beams overlap the sum can pass 1. Colour is constant here and brightness goes into
    // alpha, unlike the pictures lit on black.
    v = Clamp01(v);
    Set(c, {1.0, 0.96, 0.82}, v);
  });
}

Image TeamCircle() {
  return art::Render(48, 48, [](cairo_t* cr) {
    // Soft halo, a broken ring and four inward ticks, so its turning shows.
    cairo_arc(cr, 24, 24, 21.5, 0, 2 * kPi);
    cairo_set_line_width(cr, 3.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_stroke(cr);
    for (int q = 0; q < 4; ++q) {
      double a = q * kPi / 2;
      // Each arc stops 0.18 rad short at both ends, leaving gaps of about 7.7 px. The stroke
      // before has emptied the path, so no line runs from the last shape to the start of this arc.
      cairo_arc(cr, 24, 24, 21.5, a + 0.18, a + kPi / 2 - 0.18);
      cairo_set_line_width(cr, 1.8);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
      cairo_stroke(cr);
      // The tick sits midway along the arc, with its point at radius 23 and its wide end at 18.5,
      // crossing the ring.
      double ca = a + kPi / 4;
      cairo_move_to(cr, 24 + std::cos(ca) * 23, 24 + std::sin(ca) * 23);
      cairo_line_to(cr, 24 + std::cos(ca - 0.12) * 18.5, 24 + std::sin(ca - 0.12) * 18.5);
      cairo_line_to(cr, 24 + std::cos(ca + 0.12) * 18.5, 24 + std::sin(ca + 0.12) * 18.5);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
      cairo_fill(cr);
    }
  });
}

Image RespawnPad() {
  return art::Render(48, 48, [](cairo_t* cr) {
    Image wear = Grain(48, 6, 4, 0.6, 91, 1.6);
    cairo_push_group(cr);
    // Painted landing marks: a dashed ring, corner brackets and an arrow.
    for (int i = 0; i < 16; ++i) {
      // Sixteen dashes of 22.5 degrees, each trimmed by 0.06 rad at both ends, which leaves gaps
      // of about 2 px at radius 17.
      double a = i * kPi / 8;
      cairo_arc(cr, 24, 24, 17, a + 0.06, a + kPi / 8 - 0.06);
      cairo_set_line_width(cr, 2.2);
      cairo_set_source_rgba(cr, 0.95, 0.88, 0.4, 0.95);
      cairo_stroke(cr);
    }
    for (int q = 0; q < 4; ++q) {
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, q * kPi / 2);
      // Only the top-left bracket is spelled out, relative to the centre; the quarter turns
      // produce the other three.
      cairo_move_to(cr, -22, -15);
      cairo_line_to(cr, -22, -22);
      cairo_line_to(cr, -15, -22);
      cairo_set_line_width(cr, 2);
      cairo_set_source_rgba(cr, 0.92, 0.92, 0.9, 0.9);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    Polygon(cr, {24, 13, 31, 22, 27, 22, 27, 33, 21, 33, 21, 22, 17, 22});
    cairo_set_source_rgba(cr, 0.92, 0.92, 0.9, 0.9);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Worn paint: rub some away.
    cairo_save(cr);
    // This operator removes paint already on the canvas in proportion to the alpha of the source.
    // At strength 0.45 even the heaviest wear leaves more than half of the paint, and it must run
    // after the marks are painted.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_rectangle(cr, 0, 0, 48, 48);
    art::SetSourceImage(cr, wear, 1);
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
  });
}

std::vector<Image> Shield() {
  std::vector<Image> frames;
  for (int f = 0; f < 11; ++f) {
    double phase = f * 2 * kPi / 11;
    Image img = Field(48, 48, [&](double x, double y, double* c) {
      double dx = x - 24, dy = y - 24, d = std::hypot(dx, dy) / 22;
      // The bubble's radius is 22 px, so this cuts at 23.1 px, still inside the canvas half of 24.
      // Samples beyond stay transparent.
      if (d > 1.05) return;
      // Brighter towards the rim (a bubble seen from above), a hex weave shimmering round it.
      double rim = std::pow(Clamp01(d), 6) * Smooth(1.05, 0.97, d);
      double ang = std::atan2(dy, dx);
      // Columns 3.2 px wide, with every other one shifted down by half a cell, which gives the
      // honeycomb look.
      double hx = x / 3.2, hy = y / 3.2 + (std::fmod(std::floor(x / 3.2), 2.0)) * 0.5;
      double cell = std::min({std::fabs(hx - std::round(hx)), std::fabs(hy - std::round(hy))});
      // Two bright lobes travel round the bubble. Angle and phase are both multiplied by whole
      // numbers, so the pattern meets itself across the atan2 jump and from the last frame back to
      // the first.
      double weave = Smooth(0.12, 0.02, cell) * 0.35 * (0.5 + 0.5 * std::sin(ang * 2 + phase * 2 + d * 4));
      double spec = std::exp(-std::pow((dx + 9) / 5, 2) - std::pow((dy + 9) / 4, 2)) * 0.5;
      // The weave is scaled by d so it disappears towards the middle, where the unit is. The
      // result is multiplied into the colour below with alpha 1, so darkness stands for
      // transparency.
      double v = Clamp01(0.12 + rim * 0.95 + weave * d + spec) * Smooth(1.05, 0.98, d);
      Rgb col = Mix({0.55, 0.8, 1.0}, {1, 1, 1}, rim * 0.5 + spec);
      Set(c, {col.r * v, col.g * v, col.b * v}, 1);
    });
    frames.push_back(img);
  }
  return frames;
}

std::vector<Image> Paralysis() {
  std::vector<Image> frames;
  for (int f = 0; f < 5; ++f) {
    Image img = art::Render(48, 48, [&](cairo_t* cr) {
      // A separate seed for each frame gives new arcs every time; the strip is meant to crackle,
      // not to move smoothly.
      art::Rng rng(200 + f);
      art::Glow(cr, 24, 24, 22, {0.6, 0.7, 0.8}, 0.25);
      // Lightning arcs crawling round the unit.
      for (int b = 0; b < 4; ++b) {
        double a = rng.Uniform(0, 2 * kPi), r = rng.Uniform(12, 20);
        std::vector<std::pair<double, double>> pts;
        // Seven points spanning 6 * 0.22 = 1.32 rad. With a base radius of at most 20 and a jitter
        // of 3, an arc stays within 23 px of the centre.
        for (int s = 0; s <= 6; ++s) {
          double aa = a + s * 0.22, rr = r + rng.Uniform(-3, 3);
          pts.push_back({24 + std::cos(aa) * rr, 24 + std::sin(aa) * rr});
        }
        // The same points are stroked twice: a wide, faint blue for the glow, then a thin white
        // core on top.
        for (int pass = 0; pass < 2; ++pass) {
          cairo_new_path(cr);
          for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
          cairo_set_line_width(cr, pass ? 0.7 : 2.4);
          cairo_set_source_rgba(cr, pass ? 1 : 0.6, pass ? 1 : 0.75, 1, pass ? 1 : 0.35);
          cairo_stroke(cr);
        }
      }
      for (int k = 0; k < 6; ++k) art::Glow(cr, rng.Uniform(6, 42), rng.Uniform(6, 42), 2.5, {1, 1, 1}, 0.8);
    });
    frames.push_back(art::OnBlack(img));
  }
  return frames;
}

// Variant 0 is the larger crater; other values use the smaller radius. Seeds move by 9 per
// variant, so the two noises of one crater, at seed and seed + 3, do not reappear in its
// neighbour.
Image Crater(int variant) {
  uint32_t seed = 400 + variant * 9;
  double r = variant ? 22 : 26;
  return Field(64, 64, [&](double x, double y, double* c) {
    double dx = x - 32, dy = y - 32, d = std::hypot(dx, dy);
    double ang = std::atan2(dy, dx);
    double n = art::ValueNoise(ang * 3 + 10, d * 0.15, 0, seed);
    double rr = r * (0.85 + 0.3 * n);
    // Distance as a share of the uneven crater radius, so 1 marks the nominal edge whatever the
    // direction. The zones below are cut on this value and follow the ragged outline.
    double t = d / rr;
    if (t > 1.25) return;
    // Scorched, sunken bowl with a raised rim lit on its top-left slope and ejecta rays.
    double rays = std::pow(art::ValueNoise(ang * 9, 0, 0, seed + 3), 2);
    // The bowl is almost opaque. Outside it the alpha falls to 0 at 1.25, the same limit as the
    // early return, and the noise splits it into rays.
    double alpha = t < 0.8 ? 0.92 : Smooth(1.25, 0.8, t) * (0.5 + 0.5 * rays);
    // Is 1 towards the top left and -1 towards the bottom right: (-10, -10) gives 20 / 14.14 /
    // 1.414 = 1. The small constant guards the division at the very centre.
    double light = -(dx + dy) / (d + 1e-6) / std::sqrt(2.0);  // facing the top left
    Rgb col;
    if (t < 0.55) {
      col = Mix(Hex(0x1c1815), Hex(0x3a322a), t / 0.55 * (0.6 + 0.4 * n));
      // Inside the hollow the far wall faces the light, so the bottom-right side is brightened
      // here, the reverse of the rim below.
      col = Mix(col, t < 0.5 ? Rgb{0.5, 0.45, 0.4} : col, Clamp01(-light) * 0.25 * (t / 0.55));
    } else {
      double slope = (t - 0.55) / 0.45;
      col = Mix(Hex(0x3a3128), Hex(0x6a5c4a), 0.5 + 0.5 * n);
      // Rim shading weakens outwards. At the cut-off of 1.25 the slope is about 1.56, so the
      // factor is still positive at 0.22 and the shading does not flip.
      col = Mix(col, light > 0 ? Rgb{0.78, 0.7, 0.6} : Rgb{0.12, 0.1, 0.08}, std::fabs(light) * 0.45 * (1 - slope * 0.5));
    }
    Set(c, col, alpha);
  });
}

Image NukeCrater() {
  return Field(192, 192, [](double x, double y, double* c) {
    double dx = x - 96, dy = y - 96, d = std::hypot(dx, dy);
    double ang = std::atan2(dy, dx);
    double n = art::ValueNoise(ang * 4 + 3, d * 0.05, 0, 501);
    // With n at 0.6 the radius is exactly 80 px, and the cut at 1.2 then falls at 96 px, half the
    // canvas.
    double t = d / (80 * (0.88 + 0.2 * n));
    if (t > 1.2) return;
    double rays = std::pow(art::ValueNoise(ang * 14, d * 0.01, 0, 503), 1.5);
    double light = -(dx + dy) / (d + 1e-6) / std::sqrt(2.0);
    Rgb col;
    double alpha;
    if (t < 0.35) {  // glassy fused centre
      col = Mix(Hex(0x2a2a1e), Hex(0x4a5a38), 0.5 + 0.5 * art::ValueNoise(x * 0.2, y * 0.2, 0, 505));
      // The sheen grows from nothing at the centre to its full strength at 0.35, where direction
      // is well defined; near the middle it would otherwise show as a sharp wedge.
      col = Mix(col, {0.7, 0.8, 0.6}, std::max(0.0, light) * 0.3 * t / 0.35);
      alpha = 0.95;
    } else if (t < 0.6) {
      col = Mix(Hex(0x161412), Hex(0x2e2822), n);
      alpha = 0.95;
    } else {  // rim and burnt rays
      col = Mix(Hex(0x2a241e), Hex(0x5a4c3c), n);
      // The comparison counts as 1 or 0, so light and shadow apply only to the raised part up to
      // 0.8 and the burnt rays beyond stay flat.
      col = Mix(col, light > 0 ? Rgb{0.7, 0.62, 0.52} : Rgb{0.1, 0.08, 0.07}, std::fabs(light) * 0.35 * (t < 0.8));
      alpha = Smooth(1.2, 0.65, t) * (0.45 + 0.55 * rays);
    }
    Set(c, col, alpha);
  });
}

Image Blood() {
  return art::Render(32, 32, [](cairo_t* cr) {
    art::Rng rng(610);
    Rgb dark = Hex(0x5a0a08), wet = Hex(0x8a1410);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
      double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0, 4);
      // Five overlapping ellipses gather in one path and are shaded together, so they read as a
      // single pool.
      Ellipse(cr, 16 + std::cos(a) * d, 16 + std::sin(a) * d, rng.Uniform(4, 7), rng.Uniform(3, 6));
    }
    art::Shade(cr, wet, 0.15, 0.4);
    cairo_new_path(cr);
    for (int i = 0; i < 14; ++i) {
      double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(8, 14), r = rng.Uniform(0.5, 1.6);
      // Without a new sub-path cairo would join each drop to the next with a line, and the fill
      // would turn into a web.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 16 + std::cos(a) * d, 16 + std::sin(a) * d, r, 0, 2 * kPi);
    }
    art::SetRgb(cr, dark, 0.9);
    cairo_fill(cr);
    // A small pale highlight up and left of the centre makes the pool look wet.
    art::Glow(cr, 14, 14, 3, {1, 0.7, 0.7}, 0.25);
  });
}

std::vector<Image> Man() {
  std::vector<Image> frames;
  for (int f = 0; f < 9; ++f) {
    // One full stride over nine frames, ending one step before the start, so the walk loops.
    double s = std::sin(f * 2 * kPi / 9);
    frames.push_back(art::Render(18, 18, [&](cairo_t* cr) {
      const double cx = 9, cy = 9.5;
      Rgb cloth = Hex(0x6a6a44), skin = Hex(0xc89a72);
      // Boots stepping out front and back.
      for (int side = -1; side <= 1; side += 2) {
        // The boots always move by equal and opposite amounts, up to 3.2 px. Forward is up, so a
        // positive step is subtracted from y.
        double step = side * s * 3.2;
        Ellipse(cr, cx + side * 2, cy - step, 1.3, 1.9);
        art::Shade(cr, Hex(0x2e2a22), 0.2, 0.3);
        cairo_new_path(cr);
      }
      // Arms swinging against the legs.
      for (int side = -1; side <= 1; side += 2) {
        double swing = -side * s * 2.4;
        Ellipse(cr, cx + side * 4.4, cy + swing * 0.8, 1.4, 2.2);
        art::Shade(cr, cloth, 0.25, 0.35);
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * 4.4, cy + swing * 0.8 - 2, 0.9, 0, 2 * kPi);
        art::SetRgb(cr, skin);
        cairo_fill(cr);
      }
      // Shoulders, pack and rifle.
      Ellipse(cr, cx, cy + 0.5, 4.2, 2.6);
      art::Shade(cr, cloth, 0.3, 0.35);
      cairo_new_path(cr);
      RoundRect(cr, cx - 2, cy + 1.2, 4, 2.6, 0.8);
      art::Shade(cr, Hex(0x4a4a30), 0.3, 0.3);
      cairo_new_path(cr);
      cairo_move_to(cr, cx + 3, cy + 3);
      cairo_line_to(cr, cx + 4.6, cy - 5);
      cairo_set_line_width(cr, 0.8);
      art::SetRgb(cr, Hex(0x2a2620));
      cairo_stroke(cr);
      // Helmet.
      cairo_arc(cr, cx, cy - 0.6, 2.6, 0, 2 * kPi);
      // Painted last because the man is seen from above and the helmet covers the shoulders. Dome
      // and Outline both work on the same circle, so the path is cleared only after the second.
      art::Dome(cr, Hex(0x585a3a), 0.45, 0.45);
      art::Outline(cr, 0.3, Hex(0x22220f), 0.8);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

}  // namespace battle
