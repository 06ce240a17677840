// Chapter pictures: small brass-framed views of each theatre for the play
// page's chapter icons (centred at 60-pixel steps, grown to 1.1 under the
// pointer, the chapter's name printed below at y 515).
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "noise.h"
#include "shade.h"
#include "sketch.h"

namespace front {

namespace {

constexpr int kW = 52, kH = 46;

// `view` draws in whole-canvas coordinates, not relative to the frame, and the clip limits it to x
// 3..49 and y 3..43. Whatever it leaves unpainted shows the ink ground.
template <typename F>
Image Framed(F view) {
  art::Canvas cv(kW, kH);
  cairo_t* cr = cv.cr();
  art::SetRgb(cr, pal::kInk);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 3, 3, kW - 6, kH - 6);
  cairo_clip(cr);
  view(cr);
  cairo_restore(cr);
  // Cairo keeps the current path outside the saved state, so a path left by the view would
  // otherwise join the frame's.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kW, kH);
  // The negative width makes this rectangle run the other way round from the outer one. Under
  // cairo's default winding rule the two cancel inside, so Plate fills just a 3-pixel ring and the
  // view stays visible.
  cairo_rectangle(cr, kW - 3, 3, 6 - kW, kH - 6);
  Plate(cr, pal::kBrass, 3, 0.2, 0.8);
  cairo_rectangle(cr, 3.5, 3.5, kW - 7, kH - 7);
  art::SetRgb(cr, pal::kInk, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return cv.Finish();
}

// Fills only from the top to `horizon`, so the scene must cover the rest itself; the jungle starts
// its ground at 22 under a sky that ends at 24 to leave no gap.
void Sky(cairo_t* cr, Rgb top, Rgb bottom, double horizon) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, kW, horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

Image Jungle() {
  return Framed([](cairo_t* cr) {
    Sky(cr, {0.45, 0.62, 0.55}, {0.80, 0.78, 0.55}, 24);
    cairo_rectangle(cr, 0, 22, kW, kH);
    art::SetRgb(cr, {0.16, 0.28, 0.12});
    cairo_fill(cr);
    art::Rng rng(11);
    for (int i = 0; i < 14; ++i) {
      double x = rng.Uniform(0, kW), y = rng.Uniform(18, 40), r = rng.Uniform(5, 10);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      art::Dome(cr, Mix({0.12, 0.30, 0.10}, {0.30, 0.48, 0.16}, rng.Uniform()), 0.35, 0.4);
      cairo_new_path(cr);
    }
    // A palm.
    cairo_move_to(cr, 36, 44);
    cairo_curve_to(cr, 37, 30, 34, 20, 38, 12);
    art::SetRgb(cr, {0.25, 0.18, 0.10});
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      // Five fronds fan out 0.65 radians apart around straight up; each tip drops 4 pixels below
      // its ray so the frond droops. For i = 2 the angle is -pi/2 and the tip lands at (38, 3).
      double a = -M_PI / 2 + (i - 2) * 0.65;
      cairo_move_to(cr, 38, 12);
      cairo_curve_to(cr, 38 + 6 * std::cos(a), 12 + 6 * std::sin(a) - 2, 38 + 11 * std::cos(a),
                     12 + 11 * std::sin(a), 38 + 13 * std::cos(a), 12 + 13 * std::sin(a) + 4);
    }
    art::SetRgb(cr, {0.10, 0.30, 0.08});
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    SketchTank(cr, 17, 36, 15, 0.5, TankKind::Player, {0.40, 0.46, 0.20});
  });
}

Image City() {
  return Framed([](cairo_t* cr) {
    Sky(cr, {0.35, 0.38, 0.45}, {0.72, 0.62, 0.52}, 30);
    art::Rng rng(12);
    for (int layer = 0; layer < 2; ++layer) {
      double x = -2;
      while (x < kW) {
        // Layer 1 is the nearer row: its blocks lose 6 in height and stand 4 lower, so their tops
        // fall between y 20 and 34, against 10 to 24 for the row behind, whose roofs can show
        // above.
        double bw = rng.Uniform(6, 11), bh = rng.Uniform(10, 24) - layer * 6;
        double top = 34 - bh + layer * 4;
        cairo_rectangle(cr, x, top, bw - 1, 40);
        Rgb c = layer == 0 ? Rgb{0.36, 0.37, 0.40} : Rgb{0.22, 0.22, 0.24};
        art::Shade(cr, c, 0.2, 0.3);
        cairo_new_path(cr);
        for (double wy = top + 3; wy < 40; wy += 4)
          for (double wx = x + 1.5; wx < x + bw - 2.5; wx += 3) {
            cairo_rectangle(cr, wx, wy, 1.4, 1.8);
            art::SetRgb(cr, rng.Uniform() < 0.3 ? Rgb{0.95, 0.8, 0.4} : Darken(c, 0.5));
            cairo_fill(cr);
          }
        x += bw;
      }
    }
    cairo_rectangle(cr, 0, 40, kW, 6);
    art::SetRgb(cr, {0.28, 0.27, 0.26});
    cairo_fill(cr);
    // Smoke from a burning block.
    art::Glow(cr, 14, 14, 10, {0.25, 0.23, 0.22}, 0.8);
    art::Glow(cr, 18, 8, 8, {0.25, 0.23, 0.22}, 0.6);
    art::Glow(cr, 13, 22, 5, {1.0, 0.55, 0.15}, 0.8);
  });
}

Image Winter() {
  return Framed([](cairo_t* cr) {
    Sky(cr, {0.55, 0.65, 0.78}, {0.86, 0.90, 0.95}, 26);
    cairo_move_to(cr, 0, 26);
    // The curve stays at or above y 26, where the sky ends, so no ink shows between sky and snow.
    cairo_curve_to(cr, 15, 18, 30, 28, kW, 20);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    art::Shade(cr, {0.92, 0.94, 0.97}, 0.1, 0.25);
    cairo_new_path(cr);
    art::Rng rng(13);
    for (int i = 0; i < 6; ++i) {
      double x = 4 + i * 8 + rng.Uniform(-2, 2), y = 30 + rng.Uniform(-4, 6), s = rng.Uniform(7, 12);
      cairo_move_to(cr, x, y - s);
      cairo_line_to(cr, x + s * 0.4, y);
      cairo_line_to(cr, x - s * 0.4, y);
      cairo_close_path(cr);
      art::SetRgb(cr, {0.12, 0.24, 0.20});
      cairo_fill(cr);
      cairo_move_to(cr, x, y - s);
      // The cap takes the top 40% of the tree, where the tree reaches 0.16 s to either side; 0.15
      // s keeps the snow just inside. With s = 10 that is 1.5 against 1.6.
      cairo_line_to(cr, x + s * 0.15, y - s * 0.6);
      cairo_line_to(cr, x - s * 0.15, y - s * 0.6);
      cairo_close_path(cr);
      art::SetRgb(cr, {0.95, 0.97, 1.0});
      cairo_fill(cr);
    }
    for (int i = 0; i < 30; ++i) {
      cairo_arc(cr, rng.Uniform(0, kW), rng.Uniform(0, kH), 0.6, 0, 2 * M_PI);
      art::SetRgb(cr, {1, 1, 1}, 0.9);
      cairo_fill(cr);
    }
  });
}

Image Desert() {
  return Framed([](cairo_t* cr) {
    Sky(cr, {0.55, 0.70, 0.85}, {0.98, 0.86, 0.60}, 26);
    art::Glow(cr, 38, 12, 12, {1.0, 0.95, 0.7}, 1);
    for (int layer = 0; layer < 3; ++layer) {
      double y = 24 + layer * 7;
      cairo_move_to(cr, 0, y + 4);
      cairo_curve_to(cr, 14, y - 4 + layer * 2, 30, y + 6, kW, y - 2);
      cairo_line_to(cr, kW, kH);
      cairo_line_to(cr, 0, kH);
      cairo_close_path(cr);
      // Later dunes lie lower and cover the foot of the earlier ones. The divisor is 2.0 so the
      // middle layer gets 0.5; integer division would give it the first colour.
      art::Shade(cr, Mix({0.85, 0.66, 0.38}, {0.70, 0.50, 0.26}, layer / 2.0), 0.2, 0.25);
      cairo_new_path(cr);
    }
    SketchTank(cr, 18, 36, 14, -0.9, TankKind::Player, {0.62, 0.54, 0.32});
  });
}

}  // namespace

// The `where` text gives the anchor rule: for chapter 1, x 545 + 26 and y 465 + 23 put the centre
// at (571, 488).
void AddChapters(art::Catalog& cat) {
  const char* where = "play page chapter icon, centred anchor, drawn at (x + w / 2, y + h / 2), y 465";
  AddPicture(cat, "Tanks", "jungle", "media/gfx/jungle.jpg", kW, kH, "centre",
             std::string(where) + ", chapter 1 at x 545", Jungle);
  AddPicture(cat, "Tanks", "city", "media/gfx/city.jpg", kW, kH, "centre",
             std::string(where) + ", chapter 2 at x 605", City);
  AddPicture(cat, "Tanks", "winter", "media/gfx/winter.jpg", kW, kH, "centre",
             std::string(where) + ", chapter 3 at x 665", Winter);
  AddPicture(cat, "Tanks", "desert", "media/gfx/desert.jpg", kW, kH, "centre",
             std::string(where) + ", chapter 4 at x 725", Desert);
}

}  // namespace front
