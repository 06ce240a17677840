/*
 * Paints small ground objects such as drums, rocks, bushes and bones, in four sets of five.
 * Decoration looks up the canvas size, then hands index and size to the drawing function of the
 * set, which places most shapes relative to the canvas centre c. Rock and Bush are building blocks
 * that several sets share. Random shapes come from generators with fixed seeds, so the order of
 * the draws is part of the picture: an extra draw changes what the later ones produce.
 */
#include "decorations.h"

#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Rgb;

// Gives the side of the square canvas. Both arguments count from 1, set up to 4 and index up to 5;
// they are not checked here, so the caller must keep them in range. For example, 2, 5 gives 64.
// The rows follow the order of the switch in Decoration, and the drawings use fixed dimensions
// that fit these sizes.
int DecorationSize(int set, int index) {
  static const int kSize[4][5] = {{32, 40, 36, 56, 64}, {48, 44, 40, 36, 64}, {48, 40, 40, 56, 36}, {40, 40, 40, 36, 56}};
  return kSize[set - 1][index - 1];
}

namespace {

// Joins seven corners about 51 degrees apart, each shifted by at most 0.2 radians. Neighbours
// therefore stay almost 0.5 radians apart and keep their order around the centre. With r 10 the
// corners lie 7.5 to 11 out, before y is flattened by 0.85, so the canvas needs room for 1.1 times
// r.
void Rock(cairo_t* cr, double x, double y, double r, Rgb c, uint32_t seed) {
  art::Rng rng(seed);
  std::vector<double> pts;
  int k = 7;
  for (int j = 0; j < k; ++j) {
    double a = j * 2 * kPi / k + rng.Uniform(-0.2, 0.2), rr = r * rng.Uniform(0.75, 1.1);
    pts.push_back(x + std::cos(a) * rr);
    pts.push_back(y + std::sin(a) * rr * 0.85);
  }
  cairo_new_path(cr);
  Polygon(cr, pts);
  art::Dome(cr, c, 0.35, 0.5);
  art::Texture(cr, Grain(32, 5, 4, 0.6, seed + 1, 1.3), 1, 0.5);
  art::Rim(cr, 0.9, 0.55);
  art::Outline(cr, 0.5, art::Darken(c, 0.6), 0.7);
  cairo_new_path(cr);
}

// Leafy clump: rings of leaves, darker inside, lit from the top left.
void Bush(cairo_t* cr, double cx, double cy, double r, Rgb leaf, uint32_t seed, int leaves) {
  art::Rng rng(seed);
  art::Glow(cr, cx, cy, r * 1.1, art::Darken(leaf, 0.6), 0.6);
  for (int i = 0; i < leaves; ++i) {
    // The square root spreads the leaves evenly over the area instead of crowding them in the
    // middle. A leaf reaches at most 0.8 r plus 0.38 r from the centre: 23.6 for r 20, just inside
    // a 48 canvas.
    double a = rng.Uniform(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * r * 0.8;
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d, l = rng.Uniform(r * 0.22, r * 0.38);
    // Leaves to the upper left get a higher value. At the furthest distance, 0.8 r along the
    // diagonal, it is about 0.78 on the lit side and 0.22 opposite. The later jitter of 0.15 still
    // leaves the mix between 0 and 1.
    double lit = 0.5 - ((x - cx) + (y - cy)) / (4 * r);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + rng.Uniform(-0.5, 0.5));
    Ellipse(cr, 0, 0, l, l * 0.55);
    art::Shade(cr, Mix(art::Darken(leaf, 0.3), art::Lighten(leaf, 0.25), lit + rng.Uniform(-0.15, 0.15)), 0.2, 0.25);
    cairo_restore(cr);
    cairo_new_path(cr);
  }
}

Image City(int index, int size) {
  return art::Render(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    switch (index) {
      case 1: {  // manhole cover
        cairo_arc(cr, c, c, 13, 0, 2 * kPi);
        art::Shade(cr, Hex(0x4a4c4e), 0.3, 0.4);
        art::Outline(cr, 1.2, Hex(0x2a2a2a), 0.9);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 11, 0, 2 * kPi);
        art::Shade(cr, Hex(0x5e6062), 0.35, 0.4);
        cairo_new_path(cr);
        for (int k = -4; k <= 4; ++k) {
          // Each groove is a chord of a circle of radius 10, so it ends inside the inner disc of
          // 11. At k 4 the offset is 9.6, and 100 - 92.16 gives a half length of 2.8. The max
          // guards the root if the range of k is widened: k 5 would make it negative.
          cairo_move_to(cr, c + k * 2.4, c - std::sqrt(std::max(0.0, 100 - k * k * 5.76)));
          cairo_line_to(cr, c + k * 2.4, c + std::sqrt(std::max(0.0, 100 - k * k * 5.76)));
        }
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 0.7);
        cairo_stroke(cr);
        break;
      }
      case 2: {  // oil drums
        // These positions are absolute for the 40 canvas and don't follow size. The first two
        // drums overlap slightly, so the second lies on top.
        const double pos[][2] = {{13, 14}, {26, 13}, {18, 26}};
        const Rgb col[] = {Hex(0x3a5a8a), Hex(0xa83a2a), Hex(0x3a6a3a)};
        for (int k = 0; k < 3; ++k) {
          cairo_arc(cr, pos[k][0], pos[k][1], 7.5, 0, 2 * kPi);
          art::Dome(cr, col[k], 0.3, 0.45);
          art::Outline(cr, 0.6, Hex(0x1a1a1a), 0.9);
          cairo_new_path(cr);
          cairo_arc(cr, pos[k][0], pos[k][1], 5.5, 0, 2 * kPi);
          cairo_set_line_width(cr, 0.6);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
          cairo_stroke(cr);
          cairo_arc(cr, pos[k][0] + 3, pos[k][1] - 2.5, 1.1, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0x2a2a2a));
          cairo_fill(cr);
        }
        break;
      }
      case 3: {  // stacked tyres
        const double pos[][2] = {{13, 13}, {24, 20}, {14, 25}};
        for (auto& p : pos) {
          cairo_arc(cr, p[0], p[1], 8.5, 0, 2 * kPi);
          // The inner circle runs the opposite way, so cairo's default winding rule leaves it as a
          // hole. With two arcs in the same direction the tyre would be filled solid.
          cairo_arc_negative(cr, p[0], p[1], 3.8, 2 * kPi, 0);
          art::Dome(cr, Hex(0x2e2e2e), 0.4, 0.5);
          cairo_new_path(cr);
          for (int k = 0; k < 16; ++k) {
            double a = k * kPi / 8;
            cairo_move_to(cr, p[0] + std::cos(a) * 5.5, p[1] + std::sin(a) * 5.5);
            cairo_line_to(cr, p[0] + std::cos(a) * 8.2, p[1] + std::sin(a) * 8.2);
          }
          cairo_set_line_width(cr, 0.6);
          cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.4);
          cairo_stroke(cr);
        }
        break;
      }
      case 4: {  // rubble heap
        art::Rng rng(441);
        art::Glow(cr, c, c, 26, Hex(0x3a3836), 0.5);
        for (int i = 0; i < 22; ++i) {
          double a = rng.Uniform(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * 20;
          // Stones shrink towards the edge, which makes the heap look higher in the middle: the
          // factor falls from 1.3 at the centre to about 0.63 at distance 20. About three in ten
          // are mixed strongly towards the second colour.
          Rock(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Uniform(2, 5) * (1.3 - d / 30),
               Mix(Hex(0x8a8478), Hex(0x9a4a34), rng.Uniform() < 0.3 ? 0.8 : 0.0), 442 + i);
        }
        // A bent steel bar.
        cairo_move_to(cr, c - 14, c + 6);
        cairo_curve_to(cr, c - 4, c + 2, c + 2, c + 10, c + 16, c - 2);
        cairo_set_line_width(cr, 1.3);
        art::SetRgb(cr, Hex(0x5a3a2a));
        cairo_stroke(cr);
        break;
      }
      default: {  // burnt-out car
        // The car is drawn around the origin, so one translate and one rotate place it as a whole.
        // Scorch is called before the restore to share that frame.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, 0.15);
        RoundRect(cr, -12, -24, 24, 48, 6);
        art::Shade(cr, Hex(0x4a3a30), 0.25, 0.4);
        art::Texture(cr, Grain(64, 8, 4, 0.6, 451, 1.5), 1, 0.7);
        art::Rim(cr, 1.2, 0.55);
        art::Outline(cr, 0.7, Hex(0x1a1410), 0.9);
        cairo_new_path(cr);
        RoundRect(cr, -9, -10, 18, 22, 3);
        art::Shade(cr, Hex(0x2a2220), 0.2, 0.3);
        cairo_new_path(cr);
        RoundRect(cr, -10, -18, 20, 7, 2);
        art::SetRgb(cr, Hex(0x141010));
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2)
          for (int end = -1; end <= 1; end += 2) {
            // The wheels are centred on the body's sides at 12, so half of their width sticks out.
            RoundRect(cr, side * 12 - 2.5, end * 15 - 4.5, 5, 9, 1.5);
            art::SetRgb(cr, Hex(0x1c1c1c));
            cairo_fill(cr);
          }
        Scorch(cr, 0, 0, 18, 0.9, 452);
        cairo_restore(cr);
        break;
      }
    }
  });
}

Image Jungle(int index, int size) {
  return art::Render(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    switch (index) {
      case 1: Bush(cr, c, c, 20, Hex(0x3e7a24), 511, 70); break;
      case 2: {  // fern: fronds radiating from the centre
        art::Rng rng(521);
        for (int f = 0; f < 9; ++f) {
          double a = f * 2 * kPi / 9 + rng.Uniform(-0.2, 0.2), l = rng.Uniform(15, 20);
          double ex = c + std::cos(a) * l, ey = c + std::sin(a) * l;
          cairo_move_to(cr, c, c);
          cairo_line_to(cr, ex, ey);
          cairo_set_line_width(cr, 0.7);
          art::SetRgb(cr, Hex(0x2a4a14));
          cairo_stroke(cr);
          // Seven pairs of leaflets, from t 0.2 to 0.92, shrink towards the tip as w falls from
          // 4.6 to 1.36.
          for (double t = 0.2; t < 1; t += 0.12) {
            double px = c + std::cos(a) * l * t, py = c + std::sin(a) * l * t, w = 4.5 * (1 - t) + 1;
            for (int side = -1; side <= 1; side += 2) {
              double pa = a + side * 1.1;
              cairo_save(cr);
              // The leaflet's centre moves out by half of w while its half length is 0.55 w, so
              // its inner end just crosses the stem and leaves no gap.
              cairo_translate(cr, px + std::cos(pa) * w * 0.5, py + std::sin(pa) * w * 0.5);
              cairo_rotate(cr, pa);
              Ellipse(cr, 0, 0, w * 0.55, 0.9);
              // This depends on the frond's direction alone: about 0.85 for one pointing to the
              // upper left, 0.15 for the lower right.
              double lit = 0.5 - (std::cos(a) + std::sin(a)) * 0.25;
              art::SetRgb(cr, Mix(Hex(0x3a6a1c), Hex(0x8ab84a), lit));
              cairo_fill(cr);
              cairo_restore(cr);
            }
          }
        }
        break;
      }
      case 3: {  // mossy rocks
        Rock(cr, c - 5, c - 3, 10, Hex(0x7a7866), 531);
        Rock(cr, c + 8, c + 6, 7, Hex(0x6e6c5a), 532);
        Rock(cr, c - 4, c + 10, 5, Hex(0x84826e), 533);
        // The green glows act as moss and have to follow the rocks, which would cover them
        // otherwise.
        art::Glow(cr, c - 8, c - 8, 6, Hex(0x4a7a20), 0.7);
        art::Glow(cr, c + 10, c + 2, 4, Hex(0x4a7a20), 0.7);
        break;
      }
      case 4: {  // flowers in grass
        Bush(cr, c, c, 15, Hex(0x4a8a2a), 541, 40);
        art::Rng rng(542);
        for (int i = 0; i < 9; ++i) {
          double x = c + rng.Uniform(-11, 11), y = c + rng.Uniform(-11, 11);
          Rgb petal = i % 3 == 0 ? Hex(0xe04a6a) : i % 3 == 1 ? Hex(0xf0d040) : Hex(0xf0f0f0);
          for (int p = 0; p < 5; ++p) {
            double a = p * 2 * kPi / 5;
            // Petal centres are about 1.5 apart with a radius of 1.1, so neighbours overlap and
            // form a closed blossom.
            cairo_arc(cr, x + std::cos(a) * 1.3, y + std::sin(a) * 1.3, 1.1, 0, 2 * kPi);
            art::SetRgb(cr, petal);
            cairo_fill(cr);
          }
          cairo_arc(cr, x, y, 0.8, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0xe0a020));
          cairo_fill(cr);
        }
        break;
      }
      default: {  // fallen log
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -0.5);
        RoundRect(cr, -28, -6, 56, 12, 5.5);
        // The gradient runs across the log's thickness in the turned frame, so the light and dark
        // sides stay parallel to the trunk.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -6, 0, 6);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.4, 0.25);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 0.45, 0.32, 0.18);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.13, 0.07);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        art::Texture(cr, Grain(64, 4, 4, 0.6, 551, 1.5), 1, 0.6);
        cairo_new_path(cr);
        for (int k = 0; k < 9; ++k) {
          cairo_move_to(cr, -25 + k * 6, -5);
          cairo_curve_to(cr, -23 + k * 6, -1, -27 + k * 6, 2, -24 + k * 6, 5);
        }
        cairo_set_line_width(cr, 0.5);
        cairo_set_source_rgba(cr, 0.1, 0.06, 0.02, 0.6);
        cairo_stroke(cr);
        Ellipse(cr, 27, 0, 2.5, 5.5);
        art::Shade(cr, Hex(0xb08a5a), 0.3, 0.3);
        cairo_new_path(cr);
        cairo_restore(cr);
        // Comes after the restore, so the offsets are in canvas directions and not along the log.
        art::Glow(cr, c - 10, c + 2, 5, Hex(0x4a7a20), 0.8);
        break;
      }
    }
  });
}

Image Winter(int index, int size) {
  return art::Render(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    switch (index) {
      case 1: {  // snowy shrub
        Bush(cr, c, c, 20, Hex(0x2e5a3a), 611, 60);
        art::Rng rng(612);
        for (int i = 0; i < 16; ++i) {
          double a = rng.Uniform(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * 14;
          // The shift of 2 up and to the left puts the snow on the side from which Bush is lit.
          Ellipse(cr, c + std::cos(a) * d - 2, c + std::sin(a) * d - 2, rng.Uniform(2, 4), rng.Uniform(1.5, 3));
          art::Shade(cr, Hex(0xf2f6fa), 0.1, 0.2);
          cairo_new_path(cr);
        }
        break;
      }
      case 2: {  // rock capped with snow
        Rock(cr, c, c, 15, Hex(0x6a6e76), 621);
        Ellipse(cr, c - 3, c - 4, 10, 7);
        art::Shade(cr, Hex(0xf0f4fa), 0.1, 0.2);
        cairo_new_path(cr);
        break;
      }
      case 3: {  // bare frozen bush: twigs
        art::Rng rng(631);
        for (int b = 0; b < 9; ++b) {
          double a = rng.Uniform(0, 2 * kPi), x = c, y = c, l = rng.Uniform(10, 17);
          cairo_move_to(cr, x, y);
          // The twig wanders in four steps of l / 4, turning by up to 0.4 radians at each. x and y
          // keep the last point, where the frost bead is placed after the stroke.
          for (int s = 0; s < 4; ++s) {
            a += rng.Uniform(-0.4, 0.4);
            x += std::cos(a) * l / 4;
            y += std::sin(a) * l / 4;
            cairo_line_to(cr, x, y);
          }
          cairo_set_line_width(cr, 1.1);
          art::SetRgb(cr, Hex(0x4a3a2e));
          cairo_stroke(cr);
          cairo_arc(cr, x, y, 1.1, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0xe8f0f8));
          cairo_fill(cr);
        }
        break;
      }
      case 4: {  // snowdrift: a soft mound lit on its top-left slope
        Ellipse(cr, c, c, 24, 16);
        // The outer circle's radius equals the mound's half width of 24, and its last stop is
        // fully transparent. The left and right ends therefore fade into the ground, and no
        // outline is drawn.
        cairo_pattern_t* p = cairo_pattern_create_radial(c - 8, c - 6, 2, c, c, 24);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 0.85, 0.9, 0.97, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.68, 0.82, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        break;
      }
      default: {  // stump with a snow cap
        cairo_arc(cr, c, c, 11, 0, 2 * kPi);
        art::Shade(cr, Hex(0x6a4a2e), 0.3, 0.45);
        cairo_new_path(cr);
        for (int k = 1; k < 5; ++k) {
          // Stroking ring by ring matters: arcs gathered in one path would be joined by straight
          // lines.
          cairo_arc(cr, c, c, k * 2.2, 0, 2 * kPi);
          cairo_set_line_width(cr, 0.5);
          cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.6);
          cairo_stroke(cr);
        }
        Ellipse(cr, c - 2, c - 2, 8, 6);
        art::Shade(cr, Hex(0xf2f6fa), 0.1, 0.2);
        cairo_new_path(cr);
        break;
      }
    }
  });
}

Image Desert(int index, int size) {
  return art::Render(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    switch (index) {
      case 1: {  // dry thorn bush
        art::Rng rng(711);
        for (int b = 0; b < 40; ++b) {
          double a = rng.Uniform(0, 2 * kPi), l = rng.Uniform(6, 17);
          cairo_move_to(cr, c, c);
          // The first control point is 0.3 radians off the branch's direction, the second lies on
          // it. Branches thus leave the centre with a bend and end straight, at most 17 out on a
          // 40 canvas.
          cairo_curve_to(cr, c + std::cos(a + 0.3) * l * 0.4, c + std::sin(a + 0.3) * l * 0.4,
                         c + std::cos(a) * l * 0.7, c + std::sin(a) * l * 0.7, c + std::cos(a) * l,
                         c + std::sin(a) * l);
          cairo_set_line_width(cr, 0.6);
          art::SetRgb(cr, Mix(Hex(0x6a4a2a), Hex(0xa08050), rng.Uniform()));
          cairo_stroke(cr);
        }
        break;
      }
      case 2:  // rocks
        Rock(cr, c - 4, c - 2, 11, Hex(0xa07048), 721);
        Rock(cr, c + 9, c + 8, 6, Hex(0x8a6040), 722);
        break;
      case 3: {  // barrel cactus from above
        art::Rng rng(731);
        // The third value is the radius, used for both the body and the length of its ribs.
        const double pos[][3] = {{c - 4, c - 3, 10}, {c + 9, c + 7, 6}};
        for (auto& p : pos) {
          cairo_arc(cr, p[0], p[1], p[2], 0, 2 * kPi);
          art::Dome(cr, Hex(0x4a7a3a), 0.35, 0.5);
          cairo_new_path(cr);
          for (int k = 0; k < 12; ++k) {
            double a = k * kPi / 6;
            cairo_move_to(cr, p[0], p[1]);
            cairo_line_to(cr, p[0] + std::cos(a) * p[2], p[1] + std::sin(a) * p[2]);
          }
          cairo_set_line_width(cr, 0.5);
          cairo_set_source_rgba(cr, 0.1, 0.2, 0.05, 0.5);
          cairo_stroke(cr);
          cairo_arc(cr, p[0], p[1], 2, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0xe87aa0));
          cairo_fill(cr);
        }
        break;
      }
      case 4: {  // bleached skull and bones
        Ellipse(cr, c, c - 3, 7, 8);
        art::Dome(cr, Hex(0xe8e0cc), 0.3, 0.4);
        cairo_new_path(cr);
        for (int side = -1; side <= 1; side += 2) {
          Ellipse(cr, c + side * 2.8, c - 3, 1.8, 2.2);
          art::SetRgb(cr, Hex(0x3a2e20));
          cairo_fill(cr);
          // side mirrors the x offsets, so one curve serves both horns. Their tips end 16 out,
          // within the 18 that the canvas allows.
          cairo_move_to(cr, c + side * 5, c - 8);
          cairo_curve_to(cr, c + side * 12, c - 12, c + side * 14, c - 6, c + side * 16, c - 11);
          cairo_set_line_width(cr, 1.8);
          art::SetRgb(cr, Hex(0xd8ceb6));
          cairo_stroke(cr);
        }
        RoundRect(cr, c - 9, c + 8, 18, 2.4, 1.2);
        art::Shade(cr, Hex(0xe0d8c4), 0.3, 0.4);
        cairo_new_path(cr);
        break;
      }
      default: {  // clump of desert grass
        art::Rng rng(751);
        for (int t = 0; t < 4; ++t) {
          // A tuft lies up to 12 off centre on each axis and its blades are at most 12 long, so
          // they stay inside the half size of 28.
          double x = c + rng.Uniform(-12, 12), y = c + rng.Uniform(-12, 12);
          for (int b = 0; b < 14; ++b) {
            double a = rng.Uniform(0, 2 * kPi), l = rng.Uniform(5, 12);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
            cairo_set_line_width(cr, 0.8);
            art::SetRgb(cr, Mix(Hex(0x8a8a3a), Hex(0xd0c080), rng.Uniform()));
            cairo_stroke(cr);
          }
        }
        break;
      }
    }
  });
}

}  // namespace

// The size comes from the table and is passed on, so canvas and drawing can't disagree. Set 4 is
// served by the default branch; the lookup before it still requires a set from 1 to 4.
Image Decoration(int set, int index) {
  int size = DecorationSize(set, index);
  switch (set) {
    case 1: return City(index, size);
    case 2: return Jungle(index, size);
    case 3: return Winter(index, size);
    default: return Desert(index, size);
  }
}

}  // namespace battle
