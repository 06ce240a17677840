/*
 * Paints light and shadow on the path current in a Cairo context, sizing gradients from the path's
 * bounding box so that the light comes from the top left at any scale. Shade, Dome, Rim, Outline
 * and Texture keep the path, so a base fill can be followed by texture, rim and outline without
 * rebuilding the shape. Glow needs no prepared path and draws a circle of its own.
 */
#include "shade.h"

#include <algorithm>

#include "canvas.h"

namespace art {

Rgb Lighten(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darken(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

}  // namespace

void Shade(cairo_t* cr, Rgb base, double light, double dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(p, 0, Lighten(base, light));
  AddStop(p, 0.45, base);
  AddStop(p, 1, Darken(base, dark));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // Cairo holds its own reference while the pattern is the source, so this gives up only ours.
  cairo_pattern_destroy(p);
}

void Dome(cairo_t* cr, Rgb base, double light, double dark) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  double r = std::max(x1 - x0, y1 - y0) / 2;
  // For a 100 by 100 path at the origin r is 50: the highlight starts as a circle of radius 2.5 at
  // (32.5, 32.5) and spreads to radius 52.5 around (50, 50), a little past the sides.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.05, cx, cy, r * 1.05);
  AddStop(p, 0, Lighten(base, light));
  AddStop(p, 0.5, base);
  AddStop(p, 1, Darken(base, dark));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Rim(cairo_t* cr, double width, double alpha) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(p, 0, {1, 1, 1}, alpha);
  AddStop(p, 0.5, {1, 1, 1}, 0);
  // A second stop at the same place switches from clear white to clear black; without it the dark
  // half would fade in through grey.
  AddStop(p, 0.5, {0, 0, 0}, 0);
  AddStop(p, 1, {0, 0, 0}, alpha * 0.8);
  cairo_set_source(cr, p);
  // The clip hides the outer half of the stroke, so the width is doubled: a width of 3 strokes 6
  // and shows 3 inside the edge.
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void Outline(cairo_t* cr, double width, Rgb c, double alpha) {
  SetRgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

void Texture(cairo_t* cr, const Image& tex, double texels, double amount) {
  // Overlay blending keeps the base hue and adds the texture's light and dark.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
  SetSourceImage(cr, tex, texels);
  cairo_paint_with_alpha(cr, amount);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(p, 0, c, alpha);
  AddStop(p, 0.35, c, alpha * 0.55);
  AddStop(p, 0.7, c, alpha * 0.18);
  AddStop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 6.283185307179586);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace art
