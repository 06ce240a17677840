// The four medals: one per chapter won (jungle, city, winter), each on its own
// striped ribbon, and a star order for the whole campaign. The main menu pins
// them into its medal case at (50, 40), (150, 40), (250, 60) and (360, 60);
// the story pages show the one just won.
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "shade.h"
#include "sketch.h"

namespace front {

namespace {

// What sets one chapter's medal apart; ChapterMedal supplies the shared geometry.
struct MedalLook {
  Rgb stripes[3];  // ribbon: outer, middle, centre
  Rgb metal;
  int emblem;      // 0 palm, 1 tower, 2 snowflake
};

// Draws a striped ribbon whose lower edge runs to a point 0.18 of the width below h. At 44 by 50
// from y 2, the point is at 2 + 50 + 7.92 = 59.92.
void Ribbon(cairo_t* cr, double x, double y, double w, double h, const Rgb (&stripes)[3]) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x + w / 2, y + h + w * 0.18);
  cairo_line_to(cr, x, y + h);
  cairo_close_path(cr);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  // Clipping comes after the ink stroke, so the stroke's outer half survives while the stripes
  // cover the inner half. It also consumes the outline, leaving an empty path for the stripes.
  cairo_clip(cr);
  // Band edges as fractions of the width, mirrored about the middle. At width 44 the outermost
  // bands are 6.16 wide and the centre one 7.04. This list needs one more entry than the colour
  // list.
  const double parts[] = {0.0, 0.14, 0.3, 0.42, 0.58, 0.7, 0.86, 1.0};
  const int colour[] = {0, 1, 0, 2, 0, 1, 0};
  for (int i = 0; i < 7; ++i) {
    // The bands are h + w tall to reach past the point; the clip trims the excess.
    cairo_rectangle(cr, x + w * parts[i], y, w * (parts[i + 1] - parts[i]), h + w);
    art::SetRgb(cr, stripes[colour[i]]);
    cairo_fill(cr);
  }
  // Fabric folds: soft light and shade across the ribbon.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.3);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // Forty threads 1.6 apart reach 62.4 below y, enough for the 57.92 of a chapter ribbon with its
  // point. A much longer ribbon would need more of them.
  for (int i = 0; i < 40; ++i) {
    cairo_move_to(cr, x, y + i * 1.6);
    cairo_line_to(cr, x + w, y + i * 1.6);
  }
  art::SetRgb(cr, {0, 0, 0}, 0.07);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Draws the relief around (cx, cy), first in dark metal and then in a lighter tone on top, so that
// a dark edge remains. It does not clear the path first, so the caller must leave none behind. Any
// kind other than 0 or 1 gives the snowflake.
void Emblem(cairo_t* cr, double cx, double cy, int kind, Rgb metal) {
  Rgb relief = Lighten(metal, 0.35);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  switch (kind) {
    case 0:  // a palm
      cairo_move_to(cr, 0, 14);
      cairo_curve_to(cr, 1, 6, -1, -2, 1, -8);
      art::SetRgb(cr, Darken(metal, 0.5));
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
      for (int i = 0; i < 5; ++i) {
        // Five fronds fan out 0.55 radians apart around straight up, which is -M_PI / 2 because y
        // grows downwards. The + 6 on the end point makes them droop: the middle one ends at (1,
        // -16).
        double a = -M_PI / 2 + (i - 2) * 0.55;
        cairo_move_to(cr, 1, -8);
        cairo_curve_to(cr, 1 + 7 * std::cos(a - 0.3), -8 + 7 * std::sin(a - 0.3), 1 + 12 * std::cos(a),
                       -8 + 12 * std::sin(a) + 3, 1 + 14 * std::cos(a), -8 + 14 * std::sin(a) + 6);
      }
      art::SetRgb(cr, Darken(metal, 0.5));
      cairo_set_line_width(cr, 2.6);
      cairo_stroke_preserve(cr);
      art::SetRgb(cr, relief);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      break;
    case 1:  // a tower
      // The wall, battlements and ledge overlap in a single path. Filling after the stroke hides
      // the inner edges, so they read as one silhouette.
      cairo_rectangle(cr, -6, -6, 12, 20);
      cairo_rectangle(cr, -8, -11, 4, 6);
      cairo_rectangle(cr, -2, -11, 4, 6);
      cairo_rectangle(cr, 4, -11, 4, 6);
      cairo_rectangle(cr, -8, -6, 16, 3);
      art::SetRgb(cr, Darken(metal, 0.5));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke_preserve(cr);
      art::SetRgb(cr, relief);
      cairo_fill(cr);
      cairo_rectangle(cr, -2, 6, 4, 8);
      art::SetRgb(cr, Darken(metal, 0.5));
      cairo_fill(cr);
      break;
    default:  // a snowflake
      for (int i = 0; i < 6; ++i) {
        // Arms stand 60 degrees apart and are 13 long, with two barbs leaving each at radius 8.
        double a = i * M_PI / 3;
        double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 13 * c, 13 * s);
        cairo_move_to(cr, 8 * c, 8 * s);
        cairo_line_to(cr, 8 * c + 4 * std::cos(a + 0.8), 8 * s + 4 * std::sin(a + 0.8));
        cairo_move_to(cr, 8 * c, 8 * s);
        cairo_line_to(cr, 8 * c + 4 * std::cos(a - 0.8), 8 * s + 4 * std::sin(a - 0.8));
      }
      art::SetRgb(cr, Darken(metal, 0.5));
      cairo_set_line_width(cr, 3);
      cairo_stroke_preserve(cr);
      art::SetRgb(cr, relief);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      break;
  }
  cairo_restore(cr);
}

// Builds the medal from the top down, so the disc, whose inked edge starts at y 60.8, covers the
// lower part of the ring and seems to hang from it. MenuFrame presses marks into the felt using
// the same ribbon and disc numbers, so a change here must be matched there.
Image ChapterMedal(const MedalLook& look) {
  const int w = 84, h = 120;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  Ribbon(cr, 20, 2, 44, 50, look.stripes);
  // Ring and clasp.
  cairo_rectangle(cr, 18, 50, 48, 6);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke_preserve(cr);
  art::Shade(cr, look.metal, 0.4, 0.4);
  cairo_new_path(cr);
  cairo_arc(cr, 42, 62, 5, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 3.6);
  // The wider ink stroke keeps the path for the narrower metal one, leaving 0.8 of ink on either
  // side.
  cairo_stroke_preserve(cr);
  art::SetRgb(cr, look.metal);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The disc.
  const double cx = 42, cy = 89, r = 27;
  cairo_arc(cr, cx, cy, r + 1.2, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::Dome(cr, look.metal, 0.55, 0.5);
  cairo_new_path(cr);
  // Milled edge: 48 ticks, 7.5 degrees apart, from radius 26 in to 23.5.
  for (int i = 0; i < 48; ++i) {
    double a = i * M_PI / 24;
    cairo_move_to(cr, cx + (r - 1) * std::cos(a), cy + (r - 1) * std::sin(a));
    cairo_line_to(cr, cx + (r - 3.5) * std::cos(a), cy + (r - 3.5) * std::sin(a));
  }
  art::SetRgb(cr, Darken(look.metal, 0.4), 0.7);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
  art::SetRgb(cr, Darken(look.metal, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Emblem(cr, cx, cy, look.emblem, look.metal);
  return cv.Finish();
}

// Stacks rays, a gold star, a red star and a brass boss, each smaller than the last so that the
// earlier layers show around it. The ribbon's position and the centre (50, 78) also appear in
// MenuFrame's fourth felt mark.
Image CampaignOrder() {
  const int w = 100, h = 120;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  const Rgb stripes[3] = {{0.55, 0.08, 0.06}, {0.95, 0.85, 0.5}, {0.2, 0.3, 0.12}};
  Ribbon(cr, 24, 2, 52, 40, stripes);
  const double cx = 50, cy = 78;
  // Rays behind the star.
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays 22.5 degrees apart, turned by half a step. Each is 0.18 radians wide against a
    // spacing of 0.39, so gaps remain between them.
    double a = i * M_PI / 8 + M_PI / 16;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 38 * std::cos(a - 0.09), cy + 38 * std::sin(a - 0.09));
    cairo_line_to(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a));
    cairo_line_to(cr, cx + 38 * std::cos(a + 0.09), cy + 38 * std::sin(a + 0.09));
    cairo_close_path(cr);
  }
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  art::Shade(cr, {0.70, 0.72, 0.74}, 0.35, 0.5);
  cairo_new_path(cr);
  StarPath(cr, cx, cy + 1, 36, 15);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  art::Shade(cr, {0.95, 0.75, 0.25}, 0.45, 0.45);
  cairo_new_path(cr);
  StarPath(cr, cx, cy + 1, 29, 12);
  art::Shade(cr, {0.75, 0.12, 0.08}, 0.35, 0.4);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 1, 11, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke_preserve(cr);
  art::Dome(cr, pal::kBrass, 0.6, 0.5);
  cairo_new_path(cr);
  StarPath(cr, cx, cy + 1.5, 7, 3);
  art::SetRgb(cr, pal::kBrassLight);
  cairo_fill(cr);
  return cv.Finish();
}

}  // namespace

void AddMedals(art::Catalog& cat) {
  // Static because the draw callbacks keep references to these entries and run from main's
  // cat.Run, after this function has returned.
  static const MedalLook looks[3] = {
      {{{0.16, 0.34, 0.14}, {0.85, 0.72, 0.25}, {0.08, 0.18, 0.07}}, {0.72, 0.47, 0.24}, 0},
      {{{0.50, 0.10, 0.08}, {0.80, 0.80, 0.78}, {0.25, 0.25, 0.26}}, {0.78, 0.80, 0.82}, 1},
      {{{0.15, 0.30, 0.55}, {0.92, 0.94, 0.96}, {0.10, 0.16, 0.30}}, {0.92, 0.76, 0.30}, 2},
  };
  const char* where[3] = {"main menu medal case at (50, 40); chapter 1 story page",
                          "main menu medal case at (150, 40); chapter 2 story page",
                          "main menu medal case at (250, 60); chapter 3 story page"};
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    const MedalLook& look = looks[i];
    // The size repeats ChapterMedal's canvas, so the two must change together. Numbering starts at
    // 1: the first entry becomes MedalChapter1.
    AddPicture(cat, "Menu", "MedalChapter" + n, "media/gfx/medalchapter" + n + ".png", 84, 120, "top-left",
               where[i], [&look] { return ChapterMedal(look); });
  }
  AddPicture(cat, "Menu", "MedalComplete", "media/gfx/medalcomplete.png", 100, 120, "top-left",
             "main menu medal case at (360, 60); closing story page", CampaignOrder);
}

}  // namespace front
