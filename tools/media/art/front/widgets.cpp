// Small widgets: check boxes, the slider's groove and knob, the chapter lock,
// the mouse pointer and the two darkness pictures of its spotlight.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "shade.h"

namespace front {

namespace {

constexpr int kBox = 18;

Image CheckBox(bool checked) {
  art::Canvas cv(kBox, kBox);
  cairo_t* cr = cv.cr();
  RoundRect(cr, 0.5, 0.5, kBox - 1, kBox - 1, 3);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  RoundRect(cr, 1.3, 1.3, kBox - 2.6, kBox - 2.6, 2.5);
  Plate(cr, pal::kSteel, 5, 0.2, 0.8);
  RoundRect(cr, 4, 4, kBox - 8, kBox - 8, 1.5);
  Well(cr, {0.09, 0.1, 0.08}, 1.5);
  if (checked) {
    // A bold tick that overshoots the well, like a hand-painted mark.
    cairo_move_to(cr, 3.6, 9.2);
    cairo_line_to(cr, 7.6, 13.6);
    cairo_line_to(cr, 15.2, 3.2);
    cairo_set_line_width(cr, 4.2);
    art::SetRgb(cr, pal::kInk);
    // One path is stroked twice: 2.4 wide green over 4.2 wide ink leaves a 0.9 pixel outline on
    // both sides.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.4);
    art::SetRgb(cr, {0.55, 0.95, 0.35});
    cairo_stroke(cr);
  }
  return cv.Finish();
}

Image SliderLine() {
  art::Canvas cv(97, 10);
  cairo_t* cr = cv.cr();
  // Tick marks every tenth of the travel, the knob's centre runs from 6 to 91.
  for (int i = 0; i <= 10; ++i) {
    // The knob is 12 wide, so its centre starts 6 from the left; ten steps of 8.5 make the 85
    // pixels of travel, and tick 5 falls at 48.5, the middle of the 97-pixel canvas.
    double x = 6 + 8.5 * i;
    double len = i % 5 == 0 ? 2.2 : 1.2;
    cairo_move_to(cr, x, 0.2);
    cairo_line_to(cr, x, 0.2 + len);
    cairo_move_to(cr, x, 9.8);
    cairo_line_to(cr, x, 9.8 - len);
  }
  art::SetRgb(cr, pal::kKhakiDark, 0.8);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // The groove, with a lit lower lip so it reads on the dark panel.
  RoundRect(cr, 0.6, 2.4, 95.8, 5.6, 2.8);
  art::SetRgb(cr, pal::kSteelLight, 0.8);
  cairo_fill(cr);
  RoundRect(cr, 1, 2.4, 95, 4.8, 2.4);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  RoundRect(cr, 1.6, 3.0, 93.8, 3.6, 1.8);
  Well(cr, {0.05, 0.06, 0.04}, 1.0);
  return cv.Finish();
}

Image SliderMark() {
  art::Canvas cv(12, 20);
  cairo_t* cr = cv.cr();
  RoundRect(cr, 0.5, 0.5, 11, 19, 2.5);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  RoundRect(cr, 1.3, 1.3, 9.4, 17.4, 2);
  Plate(cr, pal::kBrass, 3, 0.25, 1.0);
  for (int i = 0; i < 3; ++i) {
    // Three notches at 7, 10 and 13, centred on the 20-pixel height; the light line just under
    // each dark one makes it look cut in.
    double y = 7 + i * 3;
    cairo_move_to(cr, 3.2, y);
    cairo_line_to(cr, 8.8, y);
    art::SetRgb(cr, pal::kBrassDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 3.2, y + 1);
    cairo_line_to(cr, 8.8, y + 1);
    art::SetRgb(cr, pal::kBrassLight, 0.7);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  return cv.Finish();
}

Image Lock() {
  art::Canvas cv(26, 30);
  cairo_t* cr = cv.cr();
  // Shackle.
  cairo_new_path(cr);
  // With y pointing down, pi to 2 pi is the upper half, from (6, 12) over the top to (20, 12). The
  // right leg goes on from there; the left leg needs its own move back to the arc's start.
  cairo_arc(cr, 13, 12, 7, M_PI, 2 * M_PI);
  cairo_line_to(cr, 20, 15);
  cairo_move_to(cr, 6, 12);
  cairo_line_to(cr, 6, 15);
  cairo_set_line_width(cr, 5.6);
  art::SetRgb(cr, pal::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.4);
  cairo_pattern_t* p = cairo_pattern_create_linear(5, 4, 21, 16);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.92, 0.93);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.4, 0.43, 0.45);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  // Body.
  RoundRect(cr, 1.5, 13, 23, 16, 3);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  RoundRect(cr, 2.7, 14.2, 20.6, 13.6, 2.2);
  Plate(cr, pal::kBrass, 7, 0.3, 1.0);
  // Keyhole.
  cairo_arc(cr, 13, 19.5, 2.2, 0, 2 * M_PI);
  cairo_move_to(cr, 11.8, 20.5);
  cairo_line_to(cr, 14.2, 20.5);
  cairo_line_to(cr, 14.8, 25);
  cairo_line_to(cr, 11.2, 25);
  cairo_close_path(cr);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  return cv.Finish();
}

// An arrow pointer whose tip sits on the hot spot (7, 7).
Image Cursor() {
  art::Canvas cv(32, 32);
  cairo_t* cr = cv.cr();
  // Builds the path anew for each use, because cairo_fill clears it after the outline.
  auto arrow = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 7);
    cairo_line_to(cr, 26, 18.5);
    cairo_line_to(cr, 18, 19.6);
    cairo_line_to(cr, 23.6, 27.4);
    cairo_line_to(cr, 20.4, 29.6);
    cairo_line_to(cr, 15, 21.8);
    cairo_line_to(cr, 9.6, 27);
    cairo_close_path(cr);
  };
  arrow();
  cairo_set_line_width(cr, 3.2);
  art::SetRgb(cr, pal::kInk);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  arrow();
  cairo_pattern_t* p = cairo_pattern_create_linear(7, 7, 22, 27);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.82);
  cairo_pattern_add_color_stop_rgb(p, 0.6, pal::kKhaki.r, pal::kKhaki.g, pal::kKhaki.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::kBrass.r, pal::kBrass.g, pal::kBrass.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A sight ring around the tip, so the hot spot reads at a glance.
  cairo_arc(cr, 7, 7, 4.6, 0, 2 * M_PI);
  cairo_set_line_width(cr, 2.4);
  art::SetRgb(cr, pal::kInk, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.1);
  art::SetRgb(cr, pal::kAmber);
  cairo_stroke(cr);
  return cv.Finish();
}

// The spotlight: clear around the centre, black at and beyond the edges, so
// that it joins the plain dark tiles laid 512 pixels apart around it.
Image Spot() {
  Image img(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      // Measured from pixel centres, so the spot is symmetric about the point between pixels 255
      // and 256.
      double r = std::hypot(x + 0.5 - 256, y + 0.5 - 256);
      double t = std::clamp((r - 70) / (246 - 70), 0.0, 1.0);
      // Eases the ramp so that it starts and ends without a visible ring: distance 114 gives t
      // 0.25, then 0.156 and alpha 40. From 246 on it is opaque, and the nearest edge pixel lies
      // 255.5 away.
      t = t * t * (3 - 2 * t);
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = 0;
      p[3] = static_cast<uint8_t>(std::lround(t * 255));
    }
  return img;
}

Image Darkness() {
  Image img(512, 512);
  // Same black and full alpha as the spot's border, so the tiles meet it without a seam.
  img.Fill(0, 0, 0, 255);
  return img;
}

}  // namespace

void AddWidgets(art::Catalog& cat) {
  // The lambdas bind the checked flag, since the catalog entry is given a drawing function without
  // arguments.
  AddPicture(cat, "Menu", "Marker01", "media/gfx/marker01.png", kBox, kBox, "top-left",
             "check box, checked; its size is every box's hit box", [] { return CheckBox(true); });
  AddPicture(cat, "Menu", "Marker02", "media/gfx/marker02.png", kBox, kBox, "top-left", "check box, clear",
             [] { return CheckBox(false); });
  // Set 5 lower, the 10-pixel groove is centred on the 20-pixel knob.
  AddPicture(cat, "Menu", "Line", "media/gfx/line.png", 97, 10, "top-left",
             "slider groove at (x, y + 5); the knob's left edge travels 85 pixels", SliderLine);
  AddPicture(cat, "Menu", "Mark", "media/gfx/mark.png", 12, 20, "top-left",
             "slider knob at (x + 85 * value, y)", SliderMark);
  AddPicture(cat, "Menu", "Zamok", "media/gfx/zamok.png", 26, 30, "top-left",
             "lock on a chapter icon, at (icon centre x - 5, icon centre y - 10)", Lock);
  AddPicture(cat, "Menu", "Cursor", "media/gfx/cursor.png", 32, 32, "(7, 7) set by the cursor",
             "mouse pointer in every menu; hot spot at (7, 7)", Cursor);
  AddPicture(cat, "Menu", "shad1", "media/gfx/cursorshade1.png", 512, 512, "centre, set by the cursor",
             "spotlight centred on the pointer, alpha 1 - 1.5 * brightness", Spot);
  AddPicture(cat, "Menu", "shad2", "media/gfx/cursorshade2.png", 512, 512, "centre, set by the cursor",
             "darkness tiled 512 apart around the spotlight", Darkness);
}

}  // namespace front
