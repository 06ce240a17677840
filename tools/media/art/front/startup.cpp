// The pictures start-up loads itself: two splash screens shown on white, the
// emblem, and the loading screen's frame and marker. The emblem and the
// loading pictures are loaded colour-keyed, so they hold no pure black.
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "logo.h"
#include "scene.h"
#include "shade.h"

namespace front {

namespace {

Image Logo() {
  art::Canvas cv(kLogoW, kLogoH);
  DrawLogo(cv.cr(), 0, 0, 1);
  Image img = cv.Finish();
  // Runs on the finished pixels, since blending and smoothed edges can still produce pure black
  // while the drawing is going on.
  art::LiftPureBlack(img);
  return img;
}

// The title splash: the moor at dusk in a framed print with the emblem on it,
// on the white of the splash screen.
Image Splash() {
  const int w = 720, h = 450, m = 14;
  // Sized to the print inside the margins, 692 by 422, so that it is laid down at scale 1 without
  // resampling.
  Image scene = MoorScene(w - 2 * m, h - 2 * m, 21);
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  art::SetRgb(cr, {1, 1, 1});
  cairo_paint(cr);
  // A soft shadow under the print.
  for (int i = 0; i < 8; ++i) {
    // Each pass moves in by 0.6 pixels on every side, so the layers overlap more and more towards
    // the middle: 3.5% black at the rim, about 25% (1 - 0.965^8) under all eight. The extra 2 and
    // 3 shift the whole stack right and down.
    cairo_rectangle(cr, m - 2 + i * 0.6 + 2, m - 2 + i * 0.6 + 3, w - 2 * m + 4 - i * 1.2, h - 2 * m + 4 - i * 1.2);
    art::SetRgb(cr, {0, 0, 0}, 0.035);
    cairo_fill(cr);
  }
  art::SetSourceImage(cr, scene, 1, m, m);
  cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  cairo_fill(cr);
  // The half pixel puts the one-pixel line on whole pixels; on integer coordinates it would blur
  // over two.
  cairo_rectangle(cr, m + 0.5, m + 0.5, w - 2 * m - 1, h - 2 * m - 1);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  DrawLogo(cr, w / 2.0 - kLogoW * 0.8 / 2, 40, 0.8);
  Lettering hint;
  hint.size = 13;
  hint.fill = pal::kKhaki;
  hint.fillBottom = pal::kKhakiDark;
  hint.outline_width = 1.5;
  hint.tracking = 0.3;
  hint.bold = 0.2;
  hint.align = art::Align::Center;
  Letter(cr, "HOLD THE MOOR. BREAK THE LINE.", w / 2.0, h - m - 22, hint);
  return cv.Finish();
}

// The studio mark on white: a steel cog around a riveted shield with a P.
Image Studio() {
  const int w = 480, h = 240;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  art::SetRgb(cr, {1, 1, 1});
  cairo_paint(cr);
  const double cx = 118, cy = 120;
  cairo_new_path(cr);
  const int teeth = 20;
  for (int i = 0; i < teeth; ++i) {
    double a = i * 2 * M_PI / teeth, step = 2 * M_PI / teeth;
    // One tooth takes 18 degrees: up from radius 76 to 90 over the first 20%, flat to 50%, back
    // down by 70%. The remaining 30% is the gap, closed by the straight line to the next tooth's
    // first point.
    const double at[4][2] = {{a, 76}, {a + step * 0.2, 90}, {a + step * 0.5, 90}, {a + step * 0.7, 76}};
    for (const auto& p : at) cairo_line_to(cr, cx + p[1] * std::cos(p[0]), cy + p[1] * std::sin(p[0]));
  }
  cairo_close_path(cr);
  // Without a new sub-path a line would join the cog's outline to the circle. The even-odd rule
  // below then makes the circle a hole instead of filling it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 60, 0, 2 * M_PI);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  Plate(cr, pal::kSteel, 3, 0.4, 1.4);
  // The fill rule stays in the context, so it goes back to the default before the shield and the
  // lettering.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Shield.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 44, cy - 50);
  cairo_line_to(cr, cx + 44, cy - 50);
  cairo_line_to(cr, cx + 44, cy + 4);
  cairo_curve_to(cr, cx + 44, cy + 34, cx + 18, cy + 48, cx, cy + 60);
  cairo_curve_to(cr, cx - 18, cy + 48, cx - 44, cy + 34, cx - 44, cy + 4);
  cairo_close_path(cr);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  Plate(cr, pal::kOlive, 4, 0.45, 1.4);
  Lettering p;
  p.size = 74;
  p.fill = {1.0, 0.93, 0.66};
  p.fillBottom = pal::kBrass;
  p.outline_width = 3;
  p.bold = 1;
  p.align = art::Align::Center;
  Letter(cr, "P", cx, cy + 4 + CapHeight(p.size) / 2, p);
  for (double rx : {cx - 36, cx + 36}) Rivet(cr, rx, cy - 42, 3);

  Lettering name;
  name.size = 58;
  name.fill = {0.30, 0.33, 0.35};
  name.fillBottom = {0.13, 0.15, 0.16};
  name.outline_width = 0;
  name.tracking = 0.06;
  name.bold = 0.6;
  // The 58 above is replaced by a size fitted to 248 pixels, which from x 220 leaves 12 at the
  // right edge. Tracking and weight are set first because the fit is given the whole style.
  name.size = FitSize(cr, "PELLORY", w - 232, name);
  Letter(cr, "PELLORY", 220, 124, name);
  cairo_rectangle(cr, 220, 136, 240, 4);
  art::SetRgb(cr, pal::kBrass);
  cairo_fill(cr);
  Lettering sub = name;
  sub.size = 18;
  sub.fill = sub.fillBottom = pal::kBrassDark;
  sub.tracking = 0.45;
  sub.bold = 0.2;
  Letter(cr, "INTERACTIVE", 221, 164, sub);
  return cv.Finish();
}

// The loading frame: a plate with the word and a groove the marker runs in
// (the marker's top-left goes from (36, 40) in steps of 12.2 pixels).
Image Loading() {
  const int w = 300, h = 70;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  ChamferRect(cr, 1, 1, w - 2, h - 2, 10);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2.5, 2.5, w - 5, h - 5, 9);
  Plate(cr, pal::kSteel, 5, 0.4, 1.4);
  Lettering st;
  st.size = 16;
  st.tracking = 0.5;
  st.align = art::Align::Center;
  Letter(cr, "LOADING", w / 2.0, 8 + CapHeight(st.size) + 3, st);
  // The groove leaves 4 pixels above and below the 20-pixel marker at y 40.
  ChamferRect(cr, 30, 36, 240, 28, 5);
  Well(cr, {0.06, 0.07, 0.05}, 2.5);
  // Faint unlit cells along the groove.
  for (int i = 0; i <= 18; ++i) {
    // Each cell sits one pixel inside the 12 by 20 marker's place at that step. The last, at step
    // 18, starts at x 256.6 and ends at 266.6, before the groove's end at 270.
    RoundRect(cr, 36 + i * 12.2 + 1, 41, 10, 18, 1.5);
    art::SetRgb(cr, {0.16, 0.13, 0.07});
    cairo_fill(cr);
  }
  for (double rx : {12.0, 288.0}) Rivet(cr, rx, 35, 3);
  Image img = cv.Finish();
  art::LiftPureBlack(img);
  return img;
}

Image LoadingMark() {
  art::Canvas cv(12, 20);
  cairo_t* cr = cv.cr();
  RoundRect(cr, 0.5, 0.5, 11, 19, 2);
  art::SetRgb(cr, {0.35, 0.18, 0.03});
  cairo_fill(cr);
  RoundRect(cr, 1.5, 1.5, 9, 17, 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, 0, 19);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.72, 0.18);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.4, 0.05);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  RoundRect(cr, 3, 2.5, 3, 7, 1.2);
  art::SetRgb(cr, {1, 1, 0.9}, 0.7);
  cairo_fill(cr);
  Image img = cv.Finish();
  art::LiftPureBlack(img);
  return img;
}

}  // namespace

// Each size here repeats the canvas size in its drawing function, so the two must change together.
// The notes agree with the art as well: the frame at (362, 504) plus the marker's start at (36,
// 40) gives (398, 544).
void AddStartup(art::Catalog& cat) {
  AddPicture(cat, "Start-up", "Splash", "media/gfx/splash.jpg", 720, 450, "top-left",
             "first splash screen, centred at (512, 384) on white, filtered", Splash);
  AddPicture(cat, "Start-up", "Pellory", "media/gfx/pellory.jpg", 480, 240, "top-left",
             "second splash screen, centred at (512, 384) on white, filtered", Studio);
  AddPicture(cat, "Start-up", "loading", "media/gfx/loading.png", 300, 70, "top-left",
             "loading screen frame at (362, 504), colour-keyed", Loading);
  AddPicture(cat, "Start-up", "loading2", "media/gfx/loading2.png", 12, 20, "top-left",
             "loading marker at (398 + 12.2 * step, 544), colour-keyed", LoadingMark);
  AddPicture(cat, "Menu", "Logo", "media/gfx/tabl.png", kLogoW, kLogoH, "top-left",
             "emblem: loading screen (302, 234) colour-keyed, every menu at (580, 50), shadow at (585, 50)", Logo);
}

}  // namespace front
