/*
 * Paints the emblem in a fixed 420 by 250 design space, which DrawLogo shifts and scales into the
 * caller's box. Layers go down from back to front: mirrored wings, sign, title, ribbon, medallion.
 * The order matters, because the medallion covers the wings' inner ends and the sign's top edge,
 * and the ribbon covers the sign's bottom edge. Shapes are inked before their faces are painted,
 * so a dark outline stays around them.
 */
#include "logo.h"

#include <cmath>

#include "kit.h"
#include "shade.h"
#include "sketch.h"

namespace front {

namespace {

// A wing bar reaching from the medallion, ending in a chevron point.
void Wing(cairo_t* cr, double side) {
  cairo_save(cr);
  cairo_translate(cr, 210, 0);
  // A side of -1 mirrors the wing about x 210, the emblem's centre line.
  cairo_scale(cr, side, 1);
  for (int i = 0; i < 3; ++i) {
    // Each bar is 26 shorter than the one above: 150, 124, 98. The first tip lies 30 + 150 + 8 =
    // 188 from the centre, at x 398 or 22.
    double y = 34 + i * 12, len = 150 - i * 26;
    cairo_new_path(cr);
    cairo_move_to(cr, 30, y);
    cairo_line_to(cr, 30 + len, y);
    cairo_line_to(cr, 30 + len + 8, y + 4.5);
    cairo_line_to(cr, 30 + len, y + 9);
    cairo_line_to(cr, 30, y + 9);
    cairo_close_path(cr);
    art::SetRgb(cr, pal::kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    Plate(cr, pal::kBrass, 40 + i, 0.3, 0.8);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawLogo(cairo_t* cr, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);

  Wing(cr, 1);
  Wing(cr, -1);

  // The sign.
  ChamferRect(cr, 6, 86, 408, 122, 16);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 8, 88, 404, 118, 15);
  Plate(cr, pal::kSteel, 77, 0.45, 1.6);
  ChamferRect(cr, 20, 99, 380, 96, 10);
  Well(cr, pal::kOliveDark, 3);
  ChamferRect(cr, 23, 102, 374, 90, 8);
  Plate(cr, Darken(pal::kOlive, 0.1), 78, 0.5, 0);
  Wear(cr, 24, 103, 372, 88, 160, 79, 0.22);
  for (double rx : {15.0, 405.0})
    for (double ry : {106.0, 188.0}) Rivet(cr, rx, ry, 3.2);

  Lettering title;
  title.size = 60;
  title.fill = {1.0, 0.93, 0.66};
  title.fillBottom = pal::kBrass;
  title.outline_width = 3.2;
  title.tracking = 0.04;
  title.bold = 0.8;
  title.stencil = true;
  title.align = art::Align::Center;
  // Fitted after the tracking is set, since letter spacing widens the text; sunk then copies the
  // fitted size.
  title.size = FitSize(cr, "GRAVELMOOR", 360, title);
  // A drop of the lettering into the paint, then the lettering itself.
  Lettering sunk = title;
  sunk.fill = sunk.fillBottom = {0.05, 0.06, 0.03};
  sunk.outline = sunk.fill;
  // Grouped so that the fill and outline fade as one shape; drawn separately at half alpha, their
  // overlap would come out darker.
  cairo_push_group(cr);
  Letter(cr, "GRAVELMOOR", 212, 148 + CapHeight(title.size) / 2 + 2, sunk);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.5);
  Letter(cr, "GRAVELMOOR", 210, 148 + CapHeight(title.size) / 2, title);

  // Ribbon banner with the subtitle.
  cairo_new_path(cr);
  cairo_move_to(cr, 96, 198);
  cairo_line_to(cr, 324, 198);
  cairo_line_to(cr, 336, 215);
  cairo_line_to(cr, 324, 232);
  cairo_line_to(cr, 96, 232);
  cairo_line_to(cr, 84, 215);
  cairo_close_path(cr);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  Plate(cr, pal::kRed, 81, 0.35, 1.0);
  Lettering sub;
  sub.size = 15;
  sub.fill = pal::kKhaki;
  sub.fillBottom = pal::kKhakiDark;
  sub.outline_width = 1.6;
  sub.tracking = 0.22;
  sub.bold = 0.3;
  sub.align = art::Align::Center;
  Letter(cr, "ARMOURED ASSAULT", 210, 215 + CapHeight(sub.size) / 2, sub);

  // Star medallion over the sign's top edge.
  cairo_new_path(cr);
  cairo_arc(cr, 210, 52, 45, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, 210, 52, 43, 0, 2 * M_PI);
  art::Dome(cr, pal::kBrass, 0.5, 0.5);
  cairo_new_path(cr);
  for (int i = 0; i < 36; ++i) {
    double a = i * M_PI / 18;
    cairo_move_to(cr, 210 + 37 * std::cos(a), 52 + 37 * std::sin(a));
    cairo_line_to(cr, 210 + 41 * std::cos(a), 52 + 41 * std::sin(a));
  }
  art::SetRgb(cr, pal::kBrassDark);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, 210, 52, 34, 0, 2 * M_PI);
  Well(cr, Darken(pal::kOlive, 0.2), 2.5);
  StarPath(cr, 210, 53, 27, 11);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  art::Shade(cr, {0.97, 0.90, 0.68}, 0.3, 0.3);
  // Cairo's save and restore do not cover the current path, so it is cleared here to keep the star
  // out of the caller's next drawing.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace front
