/*
 * Draws top-down pictures of aircraft, a falling bomb and a parachuted crate as vector shapes with
 * cairo. The public functions pass art::Render a canvas size and a lambda that paints on it; the
 * animated ones do so once per frame and return the frames in playing order. Parts are painted
 * back to front, so a later part hides the inner ends of earlier ones. The steps share the
 * context's current path: one call builds it, the shading calls use it, and cairo_new_path or a
 * plain fill clears it before the next part.
 */
#include "aircraft.h"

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

// Mirrors a half outline (x measured from the centre line) into a closed shape.
void Symmetric(cairo_t* cr, double cx, const std::vector<double>& half) {
  std::vector<double> pts;
  // half holds x,y pairs from nose to tail, so its length must be even. With cx 48 the pair 10, 38
  // becomes the point 58, 38 here.
  for (size_t i = 0; i + 1 < half.size(); i += 2) {
    pts.push_back(cx + half[i]);
    pts.push_back(half[i + 1]);
  }
  // Going back up the list with x negated keeps the points in order around the outline, so 10, 38
  // now gives 38, 38. The limit of 2 stops the unsigned i - 2 from wrapping, also for an empty
  // list.
  for (size_t i = half.size(); i >= 2; i -= 2) {
    pts.push_back(cx - half[i - 2]);
    pts.push_back(half[i - 1]);
  }
  Polygon(cr, pts);
}

// Three discs go on from large to small, as a later one hides what lies under it: r 5.5 gives
// radii 5.5, 3.96 and 2.2.
void Roundel(cairo_t* cr, double x, double y, double r, Rgb outer, Rgb inner) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  art::SetRgb(cr, outer);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
  art::SetRgb(cr, {0.95, 0.95, 0.92});
  cairo_fill(cr);
  cairo_arc(cr, x, y, r * 0.4, 0, 2 * kPi);
  art::SetRgb(cr, inner);
  cairo_fill(cr);
}

// w and h are half sizes, so the gradient spans the ellipse's bounding box from its bright
// top-left corner to the dark bottom-right one.
void Canopy(cairo_t* cr, double cx, double y, double w, double h) {
  Ellipse(cr, cx, y, w, h);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - w, y - h, cx + w, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.9, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 0.25, 0.42, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.14, 0.2);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::Outline(cr, 0.6, Hex(0x1a1e22), 0.8);
  cairo_new_path(cr);
  Ellipse(cr, cx - w * 0.3, y - h * 0.35, w * 0.25, h * 0.3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

// Expects the shape as the current path and leaves it in place, so the caller can go on with Rim
// and Outline. size is the side of the square canvas; the pattern is made at twice that, 192 for
// the 96 canvas, and is passed on with a factor of 2 to match.
void Camouflaged(cairo_t* cr, Rgb a, Rgb b, Rgb c, uint32_t seed, double size) {
  Image camo = Camo(static_cast<int>(size) * 2, a, b, c, seed, 3);
  // The restore removes the clip but not the path, which cairo keeps outside the saved state. The
  // extents and the shading below depend on that.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  art::SetSourceImage(cr, camo, 2);
  cairo_paint(cr);
  cairo_restore(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.3);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// The blades are 120 degrees apart and stroked as one path, so the half-opaque lines don't darken
// where they meet. The hub cap comes last and covers that point.
void Propeller(cairo_t* cr, double x, double y, double r, double angle) {
  art::Glow(cr, x, y, r, {0.7, 0.7, 0.7}, 0.35);
  for (int b = 0; b < 3; ++b) {
    double a = angle + b * 2 * kPi / 3;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 0.5);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 1.8, 0, 2 * kPi);
  art::Dome(cr, Hex(0xc8b040), 0.5, 0.5);
  cairo_new_path(cr);
}

}  // namespace

// The coordinates are fixed for a 96 canvas: wing tips 42 out from cx reach x 6 and 90. Wings go
// first so that the fuselage covers their roots.
Image Fighter() {
  return art::Render(96, 96, [](cairo_t* cr) {
    const double cx = 48;
    Rgb grey = Hex(0x7a828a), mid = Hex(0x5e666e), dark = Hex(0x454c52);
    // Swept wings and tailplanes.
    cairo_new_path(cr);
    Symmetric(cr, cx, {0, 30, 10, 38, 40, 60, 42, 66, 8, 62, 6, 70, 20, 84, 20, 90, 0, 88});
    Camouflaged(cr, grey, mid, dark, 11, 96);
    art::Rim(cr, 1.4, 0.55);
    art::Outline(cr, 0.8, Hex(0x2a2e32), 0.9);
    cairo_new_path(cr);
    // Fuselage.
    Symmetric(cr, cx, {0, 4, 3, 12, 6, 28, 7, 60, 7.5, 84, 5, 92, 0, 92});
    art::Shade(cr, grey, 0.35, 0.4);
    art::Rim(cr, 1.2, 0.6);
    art::Outline(cr, 0.7, Hex(0x2a2e32), 0.9);
    cairo_new_path(cr);
    // Intakes, engine nozzles.
    for (int side = -1; side <= 1; side += 2) {
      RoundRect(cr, cx + side * 8 - 2.5, 34, 5, 12, 1.5);
      art::Shade(cr, dark, 0.2, 0.4);
      cairo_new_path(cr);
    }
    RoundRect(cr, cx - 4.5, 88, 9, 4, 1.5);
    art::Shade(cr, Hex(0x303032), 0.3, 0.4);
    cairo_new_path(cr);
    Canopy(cr, cx, 22, 3.6, 9);
    for (int side = -1; side <= 1; side += 2) {
      Roundel(cr, cx + side * 26, 58, 4, Hex(0xb02a20), Hex(0xb02a20));
      // Missiles under the wings.
      RoundRect(cr, cx + side * 32 - 1.3, 46, 2.6, 16, 1.2);
      art::Shade(cr, Hex(0xd8d8d0), 0.3, 0.4);
      cairo_new_path(cr);
    }
    // Panel lines.
    cairo_move_to(cr, cx, 34);
    cairo_line_to(cr, cx, 84);
    cairo_set_line_width(cr, 0.4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke(cr);
  });
}

Image RaidBomber() {
  return art::Render(160, 160, [](cairo_t* cr) {
    const double cx = 80;
    Rgb grey = Hex(0x6e7068), mid = Hex(0x545a4e), dark = Hex(0x3c4038);
    // Long swept wings.
    cairo_new_path(cr);
    Symmetric(cr, cx, {0, 50, 12, 56, 74, 98, 76, 106, 60, 104, 10, 86, 8, 120, 30, 138, 30, 146, 0, 144});
    Camouflaged(cr, grey, mid, dark, 23, 160);
    art::Rim(cr, 1.8, 0.5);
    art::Outline(cr, 1.0, Hex(0x24261f), 0.9);
    cairo_new_path(cr);
    // Four engine pods.
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 2; ++k) {
        // The outer pods sit further back to follow the swept leading edge: k 0 is 28 out at y 66,
        // k 1 is 50 out at y 80. The edge lies at about 67 and 82 there, so a new wing outline
        // needs new numbers here.
        double ex = cx + side * (28 + k * 22), ey = 66 + k * 14;
        RoundRect(cr, ex - 4, ey, 8, 22, 3.5);
        art::Shade(cr, Hex(0x5a5e56), 0.35, 0.45);
        art::Rim(cr, 0.8, 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey + 2.5, 2.5, 0, 2 * kPi);
        art::SetRgb(cr, Hex(0x1c1c1a));
        cairo_fill(cr);
      }
    // Fuselage.
    Symmetric(cr, cx, {0, 8, 5, 14, 9, 30, 10, 120, 7, 148, 0, 152});
    art::Shade(cr, grey, 0.35, 0.45);
    art::Rim(cr, 1.4, 0.55);
    art::Outline(cr, 0.9, Hex(0x24261f), 0.9);
    cairo_new_path(cr);
    Canopy(cr, cx, 22, 4.5, 7);
    for (int side = -1; side <= 1; side += 2) Roundel(cr, cx + side * 50, 90, 5.5, Hex(0xb02a20), Hex(0xb02a20));
    // Bomb bay doors.
    RoundRect(cr, cx - 5, 60, 10, 36, 2);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_stroke(cr);
  });
}

Image BonusBomber() {
  // Our own heavy bomber, drawn nose down (the game turns it by heading - 90).
  return art::Render(176, 176, [](cairo_t* cr) {
    // Sends a point x, y to 176 - x, 176 - y, so the nose at y 14 lands at y 162. The translate
    // has to come first: the half turn about the corner alone would move the drawing off the
    // canvas.
    cairo_translate(cr, 176, 176);
    cairo_rotate(cr, kPi);  // draw nose up, then turn it over
    const double cx = 88;
    Rgb olive = Hex(0x5d6e36), mid = Hex(0x4a5a2a), dark = Hex(0x3a4622);
    // Straight wings with four propeller engines.
    cairo_new_path(cr);
    Symmetric(cr, cx, {0, 56, 16, 58, 84, 66, 86, 72, 84, 80, 14, 86, 12, 132, 36, 140, 36, 148, 0, 148});
    Camouflaged(cr, olive, mid, dark, 31, 176);
    art::Rim(cr, 2, 0.5);
    art::Outline(cr, 1, Hex(0x1e2414), 0.9);
    cairo_new_path(cr);
    // Yellow wing-tip bands mark it as ours.
    for (int side = -1; side <= 1; side += 2) {
      // A rectangle is placed by its left edge, so the mirrored bands start at different
      // distances: -78 to -72 on one side, 72 to 78 on the other.
      cairo_rectangle(cr, side < 0 ? cx - 78 : cx + 72, 62, 6, 22);
      art::SetRgb(cr, Hex(0xe0b83c));
      cairo_fill(cr);
    }
    for (int side = -1; side <= 1; side += 2)
      for (int k = 0; k < 2; ++k) {
        double ex = cx + side * (28 + k * 26), ey = 50;
        RoundRect(cr, ex - 5, ey, 10, 30, 4);
        art::Shade(cr, olive, 0.35, 0.45);
        art::Rim(cr, 0.8, 0.6);
        cairo_new_path(cr);
        // The angles come out as -0.7, 0.3, 0.7 and 1.7, so no two propellers stand alike.
        Propeller(cr, ex, ey - 1, 11, side * 0.7 + k);
      }
    Symmetric(cr, cx, {0, 14, 7, 20, 11, 36, 12, 128, 8, 158, 0, 162});
    art::Shade(cr, olive, 0.35, 0.45);
    art::Rim(cr, 1.4, 0.55);
    art::Outline(cr, 0.9, Hex(0x1e2414), 0.9);
    cairo_new_path(cr);
    Canopy(cr, cx, 26, 5, 8);
    for (int side = -1; side <= 1; side += 2) {
      double sx = cx + side * 56, sy = 75;
      cairo_arc(cr, sx, sy, 6, 0, 2 * kPi);
      art::SetRgb(cr, Hex(0x2a3a6a));
      cairo_fill(cr);
      std::vector<double> pts;
      for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between radius 5 and 2 and form a five-pointed
        // star. The first one, at -90 degrees, points to the nose.
        double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 2 : 5;
        pts.push_back(sx + std::cos(a) * r);
        pts.push_back(sy + std::sin(a) * r);
      }
      Polygon(cr, pts);
      art::SetRgb(cr, {0.95, 0.95, 0.92});
      cairo_fill(cr);
    }
    cairo_rectangle(cr, cx - 12, 112, 24, 3);
    art::SetRgb(cr, Hex(0xe0b83c));
    cairo_fill(cr);
  });
}

// Only the two rotors depend on f. Both are back in an equivalent position when f would reach 10,
// so the frames loop without a jump; a new frame count must be changed in both angle formulas too.
std::vector<Image> Helicopter() {
  std::vector<Image> frames;
  for (int f = 0; f < 10; ++f) {
    frames.push_back(art::Render(106, 90, [&](cairo_t* cr) {
      // Nose down: the body hangs below the rotor hub, the tail boom points up.
      const double cx = 53, hub = 46;
      Rgb olive = Hex(0x5d6e36);
      // Tail boom and tail rotor.
      RoundRect(cr, cx - 3.5, 4, 7, 36, 3);
      art::Shade(cr, olive, 0.35, 0.45);
      art::Outline(cr, 0.5, Hex(0x1e2414), 0.8);
      cairo_new_path(cr);
      RoundRect(cr, cx - 9, 6, 18, 4, 1.5);
      art::Shade(cr, olive, 0.3, 0.4);
      cairo_new_path(cr);
      // This is 108 degrees per frame, three full turns in ten frames. Scaling x by 7 but y by
      // only 1.5 makes the rotor look nearly edge-on.
      double ta = f * 2 * kPi / 10 * 3;
      art::Glow(cr, cx + 5, 8, 7, {0.75, 0.75, 0.75}, 0.35);
      cairo_move_to(cr, cx + 5 - std::cos(ta) * 7, 8 - std::sin(ta) * 1.5);
      cairo_line_to(cr, cx + 5 + std::cos(ta) * 7, 8 + std::sin(ta) * 1.5);
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 0.7);
      cairo_stroke(cr);
      // Fuselage with skids.
      for (int side = -1; side <= 1; side += 2) {
        RoundRect(cr, cx + side * 16 - 1.2, 36, 2.4, 46, 1.2);
        art::SetRgb(cr, Hex(0x2e3226));
        cairo_fill(cr);
        // The struts reach from 16 to 8 units out, and the body painted next hides their inner
        // ends. They take the skid's colour, because cairo_fill clears the path but keeps the
        // source.
        RoundRect(cr, cx + (side < 0 ? -16 : 8), 48, 8, 1.6, 0.8);
        RoundRect(cr, cx + (side < 0 ? -16 : 8), 70, 8, 1.6, 0.8);
        cairo_fill(cr);
      }
      Ellipse(cr, cx, 57, 15, 28);
      art::Shade(cr, olive, 0.35, 0.45);
      art::Rim(cr, 1.2, 0.55);
      art::Outline(cr, 0.7, Hex(0x1e2414), 0.9);
      cairo_new_path(cr);
      Canopy(cr, cx, 73, 10, 9);
      RoundRect(cr, cx - 9, 40, 18, 3, 1);
      art::SetRgb(cr, Hex(0xe0b83c));
      cairo_fill(cr);
      // Rotor disc: a blur with the blades of this frame.
      art::Glow(cr, cx, hub, 44, {0.78, 0.78, 0.76}, 0.3);
      cairo_arc(cr, cx, hub, 43.5, 0, 2 * kPi);
      cairo_set_line_width(cr, 0.8);
      cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.25);
      cairo_stroke(cr);
      double a0 = f * 2 * kPi / 10 / 4;  // four blades: a quarter turn repeats
      for (int b = 0; b < 4; ++b) {
        double a = a0 + b * kPi / 2;
        for (int trail = 0; trail < 4; ++trail) {
          // Three fainter copies, about 5 degrees apart, lag behind the blade as a grows with f.
          // They need separate strokes because the opacity drops from 0.85 to 0.25, 0.125 and
          // 0.083. The test for trail 0 also avoids dividing by zero.
          double aa = a - trail * 0.09;
          cairo_move_to(cr, cx, hub);
          cairo_line_to(cr, cx + std::cos(aa) * 43, hub + std::sin(aa) * 43);
          cairo_set_line_width(cr, 2.6);
          cairo_set_source_rgba(cr, 0.14, 0.15, 0.12, trail == 0 ? 0.85 : 0.25 / trail);
          cairo_stroke(cr);
        }
      }
      cairo_arc(cr, cx, hub, 3.5, 0, 2 * kPi);
      art::Dome(cr, Hex(0x6a6a60), 0.5, 0.5);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

std::vector<Image> Bomb() {
  std::vector<Image> frames;
  for (int f = 0; f < 11; ++f) {
    // Steps of about 8.2 degrees cover the quarter turn after which four equal fins look the same,
    // so frame 0 follows frame 10 smoothly.
    double spin = f * (kPi / 2) / 11;
    frames.push_back(art::Render(40, 40, [&](cairo_t* cr) {
      // Seen from above as it falls nose down: body, tail ring and four fins turning.
      for (int k = 0; k < 4; ++k) {
        double a = spin + k * kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, 20, 20);
        cairo_rotate(cr, a);
        // In the turned frame the fin runs from the centre to 15. The body disc of radius 9.5 then
        // covers its inner part, so the fins have to be painted first.
        RoundRect(cr, 0, -1.3, 15, 2.6, 0.8);
        art::Shade(cr, Hex(0x56603a), 0.35, 0.45);
        art::Outline(cr, 0.4, Hex(0x1e2414), 0.8);
        cairo_restore(cr);
        cairo_new_path(cr);
      }
      cairo_arc(cr, 20, 20, 9.5, 0, 2 * kPi);
      art::Dome(cr, Hex(0x4e5836), 0.45, 0.5);
      art::Outline(cr, 0.6, Hex(0x1e2414), 0.9);
      cairo_new_path(cr);
      cairo_arc(cr, 20, 20, 6, 0, 2 * kPi);
      cairo_set_line_width(cr, 1.4);
      art::SetRgb(cr, Hex(0xe0b83c), 0.9);
      cairo_stroke(cr);
      cairo_arc(cr, 20, 20, 2.2, 0, 2 * kPi);
      art::Dome(cr, Hex(0x8a8a80), 0.5, 0.5);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

std::vector<Image> Parachute() {
  std::vector<Image> frames;
  for (int f = 0; f < 15; ++f) {
    // One full swing takes 15 frames. At frame 4 sw is about 0.99, which puts the canopy at x 46
    // and the crate at 39.
    double sw = std::sin(f * 2 * kPi / 15);
    frames.push_back(art::Render(86, 86, [&](cairo_t* cr) {
      const double cx = 43 + sw * 3, cy = 36;
      // The crate swings the other way below the canopy.
      double kx = 43 - sw * 4, ky = 69;
      cairo_set_line_width(cr, 0.5);
      // Both ends of the lines get hidden later: the outer ones at 26 by the canopy of radius 29,
      // the inner ones by the crate.
      for (int k = 0; k < 4; ++k) {
        double a = kPi / 4 + k * kPi / 2;
        cairo_move_to(cr, cx + std::cos(a) * 26, cy + std::sin(a) * 26);
        cairo_line_to(cr, kx + (k % 3 ? 5 : -5), ky + (k < 2 ? 5 : -5));
      }
      cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.8);
      cairo_stroke(cr);
      RoundRect(cr, kx - 8, ky - 8, 16, 16, 1.5);
      art::Shade(cr, Hex(0x8a6a3a), 0.3, 0.4);
      art::Rim(cr, 0.9, 0.6);
      cairo_new_path(cr);
      cairo_move_to(cr, kx - 8, ky - 8);
      cairo_line_to(cr, kx + 8, ky + 8);
      cairo_move_to(cr, kx + 8, ky - 8);
      cairo_line_to(cr, kx - 8, ky + 8);
      cairo_set_line_width(cr, 1.2);
      art::SetRgb(cr, Hex(0x5a4424));
      cairo_stroke(cr);
      // Canopy: eight gores, alternating colours, domed.
      for (int g = 0; g < 8; ++g) {
        // The gores twist by up to 0.1 radians with the swing. The seam loop below repeats this
        // formula, so change both together or the seams leave the colour borders.
        double a0 = g * kPi / 4 + sw * 0.1, a1 = a0 + kPi / 4;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 29, a0, a1);
        cairo_close_path(cr);
        art::SetRgb(cr, g % 2 ? Hex(0xe8e4da) : Hex(0xd86a2a));
        cairo_fill(cr);
      }
      cairo_arc(cr, cx, cy, 29, 0, 2 * kPi);
      cairo_pattern_t* p = cairo_pattern_create_radial(cx - 9, cy - 9, 2, cx, cy, 30);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.4);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      art::Outline(cr, 0.6, Hex(0x4a3a2a), 0.8);
      cairo_new_path(cr);
      for (int g = 0; g < 8; ++g) {
        double a = g * kPi / 4 + sw * 0.1;
        cairo_move_to(cr, cx + std::cos(a) * 4, cy + std::sin(a) * 4);
        cairo_line_to(cr, cx + std::cos(a) * 29, cy + std::sin(a) * 29);
      }
      cairo_set_line_width(cr, 0.5);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy, 4, 0, 2 * kPi);
      art::SetRgb(cr, Hex(0x3a3a30), 0.6);
      cairo_fill(cr);
    }));
  }
  return frames;
}

}  // namespace battle
