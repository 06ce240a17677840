// The main menu: the frame drawn over everything (a steel command console on
// the left around a window onto the battlefield), the backdrop seen through
// the window, the panel that slides out from behind the console, the
// question box and the credits.
//
// Screen layout the frame follows: backdrop at (50, 0); panel at x 130
// (closed, hidden behind the console but for its grip) to 400 (open), y 355;
// panel buttons at x 200, y 400..644; medals at (50, 40) to (460, 180);
// the emblem at (580, 50); the version text right-aligned at y 710 (main menu only).
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "noise.h"
#include "scene.h"
#include "shade.h"

namespace front {

namespace {

constexpr int kW = 1024, kH = 768;
constexpr double kConsoleRight = 470;               // the window starts here
constexpr double kWinTop = 18, kWinBottom = 742, kWinRight = 992;
constexpr int kPanelW = 385, kPanelH = 335;
constexpr double kGrip = 45;  // the panel's right-hand grip: the page uses x 80..340 of the panel

void RadarScope(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r + 9, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r + 7, 0, 2 * M_PI);
  art::Dome(cr, pal::kSteel, 0.45, 0.5);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  Well(cr, {0.03, 0.09, 0.05}, 4);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // Sweep: a fading wedge behind the beam.
  for (int i = 0; i < 40; ++i) {
    double a0 = -0.9 - i * 0.025;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0 - 0.03, a0);
    cairo_close_path(cr);
    art::SetRgb(cr, {0.3, 1.0, 0.45}, 0.22 * (1 - i / 40.0));
    cairo_fill(cr);
  }
  art::SetRgb(cr, {0.35, 0.85, 0.45}, 0.35);
  cairo_set_line_width(cr, 0.8);
  for (int k = 1; k <= 3; ++k) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * k / 3.5, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * std::cos(-0.9), cy + r * std::sin(-0.9));
  art::SetRgb(cr, {0.6, 1.0, 0.65}, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Contacts.
  const double blips[][2] = {{0.45, -0.3}, {-0.35, 0.4}, {0.2, 0.55}, {0.62, 0.18}};
  for (const auto& b : blips) {
    art::Glow(cr, cx + b[0] * r, cy + b[1] * r, 5, {0.5, 1.0, 0.5}, 0.9);
  }
  cairo_restore(cr);
  // Glass glare.
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.25, cy - r * 0.3, r * 0.65, M_PI * 1.05, M_PI * 1.6);
  art::SetRgb(cr, {1, 1, 1}, 0.12);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void Lamp(cairo_t* cr, double x, double y, Rgb c, bool lit) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 6.5, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
  art::Dome(cr, lit ? c : Darken(c, 0.65), 0.6, 0.5);
  cairo_new_path(cr);
  if (lit) art::Glow(cr, x, y, 14, c, 0.35);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, art::Align align) {
  Lettering st;
  st.size = size;
  st.outline_width = 1.6;
  st.tracking = 0.2;
  st.bold = 0.2;
  st.align = align;
  Letter(cr, text, x, y, st);
}

Image MenuFrame() {
  art::Canvas cv(kW, kH);
  cairo_t* cr = cv.cr();
  // The steel around the window, with the window cut out.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kW, kH);
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, kConsoleRight, kWinBottom, kWinRight - kConsoleRight, kWinTop - kWinBottom);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Plate(cr, pal::kSteelDark, 3, 0.5, 0);
  // The window's bevel: lit on its bottom-right edges, shadowed on its top-left ones (it is a hole).
  for (int i = 0; i < 6; ++i) {
    double o = i;
    cairo_rectangle(cr, kConsoleRight - 6 + o, kWinTop - 6 + o, kWinRight - kConsoleRight + 12 - 2 * o,
                    kWinBottom - kWinTop + 12 - 2 * o);
    art::SetRgb(cr, Mix(pal::kSteelLight, pal::kSteelDark, i / 6.0));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Inner shadow along the window's top and left edges, falling onto the view
  // (narrow on the left, where the open page begins 10 pixels in).
  cairo_pattern_t* sh = cairo_pattern_create_linear(kConsoleRight, 0, kConsoleRight + 10, 0);
  cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.55);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
  cairo_set_source(cr, sh);
  cairo_rectangle(cr, kConsoleRight, kWinTop, 10, kWinBottom - kWinTop);
  cairo_fill(cr);
  cairo_pattern_destroy(sh);
  sh = cairo_pattern_create_linear(0, kWinTop, 0, kWinTop + 18);
  cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
  cairo_set_source(cr, sh);
  cairo_rectangle(cr, kConsoleRight, kWinTop, kWinRight - kConsoleRight, 18);
  cairo_fill(cr);
  cairo_pattern_destroy(sh);

  // The console face: a raised olive plate on the steel.
  ChamferRect(cr, 10, 12, kConsoleRight - 16, kH - 24, 18);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 12, 14, kConsoleRight - 20, kH - 28, 17);
  Plate(cr, pal::kOlive, 9, 0.55, 1.8);
  Wear(cr, 20, 20, kConsoleRight - 46, kH - 40, 700, 10, 0.2);

  // Medal case: a felt-lined recess the won medals are pinned into.
  ChamferRect(cr, 30, 28, 430, 162, 10);
  Well(cr, {0.20, 0.07, 0.06}, 4);
  {
    Image felt = GrainTexture(430, 162, 1, 12);
    cairo_save(cr);
    ChamferRect(cr, 34, 32, 422, 154, 8);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
    art::SetSourceImage(cr, felt, 1, 30, 28);
    cairo_paint_with_alpha(cr, 0.4);
    cairo_restore(cr);
  }
  // Pressed into the felt: the places the four medals are pinned to once won.
  const double medals[4][2] = {{50, 40}, {150, 40}, {250, 60}, {360, 60}};
  for (int i = 0; i < 4; ++i) {
    double mx = medals[i][0], my = medals[i][1];
    bool order = i == 3;
    cairo_new_path(cr);
    if (order) {
      cairo_rectangle(cr, mx + 24, my + 2, 52, 40);
      cairo_new_sub_path(cr);
      cairo_arc(cr, mx + 50, my + 78, 38, 0, 2 * M_PI);
    } else {
      cairo_rectangle(cr, mx + 20, my + 2, 44, 50);
      cairo_new_sub_path(cr);
      cairo_arc(cr, mx + 42, my + 89, 27, 0, 2 * M_PI);
    }
    art::SetRgb(cr, {0, 0, 0}, 0.22);
    cairo_fill(cr);
    Rivet(cr, mx + (order ? 50 : 42), my + 6, 2.2, pal::kBrass);
  }
  Label(cr, "DECORATIONS", 249, 204, 11, art::Align::Center);

  // Radar scope and status lamps.
  RadarScope(cr, 118, 290, 62);
  ChamferRect(cr, 214, 222, 232, 136, 8);
  Well(cr, Darken(pal::kOliveDark, 0.3), 3);
  Label(cr, "COMMAND", 330, 250, 15, art::Align::Center);
  cairo_rectangle(cr, 232, 258, 196, 2);
  art::SetRgb(cr, pal::kBrass, 0.8);
  cairo_fill(cr);
  const char* lamps[] = {"POWER", "RADIO", "ARMOUR", "FUEL"};
  const Rgb colours[] = {{0.3, 0.95, 0.3}, {0.98, 0.7, 0.15}, {0.3, 0.95, 0.3}, {0.9, 0.2, 0.12}};
  for (int i = 0; i < 4; ++i) {
    double lx = 244 + (i % 2) * 100, ly = 282 + (i / 2) * 40;
    Lamp(cr, lx, ly, colours[i], i != 3);
    Label(cr, lamps[i], lx + 13, ly + 4, 10, art::Align::Left);
  }

  // Button bay: the five panel buttons (and the pause menu's four, 10 pixels lower) sit here.
  // Plain, with no mark per slot: marks placed for one menu's rows miss the other's.
  ChamferRect(cr, 186, 388, 258, 270, 10);
  Well(cr, {0.10, 0.11, 0.11}, 4);
  // Side rail left of the bay: a vertical hazard strip and a lettered plate.
  Hazard(cr, 40, 388, 26, 270, 10);
  cairo_rectangle(cr, 40, 388, 26, 270);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ChamferRect(cr, 80, 388, 92, 270, 8);
  Plate(cr, pal::kSteel, 13, 0.45, 1.2);
  cairo_save(cr);
  cairo_translate(cr, 126, 523);
  cairo_rotate(cr, -M_PI / 2);
  Lettering side;
  side.size = 23;
  side.tracking = 0.26;
  side.stencil = true;
  side.align = art::Align::Center;
  Letter(cr, "GRAVELMOOR", 0, CapHeight(side.size) / 2 - 2, side);
  cairo_restore(cr);
  for (double ry : {398.0, 648.0})
    for (double rx : {90.0, 162.0}) Rivet(cr, rx, ry, 3.2);

  // Foot of the console.
  Hazard(cr, 34, 688, 418, 20, 12);
  cairo_rectangle(cr, 34, 688, 418, 20);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double sx : {30.0, 448.0})
    for (double sy : {30.0, 738.0}) Screw(cr, sx, sy, 5, sx * 0.05 + sy * 0.03);
  Label(cr, "MOORLAND DEFENCE COMMAND - UNIT 7", 243, 730, 10, art::Align::Center);

  // Screws along the outer frame.
  for (int i = 0; i < 6; ++i) {
    double x = kConsoleRight + 40 + i * (kWinRight - kConsoleRight - 80) / 5;
    Screw(cr, x, 9, 3.5, i * 0.7);
    Screw(cr, x, kH - 13, 3.5, i * 0.9);
  }
  for (int i = 0; i < 8; ++i) Screw(cr, kW - 16, 40 + i * 98, 3.5, i * 0.4);
  // The window's bottom-right corner falls into shade, so the version text the main menu writes
  // there reads on any view; the pause menu writes none, and a plate there would stand empty.
  cairo_pattern_t* corner = cairo_pattern_create_radial(kWinRight, kWinBottom, 0, kWinRight, kWinBottom, 110);
  cairo_pattern_add_color_stop_rgba(corner, 0, 0, 0, 0, 0.7);
  cairo_pattern_add_color_stop_rgba(corner, 0.45, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(corner, 1, 0, 0, 0, 0);
  cairo_set_source(cr, corner);
  cairo_rectangle(cr, kWinRight - 110, kWinBottom - 110, 110, 110);
  cairo_fill(cr);
  cairo_pattern_destroy(corner);
  return cv.Finish();
}

// The sliding panel: an olive sheet the page contents are drawn on, with a
// grip along its right edge that peeks out from the console when closed.
Image SlidingPanel() {
  art::Canvas cv(kPanelW, kPanelH);
  cairo_t* cr = cv.cr();
  const double face = kPanelW - kGrip;
  ChamferRect(cr, 0, 0, kPanelW, kPanelH, 12);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2, 2, kPanelW - 4, kPanelH - 4, 11);
  Plate(cr, pal::kSteel, 21, 0.5, 1.5);
  ChamferRect(cr, 10, 10, face - 12, kPanelH - 20, 8);
  Well(cr, pal::kPanelFace, 3);
  {
    Image paint = GrainTexture(static_cast<int>(face), kPanelH, 1, 22);
    cairo_save(cr);
    ChamferRect(cr, 13, 13, face - 18, kPanelH - 26, 7);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
    art::SetSourceImage(cr, paint, 1);
    cairo_paint_with_alpha(cr, 0.18);
    cairo_restore(cr);
  }
  // Corner brackets framing the readable part (x 80..345 is seen when open).
  art::SetRgb(cr, pal::kBrass, 0.55);
  cairo_set_line_width(cr, 1.5);
  const double bx0 = 74, by0 = 16, bx1 = face - 6, by1 = kPanelH - 16, l = 14;
  cairo_move_to(cr, bx0, by0 + l);
  cairo_line_to(cr, bx0, by0);
  cairo_line_to(cr, bx0 + l, by0);
  cairo_move_to(cr, bx1 - l, by0);
  cairo_line_to(cr, bx1, by0);
  cairo_line_to(cr, bx1, by0 + l);
  cairo_move_to(cr, bx0, by1 - l);
  cairo_line_to(cr, bx0, by1);
  cairo_line_to(cr, bx0 + l, by1);
  cairo_move_to(cr, bx1 - l, by1);
  cairo_line_to(cr, bx1, by1);
  cairo_line_to(cr, bx1, by1 - l);
  cairo_stroke(cr);
  // The grip: deep slots and rivets.
  for (int i = 0; i < 9; ++i) {
    double y = 60 + i * 24;
    RoundRect(cr, face + 10, y, kGrip - 20, 10, 5);
    Well(cr, {0.08, 0.09, 0.09}, 2);
  }
  for (double ry : {22.0, kPanelH - 22.0}) Rivet(cr, face + kGrip / 2, ry, 3.5);
  return cv.Finish();
}

Image QuestionBox() {
  const int w = 310, h = 180;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  ChamferRect(cr, 0.5, 0.5, w - 1, h - 1, 14);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2, 2, w - 4, h - 4, 13);
  Plate(cr, pal::kSteel, 31, 0.45, 1.6);
  Hazard(cr, 14, 10, w - 28, 22, 9);
  cairo_rectangle(cr, 14, 10, w - 28, 22);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ChamferRect(cr, 90, 8, 130, 26, 5);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 92, 10, 126, 22, 4);
  Plate(cr, pal::kOliveDark, 32, 0.3, 0.8);
  Label(cr, "CONFIRM", w / 2.0, 21 + CapHeight(12) / 2, 12, art::Align::Center);
  // The well the question's two lines are printed in (at y 64 and 84).
  ChamferRect(cr, 14, 42, w - 28, 68, 6);
  Well(cr, pal::kPanelFace, 3);
  // The answers stand on this ledge (at y 122..162).
  ChamferRect(cr, 18, 116, w - 36, 52, 6);
  Well(cr, {0.12, 0.13, 0.13}, 2.5);
  for (double rx : {9.0, w - 9.0})
    for (double ry : {50.0, 160.0}) Rivet(cr, rx, ry, 2.6);
  return cv.Finish();
}

Image Credits() {
  const int w = 250, h = 290;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  Lettering head;
  head.size = 22;
  head.fill = {1.0, 0.93, 0.66};
  head.fillBottom = pal::kBrass;
  head.tracking = 0.12;
  head.align = art::Align::Center;
  Letter(cr, "GRAVELMOOR", w / 2.0, 26, head);
  cairo_rectangle(cr, 20, 34, w - 40, 2);
  art::SetRgb(cr, pal::kBrass, 0.8);
  cairo_fill(cr);
  struct Line {
    const char* role;
    const char* who;
  };
  const Line lines[] = {{"DESIGN AND CODE", "The Gravelmoor crew"},
                        {"ARTWORK", "Drawn in code with Cairo"},
                        {"SOUND AND MUSIC", "Synthesised in code"},
                        {"LETTERING", "DejaVu Sans"},
                        {"TESTING", "Every tank commander"}};
  double y = 58;
  for (const Line& l : lines) {
    Lettering role;
    role.size = 11;
    role.fill = role.fillBottom = pal::kAmber;
    role.outline_width = 1.4;
    role.tracking = 0.2;
    role.bold = 0.1;
    role.align = art::Align::Center;
    Letter(cr, l.role, w / 2.0, y, role);
    Lettering who;
    who.size = 14;
    who.tracking = 0.02;
    who.bold = 0;
    who.outline_width = 1.6;
    who.align = art::Align::Center;
    who.size = FitSize(cr, l.who, w - 10, who);
    Letter(cr, l.who, w / 2.0, y + 19, who);
    y += 42;
  }
  cairo_rectangle(cr, 60, h - 32, w - 120, 1.5);
  art::SetRgb(cr, pal::kBrass, 0.6);
  cairo_fill(cr);
  Lettering foot;
  foot.size = 11;
  foot.fill = foot.fillBottom = pal::kKhakiDark;
  foot.outline_width = 1.3;
  foot.tracking = 0.15;
  foot.bold = 0;
  foot.align = art::Align::Center;
  Letter(cr, "THANK YOU FOR PLAYING", w / 2.0, h - 12, foot);
  return cv.Finish();
}

}  // namespace

void AddMenu(art::Catalog& cat) {
  AddPicture(cat, "Menu", "MenuBack", "media/gfx/menu.png", kW, kH, "top-left",
             "frame over the main and pause menus at (0, 0): console left of x 470, window onto the backdrop",
             MenuFrame);
  AddPicture(cat, "Menu", "BackImage", "media/gfx/backimage.jpg", kW, kH, "top-left",
             "menu backdrop at (50, 0), seen through the frame's window; later holds the grabbed battle frame",
             [] { return MoorScene(kW, kH, 5); });
  AddPicture(cat, "Menu", "PanelBut", "media/gfx/form.png", kPanelW, kPanelH, "top-left",
             "sliding page panel at (130..400, 355) behind the frame; pages drawn on x 80..345 of it",
             SlidingPanel);
  AddPicture(cat, "Menu", "YesNo", "media/gfx/yesno.png", 310, 180, "top-left",
             "question box at (345, 286); lines at y 350 and 370, answers at (373, 408) and (513, 408)",
             QuestionBox);
  AddPicture(cat, "Menu", "CreditsImg", "media/gfx/creditsimg.png", 250, 290, "top-left",
             "credits page at (540, 375) panel-relative", Credits);
}

}  // namespace front
