/*
 * Draws small tanks, guns, aircraft, bonuses and terrain tiles onto a cairo context the caller
 * owns. Most pieces save the context, move to their centre, scale a fixed design grid to the
 * requested size, build paths for Outlined or DomeOutlined, and restore. Tile painters such as
 * SketchBrick and SketchWater work directly from the top left corner and leave the colour they set
 * behind. Within a piece the order of calls is the stacking order, so parts drawn later hide the
 * inner ends of earlier ones.
 */
#include "sketch.h"

#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "shade.h"

namespace front {

namespace {

// Consumes the current path. The ink stroke preserves it for Shade, and the final new_path drops
// it, since a leftover point would be joined by a line to the next arc. The width is in user
// units: inside SketchTank at len 96 the scale is 2, so 1.2 is drawn 2.4 wide.
void Outlined(cairo_t* cr, Rgb base, double width = 1.2, double light = 0.3, double dark = 0.35) {
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  art::Shade(cr, base, light, dark);
  cairo_new_path(cr);
}

// Follows the same steps as Outlined and consumes the path too, but hands it to Dome for the round
// parts.
void DomeOutlined(cairo_t* cr, Rgb base, double width = 1.2) {
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  art::Dome(cr, base, 0.5, 0.45);
  cairo_new_path(cr);
}

}  // namespace

// Replaces the current path with a star and paints nothing, so the caller chooses the fill. Ten
// points 36 degrees apart alternate between the outer and inner radius, starting at the top.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The grid is 48 units long with the front towards -y, so angle 0 points up and positive angles
// turn clockwise. Guns may reach past the grid: the Heavy muzzle ends at -31, which at len 96 is
// 62 from the centre rather than 48.
void SketchTank(cairo_t* cr, double cx, double cy, double len, double angle, TankKind kind, Rgb paint) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  double s = len / 48.0;
  cairo_scale(cr, s, s);
  bool heavy = kind == TankKind::Heavy;
  double hw = heavy ? 16 : kind == TankKind::Light ? 12 : 14;  // half width of the hull
  double tw = heavy ? 8 : 7;                                   // track width
  // Tracks with treads.
  for (int side = -1; side <= 1; side += 2) {
    // Tucks each track 2 units under the hull, which is drawn later. With a half width of 14 and a
    // track width of 7, the left track runs from -19 to -12.
    double x = side < 0 ? -hw - tw + 2 : hw - 2;
    RoundRect(cr, x, -22, tw, 44, 2.5);
    Outlined(cr, {0.20, 0.20, 0.19}, 1.2, 0.25, 0.3);
    for (int i = 0; i < 11; ++i) {
      cairo_move_to(cr, x + 1, -20 + i * 4);
      cairo_line_to(cr, x + tw - 1, -20 + i * 4);
    }
    art::SetRgb(cr, {0.06, 0.06, 0.06}, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // Hull.
  ChamferRect(cr, -hw, -20, hw * 2, 40, 5);
  Outlined(cr, paint, 1.4);
  // The engine deck sits at the rear, and its three lines at 13.5, 15.1 and 16.7 stay inside the
  // 12 to 17 band.
  cairo_rectangle(cr, -hw + 3, 12, hw * 2 - 6, 5);
  art::SetRgb(cr, Darken(paint, 0.35));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -hw + 4, 13 + i * 1.6 + 0.5);
    cairo_line_to(cr, hw - 4, 13 + i * 1.6 + 0.5);
  }
  art::SetRgb(cr, Darken(paint, 0.6), 0.8);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  // Weapon.
  if (kind == TankKind::Rocket) {
    // Two launch pods lie side by side, each with two dark mouths 4 units apart at the front. The
    // dome drawn afterwards covers their inner corners.
    for (int side = -1; side <= 1; side += 2) {
      RoundRect(cr, side * 6.5 - 4, -18, 8, 22, 1.5);
      Outlined(cr, Darken(paint, 0.15), 1.2);
      for (int k = 0; k < 2; ++k) {
        cairo_arc(cr, side * 6.5 - 2 + k * 4, -16, 1.3, 0, 2 * M_PI);
        art::SetRgb(cr, pal::kInk);
        cairo_fill(cr);
      }
    }
    cairo_arc(cr, 0, 6, 7, 0, 2 * M_PI);
    DomeOutlined(cr, paint);
  } else {
    double bl = kind == TankKind::Light ? 22 : heavy ? 30 : 27;
    double bw = heavy ? 3.2 : kind == TankKind::Light ? 2.4 : 3.0;
    // Heavy gets two barrels 3.4 units either side of the centre line, the others one in the
    // middle. Barrels start at y = 0 so that the turret drawn next hides their inner ends.
    for (int b = 0; b < (heavy ? 2 : 1); ++b) {
      double bx = heavy ? (b == 0 ? -3.4 : 3.4) : 0;
      cairo_rectangle(cr, bx - bw / 2, -bl, bw, bl);
      Outlined(cr, Darken(paint, 0.1), 1.1, 0.4, 0.3);
      cairo_rectangle(cr, bx - bw / 2 - 0.8, -bl - 1, bw + 1.6, 4);
      Outlined(cr, Darken(paint, 0.25), 1.0);
    }
    double tr = heavy ? 11.5 : kind == TankKind::Light ? 8 : 10;
    // Both turret shapes are centred on (0, 2). Player shares the size of Medium but takes the
    // round turret in the other branch, along with Light.
    if (kind == TankKind::Medium || heavy) {
      ChamferRect(cr, -tr, -tr + 2, tr * 2, tr * 2, tr * 0.45);
      Outlined(cr, paint, 1.3, 0.4, 0.4);
    } else {
      cairo_arc(cr, 0, 2, tr, 0, 2 * M_PI);
      DomeOutlined(cr, paint, 1.3);
    }
    cairo_arc(cr, 3, 5, tr * 0.32, 0, 2 * M_PI);
    DomeOutlined(cr, Darken(paint, 0.2), 0.9);
  }
  if (kind == TankKind::Player) {
    // Drawn last so that it lies over the turret's rim, to the left of the barrel.
    StarPath(cr, -5, -9, 3.2, 1.3);
    art::SetRgb(cr, {0.95, 0.9, 0.7});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void SketchGun(cairo_t* cr, double cx, double cy, double size, double angle, bool rocket) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 48.0;
  cairo_scale(cr, s, s);
  ChamferRect(cr, -21, -21, 42, 42, 8);
  Outlined(cr, {0.42, 0.42, 0.40}, 1.4);
  for (double rx : {-15.0, 15.0})
    for (double ry : {-15.0, 15.0}) Rivet(cr, rx, ry, 1.8);
  // Turning the context only now leaves the base plate and rivets square to the grid while the
  // weapon swings round.
  cairo_rotate(cr, angle);
  if (rocket) {
    for (int side = -1; side <= 1; side += 2) {
      RoundRect(cr, side * 7 - 4, -20, 8, 24, 1.5);
      Outlined(cr, {0.35, 0.38, 0.30}, 1.2);
    }
  } else {
    cairo_rectangle(cr, -2, -26, 4, 26);
    Outlined(cr, {0.36, 0.38, 0.36}, 1.1, 0.4, 0.3);
  }
  // The dome of radius 11 is drawn over the weapon and hides the inner ends of barrel or pods.
  cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
  DomeOutlined(cr, {0.40, 0.44, 0.34}, 1.3);
  cairo_restore(cr);
}

void SketchRadar(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 48.0;
  cairo_scale(cr, s, s);
  // Twelve bags stand 30 degrees apart. The inner save and restore stops the rotations from piling
  // up. At the inner radius of 16 there are only about 8.4 units of arc for each bag 12 wide, so
  // neighbours overlap and the later one lies on top.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_save(cr);
    cairo_rotate(cr, a);
    RoundRect(cr, -6, -23, 12, 7, 3);
    Outlined(cr, {0.55, 0.50, 0.36}, 1.0);
    cairo_restore(cr);
  }
  cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
  Outlined(cr, {0.40, 0.42, 0.40}, 1.2);
  cairo_save(cr);
  cairo_rotate(cr, -0.6);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 6, 15, M_PI * 1.15, M_PI * 1.85);
  // Running the second arc backwards brings the path home along the inside and closes a crescent.
  // In the middle it spans y = -9 to -3, so the dish is 6 units thick there.
  cairo_arc_negative(cr, 0, 10, 13, M_PI * 1.8, M_PI * 1.2);
  cairo_close_path(cr);
  Outlined(cr, {0.80, 0.82, 0.80}, 1.2, 0.3, 0.4);
  cairo_move_to(cr, 0, 2);
  cairo_line_to(cr, 0, -7);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  art::Glow(cr, 0, 0, 4, {1, 0.2, 0.1}, 0.9);
  cairo_restore(cr);
}

void SketchBrick(cairo_t* cr, double x, double y, double size, Rgb brick) {
  double bh = size / 4, bw = size / 2;
  // The mortar is painted first and shows through the 0.6 gap left round each brick. That gap does
  // not scale with size.
  art::SetRgb(cr, {0.30, 0.27, 0.24});
  cairo_rectangle(cr, x, y, size, size);
  cairo_fill(cr);
  for (int r = 0; r < 4; ++r)
    for (int c = -1; c < 2; ++c) {
      // Odd courses shift by half a brick, and the column at -1 fills the gap this opens on the
      // left. For size 32 at x = 0, course 1 starts at -8 and is cut to 0 to 8; in course 0 the
      // same column has no width left and is skipped.
      double bx = x + c * bw + (r % 2 ? bw / 2 : 0), by = y + r * bh;
      double x0 = std::max(bx, x), x1 = std::min(bx + bw, x + size);
      if (x1 - x0 < 1) continue;
      cairo_rectangle(cr, x0 + 0.6, by + 0.6, x1 - x0 - 1.2, bh - 1.2);
      // The tone depends on course, column and x, so redrawing a tile gives the same bricks.
      // Adding 5 keeps the column argument positive.
      Rgb tone = Mix(brick, Darken(brick, 0.35), art::Hash01(r, c + 5, static_cast<uint32_t>(x)));
      art::Shade(cr, tone, 0.25, 0.3);
      cairo_new_path(cr);
    }
}

void SketchBlock(cairo_t* cr, double x, double y, double size) {
  // Insetting by 0.5 keeps the outline, 1 unit wide and centred on the edge, within the tile.
  ChamferRect(cr, x + 0.5, y + 0.5, size - 1, size - 1, size * 0.12);
  Outlined(cr, {0.55, 0.56, 0.55}, 1.0, 0.35, 0.4);
  ChamferRect(cr, x + size * 0.2, y + size * 0.2, size * 0.6, size * 0.6, size * 0.08);
  art::Shade(cr, {0.48, 0.49, 0.48}, 0.3, 0.3);
  cairo_new_path(cr);
  for (double rx : {0.12, 0.88})
    for (double ry : {0.12, 0.88}) Rivet(cr, x + size * rx, y + size * ry, size * 0.05);
}

void SketchWater(cairo_t* cr, double x, double y, double size) {
  cairo_rectangle(cr, x, y, size, size);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + size, y + size);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.36, 0.50);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.20, 0.32);
  // The context holds its own reference to the pattern, so the destroy after the fill only gives
  // up ours.
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  art::SetRgb(cr, {0.7, 0.85, 0.95}, 0.5);
  cairo_set_line_width(cr, size * 0.025);
  for (int i = 0; i < 4; ++i) {
    // Odd ripples start 0.3 of the size further right, which staggers the rows. The furthest ends
    // at 0.72 of the width.
    double wy = y + size * (0.2 + i * 0.22), wx = x + size * (0.1 + (i % 2) * 0.3);
    cairo_move_to(cr, wx, wy);
    cairo_curve_to(cr, wx + size * 0.1, wy - size * 0.05, wx + size * 0.2, wy + size * 0.05, wx + size * 0.32, wy);
    cairo_stroke(cr);
  }
}

void SketchSwamp(cairo_t* cr, double x, double y, double size) {
  cairo_rectangle(cr, x, y, size, size);
  art::SetRgb(cr, {0.22, 0.26, 0.14});
  cairo_fill(cr);
  // Seeding from the position makes a tile look the same each time it is drawn there; x = 32, y =
  // 64 gives seed 288. The sum must not be negative, because it is converted to unsigned.
  art::Rng rng(static_cast<uint32_t>(x * 7 + y));
  for (int i = 0; i < 6; ++i) {
    double px = x + rng.Uniform(0.15, 0.85) * size, py = y + rng.Uniform(0.15, 0.85) * size;
    cairo_new_path(cr);
    cairo_arc(cr, px, py, size * rng.Uniform(0.08, 0.16), 0, 2 * M_PI);
    art::SetRgb(cr, {0.30, 0.34, 0.16}, 0.9);
    cairo_fill(cr);
  }
  // The blades collect in one path and are stroked together after the loop. Their sideways lean is
  // up to 2 units whatever the tile size, while their height follows it.
  for (int i = 0; i < 8; ++i) {
    double px = x + rng.Uniform(0.1, 0.9) * size, py = y + rng.Uniform(0.1, 0.9) * size;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + rng.Uniform(-2, 2), py - size * 0.12);
  }
  art::SetRgb(cr, {0.45, 0.50, 0.22});
  cairo_set_line_width(cr, size * 0.02);
  cairo_stroke(cr);
}

void SketchGround(cairo_t* cr, double x, double y, double w, double h, Rgb tone, unsigned seed) {
  // The minimum of 4 keeps the image from being empty when w or h is tiny. The rectangle filled at
  // the end still limits the result to w by h.
  int iw = std::max(4, static_cast<int>(w)), ih = std::max(4, static_cast<int>(h));
  Image img(iw, ih);
  for (int j = 0; j < ih; ++j)
    for (int i = 0; i < iw; ++i) {
      // Noise is sampled from the patch's own corner, so x and y do not alter the texture: equal
      // seeds and tones repeat the same pattern elsewhere.
      double n = art::Fbm(i, j, 64, 4, 4, 0.55, seed);
      double g = art::Hash01(i, j, seed);
      Rgb c = Mix(Darken(tone, 0.3), Lighten(tone, 0.15), n);
      if (g > 0.9) c = Lighten(c, 0.15);
      if (g < 0.08) c = Darken(c, 0.2);
      uint8_t* p = img.At(i, j);
      // There is no clamp here, so the conversion relies on channels that already lie between 0
      // and 1.
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = 255;
    }
  cairo_save(cr);
  // Done between save and restore so that the caller's own source comes back afterwards.
  art::SetSourceImage(cr, img, 1, x, y);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void SketchHedgehog(cairo_t* cr, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 48.0;
  cairo_scale(cr, s, s);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // Each beam passes through the centre, so three of them 60 degrees apart give six evenly
    // spaced arms. The small dome then covers the crossing.
    cairo_rotate(cr, i * M_PI / 3 + 0.3);
    cairo_rectangle(cr, -18, -2.5, 36, 5);
    Outlined(cr, {0.40, 0.36, 0.32}, 1.2);
    cairo_restore(cr);
  }
  cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
  DomeOutlined(cr, {0.45, 0.40, 0.35}, 1);
  cairo_restore(cr);
}

void SketchWire(cairo_t* cr, double x, double y, double size) {
  art::SetRgb(cr, {0.70, 0.70, 0.66}, 0.9);
  cairo_set_line_width(cr, size * 0.025);
  for (int i = 0; i < 4; ++i) {
    double oy = y + size * (0.15 + i * 0.23);
    cairo_move_to(cr, x, oy);
    // Each step is relative to the previous end and advances by size / 8, so eight of them span
    // the tile exactly and return to the same height. Strands therefore meet those of a tile of
    // equal size beside it.
    for (int k = 0; k < 8; ++k) cairo_rel_curve_to(cr, size / 16, -size / 12, size / 8, size / 12, size / 8, 0);
    cairo_stroke(cr);
  }
  // The barbs reuse the strand heights 0.15 + 0.23 i, so a change to one formula needs the other.
  // They are stroked once, with the colour and width set at the top.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      double bx = x + size * (0.12 + k * 0.25), by = y + size * (0.15 + i * 0.23);
      cairo_move_to(cr, bx - size * 0.04, by - size * 0.04);
      cairo_line_to(cr, bx + size * 0.04, by + size * 0.04);
      cairo_move_to(cr, bx + size * 0.04, by - size * 0.04);
      cairo_line_to(cr, bx - size * 0.04, by + size * 0.04);
    }
  cairo_stroke(cr);
}

// Picks a symbol by number on a 48-unit grid. A kind outside 0 to 7, negative values included,
// falls through to the mines. Symbols have to fit the recess of radius 17 drawn just before them.
void SketchBonus(cairo_t* cr, double cx, double cy, double size, int kind) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 48.0;
  cairo_scale(cr, s, s);
  // Every bonus sits on a round brass-rimmed token.
  cairo_arc(cr, 0, 0, 21, 0, 2 * M_PI);
  DomeOutlined(cr, pal::kBrass, 1.6);
  cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
  Well(cr, {0.14, 0.16, 0.10}, 2);
  const Rgb sym = {0.96, 0.88, 0.62};
  switch (kind) {
    case 0:  // star
      StarPath(cr, 0, 1, 13, 5.5);
      Outlined(cr, {1.0, 0.85, 0.3}, 1.2);
      break;
    case 1:  // strike: a falling bomb
      cairo_save(cr);
      // The narrow scale applies only while the arc is built; restoring it before Outlined keeps
      // the ink evenly thick around the ellipse.
      cairo_scale(cr, 0.7, 1);
      cairo_arc(cr, 0, 2, 9, 0, 2 * M_PI);
      cairo_restore(cr);
      Outlined(cr, {0.5, 0.55, 0.45}, 1.2);
      cairo_move_to(cr, -5, -12);
      cairo_line_to(cr, 5, -12);
      cairo_line_to(cr, 2, -6);
      cairo_line_to(cr, -2, -6);
      cairo_close_path(cr);
      Outlined(cr, {0.5, 0.55, 0.45}, 1.0);
      break;
    case 2:  // defend: a shield
      cairo_move_to(cr, -10, -11);
      cairo_line_to(cr, 10, -11);
      cairo_line_to(cr, 10, 0);
      cairo_curve_to(cr, 10, 7, 4, 11, 0, 13);
      cairo_curve_to(cr, -4, 11, -10, 7, -10, 0);
      cairo_close_path(cr);
      Outlined(cr, {0.35, 0.55, 0.85}, 1.2);
      break;
    case 3:  // repair: a spanner
      cairo_save(cr);
      cairo_rotate(cr, M_PI / 4);
      cairo_rectangle(cr, -2.5, -6, 5, 18);
      // Without a new sub-path, cairo would draw a line from the shaft to the start of the ring.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, -9, 6, 0, 2 * M_PI);
      Outlined(cr, {0.75, 0.78, 0.80}, 1.2);
      // Cuts the jaw by painting over the ring in the colour given to Well above. If that colour
      // changes, this one must follow or the notch will show as a patch.
      cairo_rectangle(cr, -2, -16, 4, 7);
      art::SetRgb(cr, {0.14, 0.16, 0.10});
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case 4:  // timestop: a stopwatch
      cairo_arc(cr, 0, 2, 10, 0, 2 * M_PI);
      Outlined(cr, sym, 1.2);
      cairo_rectangle(cr, -2, -12, 4, 4);
      Outlined(cr, sym, 1.0);
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 0, -5);
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 5, 4);
      art::SetRgb(cr, pal::kInk);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      break;
    case 5:  // live: a heart
      cairo_move_to(cr, 0, 12);
      cairo_curve_to(cr, -16, 1, -8, -14, 0, -5);
      cairo_curve_to(cr, 8, -14, 16, 1, 0, 12);
      cairo_close_path(cr);
      Outlined(cr, {0.9, 0.2, 0.15}, 1.2);
      break;
    case 6:  // nuke: the trefoil
      cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
      art::SetRgb(cr, {0.95, 0.75, 0.1});
      cairo_fill(cr);
      // Each blade is a wedge from the centre, 1 radian wide, and the three point up, lower right
      // and lower left. They share one fill with the hub, which closes the gaps between them near
      // the centre.
      for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 3;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 11, a - 0.5, a + 0.5);
        cairo_close_path(cr);
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 2.4, 0, 2 * M_PI);
      art::SetRgb(cr, pal::kInk);
      cairo_fill(cr);
      break;
    case 7:  // immort: a helmet
      // With y pointing down, pi to 2 pi is the upper half circle. The two lines after it add a
      // brim 2 units wider on each side.
      cairo_arc(cr, 0, 3, 12, M_PI, 2 * M_PI);
      cairo_line_to(cr, 14, 5);
      cairo_line_to(cr, -14, 5);
      cairo_close_path(cr);
      Outlined(cr, {0.42, 0.48, 0.26}, 1.2);
      break;
    default:  // mines
      cairo_arc(cr, 0, 1, 10, 0, 2 * M_PI);
      DomeOutlined(cr, {0.35, 0.38, 0.30}, 1.2);
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_arc(cr, 6 * std::cos(a), 1 + 6 * std::sin(a), 1.4, 0, 2 * M_PI);
        art::SetRgb(cr, pal::kInk);
        cairo_fill(cr);
      }
      art::Glow(cr, 0, 1, 4, {1, 0.2, 0.1}, 1);
      break;
  }
  cairo_restore(cr);
}

void SketchFighter(cairo_t* cr, double cx, double cy, double span) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = span / 48.0;
  cairo_scale(cr, s, s);
  // Runs from the nose down the right side and back up the left with x negated, so a change to one
  // half needs its mirror in the other. The wingtips at -24 and 24 make span the full width.
  cairo_move_to(cr, 0, -24);
  cairo_line_to(cr, 3, -12);
  cairo_line_to(cr, 24, 4);
  cairo_line_to(cr, 24, 8);
  cairo_line_to(cr, 4, 6);
  cairo_line_to(cr, 4, 14);
  cairo_line_to(cr, 10, 20);
  cairo_line_to(cr, 10, 23);
  cairo_line_to(cr, 0, 21);
  cairo_line_to(cr, -10, 23);
  cairo_line_to(cr, -10, 20);
  cairo_line_to(cr, -4, 14);
  cairo_line_to(cr, -4, 6);
  cairo_line_to(cr, -24, 8);
  cairo_line_to(cr, -24, 4);
  cairo_line_to(cr, -3, -12);
  cairo_close_path(cr);
  Outlined(cr, {0.52, 0.56, 0.58}, 1.3);
  cairo_save(cr);
  cairo_scale(cr, 0.5, 1);
  cairo_arc(cr, 0, -10, 4, 0, 2 * M_PI);
  cairo_restore(cr);
  DomeOutlined(cr, {0.3, 0.5, 0.7}, 0.8);
  cairo_restore(cr);
}

void SketchBomber(cairo_t* cr, double cx, double cy, double span) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = span / 64.0;
  cairo_scale(cr, s, s);
  // Wings go down first so that the fuselage covers their joint. The engine pods come last and
  // start at y = -7, ahead of the wing's leading edge.
  cairo_move_to(cr, -32, 2);
  cairo_line_to(cr, -4, -6);
  cairo_line_to(cr, 4, -6);
  cairo_line_to(cr, 32, 2);
  cairo_line_to(cr, 32, 6);
  cairo_line_to(cr, -32, 6);
  cairo_close_path(cr);
  Outlined(cr, {0.40, 0.44, 0.32}, 1.3);
  RoundRect(cr, -4.5, -24, 9, 48, 4.5);
  Outlined(cr, {0.42, 0.46, 0.34}, 1.3);
  cairo_rectangle(cr, -12, 19, 24, 4);
  Outlined(cr, {0.40, 0.44, 0.32}, 1.1);
  for (double ex : {-20.0, -11.0, 11.0, 20.0}) {
    RoundRect(cr, ex - 2.5, -7, 5, 10, 2);
    Outlined(cr, {0.30, 0.32, 0.28}, 1.0);
  }
  cairo_restore(cr);
}

void SketchHelicopter(cairo_t* cr, double cx, double cy, double len) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = len / 64.0;
  cairo_scale(cr, s, s);
  cairo_rectangle(cr, -1.8, 6, 3.6, 26);
  Outlined(cr, {0.36, 0.40, 0.28}, 1.0);
  cairo_rectangle(cr, -8, 29, 16, 3);
  Outlined(cr, {0.36, 0.40, 0.28}, 1.0);
  cairo_save(cr);
  cairo_scale(cr, 0.62, 1);
  cairo_arc(cr, 0, -4, 14, 0, 2 * M_PI);
  cairo_restore(cr);
  Outlined(cr, {0.40, 0.45, 0.30}, 1.3);
  cairo_save(cr);
  cairo_scale(cr, 0.5, 1);
  cairo_arc(cr, 0, -12, 6, 0, 2 * M_PI);
  cairo_restore(cr);
  DomeOutlined(cr, {0.3, 0.5, 0.7}, 0.8);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The 0.35 offset turns the cross about 20 degrees away from the tail boom. Blades are filled
    // one by one at 0.75 opacity, so the body shows through and their shared centre is darker.
    cairo_rotate(cr, 0.35 + i * M_PI / 2);
    cairo_rectangle(cr, -1.6, -30, 3.2, 30);
    art::SetRgb(cr, {0.15, 0.15, 0.14}, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, 0, -4, 2.5, 0, 2 * M_PI);
  DomeOutlined(cr, {0.5, 0.5, 0.5}, 0.8);
  cairo_restore(cr);
}

void SketchMan(cairo_t* cr, double cx, double cy, double size, double angle, Rgb uniform) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  double s = size / 18.0;
  cairo_scale(cr, s, s);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 2, 6.5, 0, 2 * M_PI);
  cairo_restore(cr);
  Outlined(cr, uniform, 0.9);
  // The rifle points to -y and turns with the body. It lies over the shoulders, while the helmet
  // drawn next overlaps its inner edge.
  cairo_rectangle(cr, 3, -8, 1.6, 9);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, 0, 0.5, 3.6, 0, 2 * M_PI);
  DomeOutlined(cr, Darken(uniform, 0.15), 0.8);
  cairo_restore(cr);
}

}  // namespace front
