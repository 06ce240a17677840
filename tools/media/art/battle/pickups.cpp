/*
 * Draws the animated pickups and warning signs as lists of frames in playing order. Each drawing
 * function derives angles, pulses or blinking from the frame number and renders every frame from
 * scratch, so nothing carries over between calls. Bonus takes its colours from LookOf and has
 * Symbol draw the emblem; both compare the same kind strings and treat any other as mines. Within
 * a frame later shapes cover earlier ones, so the drawing order matters, and paths are cleared or
 * used up before the next shape begins.
 */
#include "pickups.h"

#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Rgb;

std::vector<Image> Radar() {
  std::vector<Image> frames;
  // Made once and shared by all frames, so the metal texture stands still while the dish turns.
  Image grain = Grain(48, 8, 4, 0.6, 303, 0.6);
  for (int f = 0; f < 20; ++f) {
    // Each frame turns the dish by 18 degrees, and frame 19 leads back into frame 0 after a full
    // turn. A change of the frame count must be made here too, or the loop jumps.
    double a = f * 2 * kPi / 20;
    frames.push_back(art::Render(48, 48, [&](cairo_t* cr) {
      // Steel deck plate with hazard edging and corner lamps.
      RoundRect(cr, 1.5, 1.5, 45, 45, 3);
      art::Shade(cr, Hex(0x5a6066), 0.3, 0.35);
      art::Texture(cr, grain, 1, 0.4);
      art::Rim(cr, 1.6, 0.6);
      art::Outline(cr, 0.6, Hex(0x23262a), 0.9);
      cairo_new_path(cr);
      cairo_save(cr);
      RoundRect(cr, 4, 4, 40, 40, 2);
      cairo_clip(cr);
      // Each stripe is 2 wide, repeats every 4 and shifts left by as much as it goes down. One
      // that starts at x = 60, right of the plate, reaches x = 16 at y = 44, so the loop has to
      // run past the plate's width to fill the lower right. The inner plate drawn next leaves a
      // band of stripes 3 pixels wide.
      for (int k = -12; k < 24; ++k) {
        Polygon(cr, {k * 4.0, 0, k * 4.0 + 2, 0, k * 4.0 - 46, 48, k * 4.0 - 48, 48});
      }
      art::SetRgb(cr, Hex(0xd8b830), 0.85);
      cairo_fill(cr);
      cairo_restore(cr);
      RoundRect(cr, 7, 7, 34, 34, 2);
      art::Shade(cr, Hex(0x4a5056), 0.2, 0.3);
      art::Texture(cr, grain, 1, 0.35);
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        double x = i % 2 ? 42.5 : 5.5, y = i / 2 ? 42.5 : 5.5;
        // Bit 0 of i picks the column and i / 2 the row, so the left pair of lamps is lit in
        // frames 0 to 4 and the right pair in 5 to 9. The pattern repeats every 10 frames and so
        // fits the loop of 20 twice.
        bool on = ((f / 5) + i) % 2 == 0;
        art::Glow(cr, x, y, on ? 4 : 2.5, on ? Hex(0x60ff60) : Hex(0x2a6a2a), on ? 0.9 : 0.6);
        cairo_arc(cr, x, y, 1.3, 0, 2 * kPi);
        art::SetRgb(cr, on ? Hex(0xd0ffd0) : Hex(0x306030));
        cairo_fill(cr);
      }
      // Green sweep trailing the dish.
      cairo_save(cr);
      RoundRect(cr, 7, 7, 34, 34, 2);
      cairo_clip(cr);
      for (int k = 0; k < 8; ++k) {
        // The dish points up at a = 0, hence the quarter turn. Eight wedges of 0.12 radians trail
        // behind it, about 55 degrees in all, fading from 0.28 to 0.035 opacity. Growing angles
        // turn clockwise on screen, so smaller ones lie behind.
        double b0 = a - kPi / 2 - (k + 1) * 0.12, b1 = a - kPi / 2 - k * 0.12;
        cairo_move_to(cr, 24, 24);
        cairo_arc(cr, 24, 24, 24, b0, b1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.3, 1, 0.4, 0.28 * (1 - k / 8.0));
        cairo_fill(cr);
      }
      cairo_restore(cr);
      // Pedestal.
      cairo_arc(cr, 24, 24, 7, 0, 2 * kPi);
      art::Dome(cr, Hex(0x7a8088), 0.35, 0.45);
      art::Outline(cr, 0.5, Hex(0x2a2c30), 0.9);
      cairo_new_path(cr);
      // The dish: a deep curved reflector on an arm, lit from the top left
      // whichever way it faces (the path is turned, the shading is not).
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, a);
      cairo_move_to(cr, -18, -1);
      cairo_curve_to(cr, -10, -12, 10, -12, 18, -1);
      cairo_line_to(cr, 16, 2);
      cairo_curve_to(cr, 8, -6, -8, -6, -16, 2);
      cairo_close_path(cr);
      cairo_restore(cr);
      art::Shade(cr, Hex(0xe4e8ec), 0.25, 0.45);
      art::Outline(cr, 0.6, Hex(0x2e3238), 0.95);
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, a);
      for (int k = -3; k <= 3; ++k) {
        double x = k * 4.6;
        // The terms in k * k lower the outer ribs so that they follow the bowl: the middle one
        // runs from -8.6 to -4.6, the outermost from about -5.6 to -1.9.
        cairo_move_to(cr, x, -8.6 + k * k * 0.33);
        cairo_line_to(cr, x * 0.88, -4.6 + k * k * 0.3);
      }
      cairo_restore(cr);
      cairo_set_line_width(cr, 0.45);
      cairo_set_source_rgba(cr, 0.25, 0.28, 0.32, 0.7);
      cairo_stroke(cr);
      // Feed arm reaching forward to the horn.
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, a);
      cairo_move_to(cr, 0, -4);
      cairo_line_to(cr, 0, -13);
      cairo_set_line_width(cr, 1.1);
      cairo_set_source_rgba(cr, 0.2, 0.22, 0.25, 1);
      cairo_stroke(cr);
      // Placed in the turned coordinates, so the horn stays in front of the dish: in frame 5, a
      // quarter turn, its centre lies at (37.5, 24).
      cairo_arc(cr, 0, -13.5, 1.6, 0, 2 * kPi);
      cairo_restore(cr);
      art::Dome(cr, Hex(0xc84a2a), 0.5, 0.4);
      cairo_new_path(cr);
      cairo_arc(cr, 24, 24, 2.8, 0, 2 * kPi);
      art::Dome(cr, Hex(0xa0a8b0), 0.5, 0.5);
      cairo_new_path(cr);
    }));
  }
  return frames;
}

namespace {

// disc colours the face and rim the ring around it; the studs use a darker rim.
struct BonusLook {
  Rgb disc, rim;
};

// A kind that isn't listed takes the last look, and Symbol falls through in the same way. A new
// kind therefore needs a branch in both, or it appears as a mine.
BonusLook LookOf(const std::string& kind) {
  if (kind == "star") return {Hex(0x2a48a8), Hex(0xe0b83c)};
  if (kind == "strike") return {Hex(0xb0541c), Hex(0xd8d0c0)};
  if (kind == "nuke") return {Hex(0xe0c020), Hex(0x3a3a30)};
  if (kind == "defend") return {Hex(0x2a7ab8), Hex(0xd8d0c0)};
  if (kind == "repair") return {Hex(0x3a9a3a), Hex(0xd8d0c0)};
  if (kind == "timestop") return {Hex(0x1aa0b0), Hex(0xd8d0c0)};
  if (kind == "live") return {Hex(0xc02a3a), Hex(0xe0b83c)};
  if (kind == "immort") return {Hex(0x7a3ab8), Hex(0xe0b83c)};
  return {Hex(0x8a2a22), Hex(0xd8d0c0)};  // mines
}

// Places ten points 36 degrees apart that alternate between r and r * inner, starting with a tip
// straight up when rot is 0. With r = 11 and inner = 0.45 the notches lie at 4.95.
void StarPath(cairo_t* cr, double cx, double cy, double r, double inner, double rot) {
  std::vector<double> pts;
  for (int i = 0; i < 10; ++i) {
    double a = rot - kPi / 2 + i * kPi / 5, rr = i % 2 ? r * inner : r;
    pts.push_back(cx + std::cos(a) * rr);
    pts.push_back(cy + std::sin(a) * rr);
  }
  Polygon(cr, pts);
}

// The symbol on the disc, in white with a dark edge, centred on (24, 24).
void Symbol(cairo_t* cr, const std::string& kind, int f) {
  Rgb ink{0.97, 0.96, 0.92};
  // Shared finish of the white symbols. It ends by clearing the path, so details added afterwards
  // are filled on their own and not together with the symbol.
  auto finish = [&] {
    art::Shade(cr, ink, 0.1, 0.25);
    art::Outline(cr, 0.8, Hex(0x1a1a1a), 0.6);
    cairo_new_path(cr);
  };
  // The divisor must match the number of frames in Bonus, or the moving symbols jump when the loop
  // restarts.
  double t = f / 30.0;
  if (kind == "star") {
    StarPath(cr, 24, 24.5, 11, 0.45, 0);
    art::Shade(cr, Hex(0xf0c83c), 0.35, 0.3);
    art::Outline(cr, 0.8, Hex(0x5a3a0a), 0.8);
    cairo_new_path(cr);
  } else if (kind == "strike") {  // a bomber over a target
    Polygon(cr, {24, 12, 26, 18, 36, 23, 36, 25.5, 26, 24, 25.5, 31, 28.5, 34, 28.5, 35.5, 24, 34.5, 19.5, 35.5, 19.5,
                 34, 22.5, 31, 22, 24, 12, 25.5, 12, 23, 22, 18});
    finish();
  } else if (kind == "nuke") {  // trefoil
    cairo_arc(cr, 24, 24, 2.6, 0, 2 * kPi);
    art::SetRgb(cr, Hex(0x1a1a14));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
      // The blades turn by a third of a circle over the cycle, which brings the trefoil onto
      // itself, so the loop shows no jump.
      double a = -kPi / 2 + k * 2 * kPi / 3 + t * 2 * kPi / 3;
      cairo_move_to(cr, 24 + std::cos(a - 0.5) * 4.5, 24 + std::sin(a - 0.5) * 4.5);
      cairo_arc(cr, 24, 24, 12, a - 0.5, a + 0.5);
      // Goes back along the inner radius, so each blade is a ring section from 4.5 to 12 and
      // leaves a gap around the hub.
      cairo_arc_negative(cr, 24, 24, 4.5, a + 0.5, a - 0.5);
      cairo_close_path(cr);
    }
    art::SetRgb(cr, Hex(0x1a1a14));
    cairo_fill(cr);
  } else if (kind == "defend") {  // a brick wall under a shield
    cairo_move_to(cr, 24, 11);
    cairo_curve_to(cr, 29, 13, 33, 13, 35, 13);
    cairo_curve_to(cr, 35, 25, 31, 32, 24, 37);
    cairo_curve_to(cr, 17, 32, 13, 25, 13, 13);
    cairo_curve_to(cr, 15, 13, 19, 13, 24, 11);
    cairo_close_path(cr);
    finish();
    for (int r = 0; r < 3; ++r)
      for (int b = 0; b < 3; ++b) {
        double x = 17 + b * 5 + (r % 2) * 2.5 - 1, y = 17 + r * 4;
        // Odd rows are shifted by half a brick, and a brick that would stick out is dropped. In
        // the middle row x is 18.5, 23.5 and 28.5; the last would reach 32.5, so that row has two
        // bricks.
        if (x + 4 > 32) continue;
        cairo_rectangle(cr, x, y, 4.2, 3.2);
      }
    art::SetRgb(cr, Hex(0xb0482e));
    cairo_fill(cr);
  } else if (kind == "repair") {  // spanner
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, -kPi / 4);
    RoundRect(cr, -2.2, -6, 4.4, 17, 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -9, 6, 0, 2 * kPi);
    cairo_restore(cr);
    finish();
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, -kPi / 4);
    RoundRect(cr, -2.2, -16, 4.4, 8, 0.8);
    cairo_restore(cr);
    // The jaw is a notch painted over the round head in the colour of the disc, so it looks cut
    // out. Reading the colour from LookOf keeps the two equal if the disc is recoloured.
    art::SetRgb(cr, LookOf("repair").disc);
    cairo_fill(cr);
  } else if (kind == "timestop") {  // clock face with the hand sweeping
    cairo_arc(cr, 24, 24, 11, 0, 2 * kPi);
    finish();
    for (int k = 0; k < 12; ++k) {
      double a = k * kPi / 6;
      cairo_move_to(cr, 24 + std::cos(a) * 8, 24 + std::sin(a) * 8);
      cairo_line_to(cr, 24 + std::cos(a) * 10, 24 + std::sin(a) * 10);
    }
    cairo_set_line_width(cr, 0.9);
    art::SetRgb(cr, Hex(0x1a2a30));
    cairo_stroke(cr);
    // The long hand starts at the top and turns 12 degrees per frame, pointing straight down in
    // frame 15. The short hand stays fixed.
    double a = -kPi / 2 + t * 2 * kPi;
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 24 + std::cos(a) * 8, 24 + std::sin(a) * 8);
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 24 + 5, 24 - 2);
    cairo_set_line_width(cr, 1.4);
    art::SetRgb(cr, Hex(0xb02020));
    cairo_stroke(cr);
  } else if (kind == "live") {  // heart
    cairo_move_to(cr, 24, 35);
    cairo_curve_to(cr, 10, 26, 11, 13, 19, 13.5);
    cairo_curve_to(cr, 22, 14, 23.5, 16, 24, 18);
    cairo_curve_to(cr, 24.5, 16, 26, 14, 29, 13.5);
    cairo_curve_to(cr, 37, 13, 38, 26, 24, 35);
    cairo_close_path(cr);
    finish();
  } else if (kind == "immort") {  // helmet with a halo
    cairo_arc(cr, 24, 27, 11, kPi, 2 * kPi);
    cairo_line_to(cr, 36, 30);
    cairo_line_to(cr, 12, 30);
    cairo_close_path(cr);
    finish();
    Ellipse(cr, 24, 13, 8, 2.5);
    cairo_set_line_width(cr, 1.5);
    art::SetRgb(cr, Hex(0xf0d050));
    cairo_stroke(cr);
  } else {  // mines
    cairo_arc(cr, 24, 25, 9, 0, 2 * kPi);
    finish();
    for (int k = 0; k < 4; ++k) {
      double a = k * kPi / 2 + kPi / 4;
      cairo_arc(cr, 24 + std::cos(a) * 6, 25 + std::sin(a) * 6, 1.2, 0, 2 * kPi);
      art::SetRgb(cr, Hex(0x3a3a3a));
      cairo_fill(cr);
    }
    cairo_arc(cr, 24, 25, 3, 0, 2 * kPi);
    // The lamp changes every five frames, dark first, which gives three full blinks in 30 frames.
    art::SetRgb(cr, (f / 5) % 2 ? Hex(0xff3020) : Hex(0x801810));
    cairo_fill(cr);
  }
}

}  // namespace

std::vector<Image> Bonus(const std::string& kind) {
  BonusLook look = LookOf(kind);
  std::vector<Image> frames;
  for (int f = 0; f < 30; ++f) {
    double t = f / 30.0;
    frames.push_back(art::Render(48, 48, [&](cairo_t* cr) {
      // Token bobbing gently.
      double s = 1 + 0.04 * std::sin(t * 2 * kPi);
      // Moving the centre to the origin and back scales the token around its middle. The rest of
      // the frame is drawn under this transform, so the symbol, studs and highlights swell with
      // it.
      cairo_translate(cr, 24, 24);
      cairo_scale(cr, s, s);
      cairo_translate(cr, -24, -24);
      cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
      art::Dome(cr, look.rim, 0.45, 0.5);
      art::Outline(cr, 0.8, Hex(0x1a1a1a), 0.8);
      cairo_new_path(cr);
      cairo_arc(cr, 24, 24, 17.5, 0, 2 * kPi);
      art::Dome(cr, look.disc, 0.35, 0.45);
      cairo_new_path(cr);
      // Rim studs.
      for (int k = 0; k < 12; ++k) {
        // The studs advance by 30 degrees per cycle, exactly the gap between two of them, so the
        // last frame leads into the first.
        double a = k * kPi / 6 + t * kPi / 6;
        cairo_arc(cr, 24 + std::cos(a) * 19.3, 24 + std::sin(a) * 19.3, 0.8, 0, 2 * kPi);
        art::SetRgb(cr, art::Darken(look.rim, 0.4), 0.8);
        cairo_fill(cr);
      }
      Symbol(cr, kind, f);
      // A glint sweeping across the face in the first half of the cycle.
      double sweep = -30 + t * 2 * 60;
      cairo_save(cr);
      cairo_arc(cr, 24, 24, 21, 0, 2 * kPi);
      cairo_clip(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(sweep, sweep, sweep + 14, sweep + 14);
      // Both end stops are fully transparent, and cairo extends them beyond the gradient, so
      // painting the whole clip changes only the band.
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.55);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
      cairo_restore(cr);
      // Fixed highlight on the glass.
      Ellipse(cr, 18, 15, 7, 3.5);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
      cairo_fill(cr);
    }));
  }
  return frames;
}

std::vector<Image> AlarmSign() {
  std::vector<Image> frames;
  for (int f = 0; f < 20; ++f) {
    // The brightness g climbs from 0.07 to 0.70 over frames 0 to 9, then falls from 0.93 in frame
    // 10 to 0.30 in frame 19. It drives the beams, both triangle colours and the final glow
    // together.
    double g = f < 10 ? (f + 1) * 0.07 : 1 - (f - 9) * 0.07;  // in step with the game's halo
    frames.push_back(art::Render(100, 100, [&](cairo_t* cr) {
      // Beams of a turning beacon behind the sign.
      double a = f * 2 * kPi / 20;
      for (int k = 0; k < 2; ++k) {
        // The second beam points the opposite way. Each is a sector of 0.56 radians, about 32
        // degrees, that fades to nothing at its outer radius.
        double b = a + k * kPi;
        cairo_move_to(cr, 50, 52);
        cairo_arc(cr, 50, 52, 48, b - 0.28, b + 0.28);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(50, 52, 4, 50, 52, 48);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.35, 0.2, 0.55 * g);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.2, 0.1, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }
      // The warning triangle.
      auto tri = [&](double inset) {
        double h = 78 - inset * 2;
        // The tip moves further in than the base because the corner there is sharp. An inset of 7
        // lowers the tip from 12 to 23.2 but lifts the base only from 90 to 87.2.
        double top = 12 + inset * 1.6;
        Polygon(cr, {50, top, 50 + h * 0.58, top + h, 50 - h * 0.58, top + h});
      };
      tri(0);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 6);
      art::SetRgb(cr, Hex(0x2a0a06));
      // Stroked before the fill, which covers the inner half of the line, so about 3 pixels of
      // dark border remain outside. The path is kept for that fill.
      cairo_stroke_preserve(cr);
      art::Shade(cr, Mix(Hex(0xb01a10), Hex(0xff3a20), g), 0.3, 0.35);
      cairo_new_path(cr);
      tri(7);
      art::Shade(cr, Mix(Hex(0xd8c890), Hex(0xfff4c0), g), 0.2, 0.25);
      cairo_new_path(cr);
      // Exclamation mark.
      Polygon(cr, {46, 34, 54, 34, 52.5, 62, 47.5, 62});
      art::SetRgb(cr, Hex(0x1a1410));
      cairo_fill(cr);
      cairo_arc(cr, 50, 70, 4, 0, 2 * kPi);
      cairo_fill(cr);
      // Added last so that it lies over the sign and the mark as well.
      art::Glow(cr, 50, 52, 30, Hex(0xff4020), 0.25 * g);
    }));
  }
  return frames;
}

std::vector<Image> Mine() {
  std::vector<Image> frames;
  for (int f = 0; f < 7; ++f) {
    // A flash in frame 0, a weaker one in frame 1 and a faint light for the other five. The value
    // doesn't drop to 0, so the lamp stays visible between flashes. Only the lamp and its glow
    // depend on it; the body is the same in all frames.
    double blink = f == 0 ? 1 : f == 1 ? 0.6 : 0.15;
    frames.push_back(art::Render(20, 20, [&](cairo_t* cr) {
      cairo_arc(cr, 10, 10, 8.5, 0, 2 * kPi);
      art::Dome(cr, Hex(0x5a5e48), 0.35, 0.5);
      art::Outline(cr, 0.5, Hex(0x1e2014), 0.9);
      cairo_new_path(cr);
      cairo_arc(cr, 10, 10, 5.5, 0, 2 * kPi);
      art::Dome(cr, Hex(0x6a6e58), 0.4, 0.4);
      cairo_new_path(cr);
      for (int k = 0; k < 4; ++k) {
        double a = k * kPi / 2 + kPi / 4;
        cairo_arc(cr, 10 + std::cos(a) * 7, 10 + std::sin(a) * 7, 0.8, 0, 2 * kPi);
        art::SetRgb(cr, Hex(0x2a2a22));
        cairo_fill(cr);
      }
      art::Glow(cr, 10, 10, 5, Hex(0xff3020), blink * 0.8);
      cairo_arc(cr, 10, 10, 1.6, 0, 2 * kPi);
      art::SetRgb(cr, Mix(Hex(0x601008), Hex(0xff6040), blink));
      cairo_fill(cr);
    }));
  }
  return frames;
}

}  // namespace battle
