/*
 * Provides path shapes, repeated drawing, noise textures and damage marks for cairo pictures. The
 * shape functions only add to the current path; the caller fills, strokes or clips it and clears
 * it when it is kept. Grain and Camo return finished images, while Scorch paints straight onto the
 * context.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

#include "shade.h"

namespace battle {

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so the corner arcs can't overlap: a 4 x 10 box with
  // radius 3 gets 2 and has half-circle ends.
  r = std::min({r, w / 2, h / 2});
  // Without a new subpath cairo would join the first arc to the previous point. The straight sides
  // come from the lines cairo adds between arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<double>& xy) {
  // Fewer than two points add nothing, and an odd value left at the end is ignored.
  if (xy.size() < 4) return;
  cairo_move_to(cr, xy[0], xy[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path survives the restore, so a later stroke has an even width and isn't stretched by rx
  // and ry. Neither radius may be zero, as cairo rejects such a scale and puts the context into an
  // error state.
  cairo_restore(cr);
}

void Wrapped(cairo_t* cr, double period, const std::function<void()>& fn) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // The saved state doesn't include the path, so fn has to use up or clear its own path, and
      // it must draw the same thing on each call. With period 48, a dot at x = 47 with radius 3
      // also appears at -1 and covers the left edge.
      cairo_save(cr);
      cairo_translate(cr, dx * period, dy * period);
      fn();
      cairo_restore(cr);
    }
}

Image Grain(int size, int cells, int octaves, double gain, uint32_t seed, double contrast) {
  art::Palette grey{{0, {0, 0, 0}}, {1, {1, 1, 1}}};
  return art::Paint(size, size, grey, [&](int x, int y) {
    double v = art::Fbm(x, y, size, cells, octaves, gain, seed);
    // Doubles the distance from the middle, then scales it: a noise value of 0.6 gives 0.7 at
    // contrast 1 and 0.62 at contrast 0.6.
    return 0.5 + (v - 0.5) * 2 * contrast;
  });
}

Image Camo(int size, Rgb base, Rgb mid, Rgb dark, uint32_t seed, int cells) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double a = art::Fbm(x, y, size, cells, 4, 0.5, seed);
      double b = art::Fbm(x, y, size, cells + 1, 4, 0.5, seed + 77);
      Rgb c = base;
      if (a > 0.56) c = mid;
      // Tested last, so dark wins where both blotches overlap. Its noise has another seed and cell
      // count, so its shapes don't follow the mid ones.
      if (b > 0.6) c = dark;
      double g = art::Fbm(x, y, size, cells * 4, 2, 0.5, seed + 9) - 0.5;
      c = art::Mix(c, g > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, std::fabs(g) * 0.25);
      uint8_t* p = img.At(x, y);
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255);
      p[3] = 255;
    }
  return img;
}

namespace {

enum CornerType { kSharp, kRound, kBite };

void BuildMask(cairo_t* cr, int mask, double size, double inset, double round, double bite) {
  bool tl = mask & 1, tr = mask & 2, bl = mask & 4, br = mask & 8;
  bool top = tl || tr, bottom = bl || br, left = tl || bl, right = tr || br;
  double x0 = left ? 0 : inset, x1 = right ? size : size - inset;
  double y0 = top ? 0 : inset, y1 = bottom ? size : size - inset;
  // An unset corner depends on its two edges: both open gives a bite, both closed a rounding, and
  // one open a plain point on the cell's border. Mask 1 thus gives sharp corners at top left, top
  // right and bottom left and a rounded one at bottom right; mask 6 gives bites at top left and
  // bottom right.
  auto type = [&](bool set, bool e1, bool e2) {
    if (set) return kSharp;
    if (e1 && e2) return kBite;
    if (!e1 && !e2) return kRound;
    return kSharp;
  };
  struct Corner {
    double x, y, a0, sx, sy;
    CornerType t;
  };
  // The corners must stay in clockwise order on screen, since each is joined to the one before. a0
  // turns the same arc to fit each corner, and sx and sy point into the cell.
  Corner cs[4] = {
      {x0, y0, 0, 1, 1, type(tl, left, top)},
      {x1, y0, kPi / 2, -1, 1, type(tr, top, right)},
      {x1, y1, kPi, -1, -1, type(br, right, bottom)},
      {x0, y1, 1.5 * kPi, 1, -1, type(bl, bottom, left)},
  };
  cairo_new_sub_path(cr);
  for (const Corner& c : cs) {
    switch (c.t) {
      case kSharp:
        cairo_line_to(cr, c.x, c.y);
        break;
      case kRound:
        cairo_arc(cr, c.x + c.sx * round, c.y + c.sy * round, round, c.a0 + kPi, c.a0 + 1.5 * kPi);
        break;
      case kBite:
        // Runs against the direction of the outline, so the arc cuts into the surface around the
        // cell's corner.
        cairo_arc_negative(cr, c.x, c.y, bite, c.a0 + kPi / 2, c.a0);
        break;
    }
  }
  cairo_close_path(cr);
}

}  // namespace

void MaskPath(cairo_t* cr, int mask, double size, double inset, double round, double bite) {
  BuildMask(cr, mask, size, inset, round, bite);
}

void MaskPathOffset(cairo_t* cr, int mask, double size, double inset, double round, double bite, double by) {
  // Inset and rounding change by opposite amounts, so the rounded corners keep their centre: inset
  // 4, round 6 and by 2 become 6 and 4. Open edges stay on the border, so neighbours still meet.
  // The 0.5 floor keeps both radii positive.
  BuildMask(cr, mask, size, inset + by, std::max(0.5, round - by), std::max(0.5, bite + by));
}

void Scorch(cairo_t* cr, double cx, double cy, double radius, double amount, uint32_t seed) {
  art::Rng rng(seed);
  // Even an amount of 0 leaves two blots, but no dents or scratches; 0.5 gives 5 blots, 2 dents
  // and 2 scratches. Start with an empty path, because the first arc would be joined to it.
  int blots = static_cast<int>(2 + amount * 6);
  for (int i = 0; i < blots; ++i) {
    double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0, radius * 0.8);
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
    double r = rng.Uniform(2.5, 5.5) * (0.7 + amount * 0.6);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.04, 0.03, 0.85 * std::min(1.0, 0.5 + amount));
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.12, 0.1, 0.08, 0.45 * amount + 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.18, 0.15, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one made here;
    // leaving it out would leak a pattern per blot.
    cairo_pattern_destroy(p);
  }
  // Dents: a dark crescent with a lit rim on its lower right (light from the top left).
  int dents = static_cast<int>(amount * 5);
  for (int i = 0; i < dents; ++i) {
    double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0, radius * 0.7);
    double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d, r = rng.Uniform(1.2, 2.4);
    cairo_set_line_width(cr, 0.7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_arc(cr, x, y, r, kPi * 0.9, kPi * 1.9);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.45);
    cairo_arc(cr, x, y, r, kPi * -0.1, kPi * 0.9);
    cairo_stroke(cr);
  }
  // Bright scratches of bare metal.
  int scratches = static_cast<int>(amount * 4);
  cairo_set_line_width(cr, 0.45);
  for (int i = 0; i < scratches; ++i) {
    double x = cx + rng.Uniform(-radius, radius) * 0.7, y = cy + rng.Uniform(-radius, radius) * 0.7;
    double a = rng.Uniform(0, kPi), l = rng.Uniform(2, 6);
    cairo_set_source_rgba(cr, 0.85, 0.82, 0.75, 0.6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
    cairo_stroke(cr);
  }
}

}  // namespace battle
