// Pictures shown around a battle: the side panel at the right edge, the
// results board and the name entry plate, and the key pictures of the
// controls hint.
//
// Side panel (at x 896): level and lives lines right-aligned at y 105 and 125;
// enemy rows with counts at x 940 and tanks centred at x 980 on y 200, 260,
// 320; the alarm sign 100 x 100 at (922, 568).
// Results (slid in to x -10, y 50): heading at (360, 100), kills at x 390 and
// 550, tanks centred at x 470, rows at y 150, 210, 270 of the board; totals at
// y 320; the prompt at y 350. Name plate at (251, 443), typing at (159, 37) of it.
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "shade.h"
#include "sketch.h"

namespace front {

namespace {

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, art::Align align,
           Rgb fill = pal::kKhaki) {
  Lettering st;
  st.size = size;
  st.fill = fill;
  st.fillBottom = Darken(fill, 0.15);
  st.outline_width = 1.6;
  st.tracking = 0.2;
  st.bold = 0.2;
  st.align = align;
  Letter(cr, text, x, y, st);
}

Image SidePanel() {
  const int w = 128, h = 768;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 0, w - 2, h);
  Plate(cr, pal::kSteelDark, 41, 0.5, 1.6);
  cairo_rectangle(cr, 9, 6, w - 15, h - 12);
  Plate(cr, pal::kOlive, 42, 0.5, 1.4);
  Wear(cr, 10, 8, w - 18, h - 16, 260, 43, 0.2);

  // Emblem.
  cairo_new_path(cr);
  cairo_arc(cr, 66, 38, 24, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, 66, 38, 22.5, 0, 2 * M_PI);
  art::Dome(cr, pal::kBrass, 0.5, 0.5);
  cairo_new_path(cr);
  cairo_arc(cr, 66, 38, 17, 0, 2 * M_PI);
  Well(cr, Darken(pal::kOlive, 0.25), 2);
  StarPath(cr, 66, 39, 13, 5.4);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  art::Shade(cr, {0.97, 0.9, 0.68}, 0.3, 0.3);
  cairo_new_path(cr);
  Lettering name;
  name.size = 13;
  name.tracking = 0.08;
  name.fill = {1.0, 0.93, 0.66};
  name.fillBottom = pal::kBrass;
  name.outline_width = 1.8;
  name.align = art::Align::Center;
  name.size = FitSize(cr, "GRAVELMOOR", w - 22, name);
  Letter(cr, "GRAVELMOOR", 66, 82, name);

  // Level and lives readout.
  ChamferRect(cr, 14, 98, w - 22, 50, 5);
  Well(cr, {0.06, 0.07, 0.05}, 2.5);

  // Enemy forces: a bay per kind.
  ChamferRect(cr, 14, 156, w - 22, 18, 3);
  Plate(cr, pal::kRed, 44, 0.3, 0.8);
  Label(cr, "ENEMY", 66, 165 + CapHeight(10) / 2, 10, art::Align::Center);
  for (int k = 0; k < 3; ++k) {
    double cy = 200 + k * 60;
    ChamferRect(cr, 14, cy - 27, w - 22, 54, 6);
    Well(cr, Darken(pal::kOliveDark, 0.35), 2.5);
    // A ring the tank picture sits in.
    cairo_new_path(cr);
    cairo_arc(cr, 84, cy, 24, 0, 2 * M_PI);
    art::SetRgb(cr, pal::kBrass, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Label(cr, "x", 38, cy + 4, 10, art::Align::Center, pal::kKhakiDark);
  }

  // Vents between the bays and the alarm.
  for (int i = 0; i < 8; ++i) {
    RoundRect(cr, 24, 372 + i * 20, w - 42, 8, 4);
    Well(cr, {0.07, 0.08, 0.06}, 1.6);
  }
  for (double ry : {366.0, 538.0})
    for (double rx : {18.0, 114.0}) Rivet(cr, rx, ry, 2.6);

  // Alarm socket: the sign (100 x 100 at panel x 26, y 568) lights up in it.
  Label(cr, "ALARM", 76, 558, 10, art::Align::Center);
  cairo_new_path(cr);
  cairo_arc(cr, 76, 618, 50, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, 76, 618, 48, 0, 2 * M_PI);
  art::Dome(cr, pal::kSteel, 0.4, 0.5);
  cairo_new_path(cr);
  cairo_arc(cr, 76, 618, 41, 0, 2 * M_PI);
  Well(cr, {0.12, 0.05, 0.04}, 3);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Rivet(cr, 76 + 45 * std::cos(a), 618 + 45 * std::sin(a), 1.5);
  }

  Hazard(cr, 12, 686, w - 18, 16, 8);
  cairo_rectangle(cr, 12, 686, w - 18, 16);
  art::SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  for (double sy : {720.0, 750.0})
    for (double sx : {24.0, 108.0}) Screw(cr, sx, sy, 4, sx * 0.1 + sy);
  return cv.Finish();
}

// Deep enough that the prompt to go on (at y 400 of the screen, 350 of the board) keeps clear
// of the bottom rim; it still ends above the name plate at y 443.
Image ResultsBoard() {
  const int w = 720, h = 390;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  ChamferRect(cr, 0.5, 0.5, w - 1, h - 1, 20);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2.5, 2.5, w - 5, h - 5, 19);
  Plate(cr, pal::kSteel, 51, 0.5, 1.8);
  ChamferRect(cr, 14, 14, w - 28, h - 28, 14);
  Plate(cr, pal::kOlive, 52, 0.5, 1.2);
  Wear(cr, 16, 16, w - 32, h - 32, 500, 53, 0.2);
  // Heading band.
  ChamferRect(cr, 26, 22, w - 52, 46, 8);
  Well(cr, Darken(pal::kOliveDark, 0.3), 3);
  Lettering head;
  head.size = 30;
  head.fill = {1.0, 0.93, 0.66};
  head.fillBottom = pal::kBrass;
  head.outline_width = 2.6;
  head.tracking = 0.18;
  head.bold = 0.6;
  head.stencil = true;
  head.align = art::Align::Center;
  Letter(cr, "BATTLE REPORT", w / 2.0 + 10, 45 + CapHeight(head.size) / 2, head);
  Hazard(cr, 34, 30, 60, 30, 8);
  Hazard(cr, w - 94, 30, 60, 30, 8);

  // Emblem on the left: a tank in a brass ring over crossed stripes.
  const double ex = 165, ey = 205;
  cairo_new_path(cr);
  cairo_arc(cr, ex, ey, 104, 0, 2 * M_PI);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  cairo_arc(cr, ex, ey, 101, 0, 2 * M_PI);
  art::Dome(cr, pal::kBrass, 0.45, 0.55);
  cairo_new_path(cr);
  cairo_arc(cr, ex, ey, 90, 0, 2 * M_PI);
  Well(cr, Darken(pal::kOliveDark, 0.2), 4);
  cairo_save(cr);
  cairo_arc(cr, ex, ey, 88, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, ex + i * 22 - 100, ey + 100);
    cairo_line_to(cr, ex + i * 22 + 100, ey - 100);
  }
  art::SetRgb(cr, pal::kOlive, 0.45);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  cairo_restore(cr);
  SketchTank(cr, ex, ey + 6, 118, 0, TankKind::Player, {0.42, 0.47, 0.22});
  for (int i = 0; i < 3; ++i) {
    StarPath(cr, ex - 40 + i * 40, ey - 100 + (i == 1 ? -6 : 0), 9, 3.8);
    art::SetRgb(cr, pal::kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    art::Shade(cr, {1.0, 0.85, 0.35}, 0.3, 0.3);
    cairo_new_path(cr);
  }

  // The table: heading row, three kind rows, totals.
  ChamferRect(cr, 300, 84, 400, 262, 10);
  Well(cr, Darken(pal::kOliveDark, 0.3), 3);
  for (int k = 0; k < 3; ++k) {
    double cy = 150 + k * 60;
    ChamferRect(cr, 312, cy - 25, 376, 50, 6);
    art::SetRgb(cr, Lighten(pal::kOliveDark, 0.05), 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 470, cy, 26, 0, 2 * M_PI);
    art::SetRgb(cr, pal::kBrass, 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 312, 307, 376, 2);
  art::SetRgb(cr, pal::kBrass, 0.7);
  cairo_fill(cr);
  for (double rx : {26.0, w - 26.0})
    for (double ry : {86.0, h - 26.0}) Rivet(cr, rx, ry, 3.4);
  return cv.Finish();
}

Image NamePlate() {
  const int w = 380, h = 90;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  ChamferRect(cr, 0.5, 0.5, w - 1, h - 1, 12);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2, 2, w - 4, h - 4, 11);
  Plate(cr, pal::kSteel, 61, 0.45, 1.5);
  Label(cr, "NEW RECORD", 16, 34, 12, art::Align::Left, pal::kAmber);
  Label(cr, "YOUR NAME", 16, 56, 10, art::Align::Left);
  Label(cr, "ENTER TO CONFIRM", 259, 79, 9, art::Align::Center, pal::kKhakiDark);
  // The field the typed name appears in (its text top-left at (159, 37)).
  ChamferRect(cr, 150, 28, 218, 36, 5);
  Well(cr, {0.05, 0.07, 0.04}, 2.5);
  cairo_rectangle(cr, 158, 56, 200, 1.2);
  art::SetRgb(cr, {0.4, 0.9, 0.4}, 0.35);
  cairo_fill(cr);
  for (double rx : {160.0, 360.0}) Rivet(cr, rx, 15, 2.4);
  return cv.Finish();
}

// One key cap with its legend.
void Key(cairo_t* cr, double x, double y, double w, double h, const std::string& legend, double size,
         Rgb tint = pal::kSteelLight) {
  RoundRect(cr, x, y, w, h, 5);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  RoundRect(cr, x + 1.2, y + 1.2, w - 2.4, h - 2.4, 4.2);
  art::Shade(cr, Darken(tint, 0.35), 0.3, 0.45);
  cairo_new_path(cr);
  RoundRect(cr, x + 4, y + 3, w - 8, h - 9, 3.5);
  art::Shade(cr, tint, 0.35, 0.2);
  cairo_new_path(cr);
  Lettering st;
  st.size = size;
  st.fill = {0.12, 0.12, 0.11};
  st.fillBottom = {0.2, 0.2, 0.18};
  st.outline = {0.95, 0.95, 0.92};
  st.outline_width = 0.8;
  st.tracking = 0.05;
  st.bold = 0.3;
  st.align = art::Align::Center;
  Letter(cr, legend, x + w / 2, y + (h - 6) / 2 + CapHeight(size) / 2 + 1, st);
}

void Arrow(cairo_t* cr, double cx, double cy, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -7);
  cairo_line_to(cr, 6, 1);
  cairo_line_to(cr, 2.2, 1);
  cairo_line_to(cr, 2.2, 7);
  cairo_line_to(cr, -2.2, 7);
  cairo_line_to(cr, -2.2, 1);
  cairo_line_to(cr, -6, 1);
  cairo_close_path(cr);
  art::SetRgb(cr, {0.12, 0.12, 0.11});
  cairo_fill(cr);
  cairo_restore(cr);
}

void Badge(cairo_t* cr, const std::string& text, Rgb colour) {
  ChamferRect(cr, 176, 6, 118, 32, 7);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 178, 8, 114, 28, 6);
  Plate(cr, colour, 71, 0.3, 1.2);
  Lettering st;
  st.size = 15;
  st.tracking = 0.12;
  st.align = art::Align::Center;
  Letter(cr, text, 235, 22 + CapHeight(15) / 2, st);
}

// Player 1 drives with the arrow keys and fires with Space; the hint's texts
// are drawn right of x 140 (lower) and x 190 (upper), so the keys stay left.
Image KeysPlayer1() {
  art::Canvas cv(300, 120);
  cairo_t* cr = cv.cr();
  const double k = 36, g = 4;
  Key(cr, 4 + k + g, 4, k, k, "", 12);
  Key(cr, 4, 4 + k + g, k, k, "", 12);
  Key(cr, 4 + k + g, 4 + k + g, k, k, "", 12);
  Key(cr, 4 + 2 * (k + g), 4 + k + g, k, k, "", 12);
  Arrow(cr, 4 + k + g + k / 2, 4 + k / 2 - 2, 0);
  Arrow(cr, 4 + k / 2, 4 + k + g + k / 2 - 2, -M_PI / 2);
  Arrow(cr, 4 + k + g + k / 2, 4 + k + g + k / 2 - 2, M_PI);
  Arrow(cr, 4 + 2 * (k + g) + k / 2, 4 + k + g + k / 2 - 2, M_PI / 2);
  Key(cr, 4, 88, 130, 30, "SPACE  FIRE", 12, {0.86, 0.66, 0.30});
  Badge(cr, "PLAYER 1", {0.25, 0.40, 0.18});
  return cv.Finish();
}

// Player 2 drives with W, A, S, D and fires with Tab.
Image KeysPlayer2() {
  art::Canvas cv(300, 120);
  cairo_t* cr = cv.cr();
  const double k = 34, g = 4;
  Key(cr, 4, 4, 54, k, "TAB", 12, {0.86, 0.66, 0.30});
  Key(cr, 66, 4, k, k, "W", 15);
  Key(cr, 28, 4 + k + g, k, k, "A", 15);
  Key(cr, 66, 4 + k + g, k, k, "S", 15);
  Key(cr, 104, 4 + k + g, k, k, "D", 15);
  Lettering cap;
  cap.size = 11;
  cap.tracking = 0.2;
  cap.outline_width = 1.5;
  cap.bold = 0.2;
  Letter(cr, "TAB FIRES", 6, 98, cap);
  Letter(cr, "W A S D MOVE", 6, 114, cap);
  Badge(cr, "PLAYER 2", {0.45, 0.18, 0.12});
  return cv.Finish();
}

}  // namespace

void AddBattleUi(art::Catalog& cat) {
  AddPicture(cat, "Menu", "Panel", "media/gfx/panel.png", 128, 768, "top-left",
             "battle side panel at (896, 0), shadow at (901, 5); enemy rows at y 200/260/320, alarm at (922, 568)",
             SidePanel);
  AddPicture(cat, "Menu", "Scores", "media/gfx/scores.png", 720, 390, "top-left",
             "results board sliding in to (-10, 50) over the darkened last battle frame", ResultsBoard);
  AddPicture(cat, "Menu", "Name", "media/gfx/name.png", 380, 90, "top-left",
             "name entry plate at (x + 261, 443) of the results page; typed name at (x + 420, 480)", NamePlate);
  AddPicture(cat, "Menu", "p1buttons", "media/gfx/p1buttons.png", 300, 120, "top-left",
             "controls hint, player 1 keys at (220, 250) or (220, 100) with two players", KeysPlayer1);
  AddPicture(cat, "Menu", "p2buttons", "media/gfx/p2buttons.png", 300, 120, "top-left",
             "controls hint with two players, player 2 keys at (350, 340)", KeysPlayer2);
}

}  // namespace front
