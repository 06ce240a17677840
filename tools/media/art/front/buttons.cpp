// Buttons. Panel and pause-menu buttons are a label face centred on the shared
// backing plate; the game tints a face from pale blue-grey (idle) to full
// colour (hovered), so faces carry light khaki lettering. Buttons without a
// backing are whole plates; the JPEG ones are drawn solid, so their corners
// take the colour of what lies around them.
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "shade.h"

namespace front {

namespace {

constexpr int kButtonW = 230, kButtonH = 44;  // "Default" and "Credits" at x 560 end where the panel's grip begins
constexpr int kFaceW = 200, kFaceH = 32;
// The label well of the backing; a face is centred on the backing, so its lettering must keep
// inside the well's width, with a margin, or it runs onto the plate.
constexpr int kWellX = 22, kWellW = kButtonW - 2 * kWellX;
constexpr int kLabelRoom = kWellW - 16;

Image Backing() {
  art::Canvas cv(kButtonW, kButtonH);
  cairo_t* cr = cv.cr();
  ChamferRect(cr, 1, 1, kButtonW - 2, kButtonH - 2, 7);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 2, 2, kButtonW - 4, kButtonH - 4, 6);
  Plate(cr, pal::kSteel, 11, 0.4, 1.3);
  Wear(cr, 4, 3, kButtonW - 8, kButtonH - 6, 40, 17, 0.18);
  // The label well: dark olive, recessed.
  ChamferRect(cr, kWellX, 7, kWellW, kButtonH - 14, 4);
  Well(cr, Darken(pal::kOliveDark, 0.25), 2.2);
  // End caps with rivets and a brass stripe.
  for (int side = 0; side < 2; ++side) {
    double x = side == 0 ? 11 : kButtonW - 11;
    Rivet(cr, x, 13, 2.4);
    Rivet(cr, x, kButtonH - 13, 2.4);
  }
  return cv.Finish();
}

Image Face(const std::string& label) {
  art::Canvas cv(kFaceW, kFaceH);
  cairo_t* cr = cv.cr();
  Lettering st;
  st.size = 19;
  st.align = art::Align::Center;
  st.size = FitSize(cr, label, kLabelRoom, st);
  Letter(cr, label, kFaceW / 2.0, kFaceH / 2.0 + CapHeight(st.size) / 2, st);
  return cv.Finish();
}

// A whole plate button of w x h with a label and a lamp; `under` fills the
// corners (for JPEG plates drawn solid) or stays transparent.
Image PlateButton(int w, int h, const std::string& label, Rgb lamp, bool opaque, Rgb under, double size) {
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  if (opaque) {
    art::SetRgb(cr, under);
    cairo_paint(cr);
  }
  double c = h * 0.2;
  ChamferRect(cr, 0.5, 0.5, w - 1, h - 1, c);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  ChamferRect(cr, 1.5, 1.5, w - 3, h - 3, c - 0.5);
  Plate(cr, pal::kOlive, static_cast<uint32_t>(w * 31 + h), 0.4, 1.2);
  double lampX = h * 0.45;
  bool hasLamp = lamp.r >= 0;
  if (hasLamp) {
    cairo_arc(cr, lampX, h / 2.0, h * 0.2 + 1, 0, 2 * M_PI);
    art::SetRgb(cr, pal::kInk);
    cairo_fill(cr);
    cairo_arc(cr, lampX, h / 2.0, h * 0.2, 0, 2 * M_PI);
    art::Dome(cr, lamp, 0.65, 0.5);
    cairo_new_path(cr);
  }
  Lettering st;
  st.size = size;
  st.align = art::Align::Center;
  double left = hasLamp ? lampX + h * 0.3 : 6;
  double room = w - left - 6;
  st.size = FitSize(cr, label, room, st);
  Letter(cr, label, left + room / 2, h / 2.0 + CapHeight(st.size) / 2, st);
  Wear(cr, 3, 3, w - 6, h - 6, w / 5, static_cast<uint32_t>(w + h * 7), 0.15);
  return opaque ? Flatten(cv.Finish(), under) : cv.Finish();
}

}  // namespace

void AddButtons(art::Catalog& cat) {
  AddPicture(cat, "Menu", "Button", "media/gfx/button.png", kButtonW, kButtonH, "top-left",
             "backing of the panel buttons (x 200, y 400..600 step 50), pause-menu buttons (x 200, y 410..560) "
             "and \"Default\"/\"Credits\" on the menu pages; gives their hit box",
             Backing);
  struct FaceDef {
    const char* name;
    const char* path;
    const char* label;
    const char* where;
  };
  static const FaceDef faces[] = {
      {"Play", "media/gfx/playgame.png", "PLAY", "main menu panel button 1, on \"Button\" at (200, 400)"},
      {"Options", "media/gfx/options.png", "OPTIONS", "main menu panel button 2, on \"Button\" at (200, 450)"},
      {"Statistics", "media/gfx/statistics.png", "STATISTICS",
       "main menu panel button 3, on \"Button\" at (200, 500)"},
      {"HelpB", "media/gfx/help.png", "HELP",
       "main menu panel button 4 (200, 550); pause menu (200, 510); on \"Button\""},
      {"Exit", "media/gfx/exit.png", "EXIT", "main menu panel button 5 (200, 600); pause menu (200, 560)"},
      {"MainMenu", "media/gfx/mainmenu.png", "MAIN MENU", "pause menu, on \"Button\" at (200, 460)"},
      {"backtogame", "media/gfx/bactogame.png", "BACK TO BATTLE", "pause menu, on \"Button\" at (200, 410)"},
      {"Default", "media/gfx/default.png", "DEFAULTS", "options page, on \"Button\" at (560, 615), panel-relative"},
      {"Credits", "media/gfx/credits.png", "CREDITS",
       "statistics page, on \"Button\" at (560, 605), panel-relative"},
      {"Moregames", "media/gfx/moregames.png", "MORE GAMES", "registered, not drawn"},
      {"Subs", "media/gfx/subscribe.png", "SUBSCRIBE", "registered, not drawn"},
      {"Tellfriend", "media/gfx/tellfriend.png", "TELL A FRIEND", "registered, not drawn"},
  };
  for (const FaceDef& f : faces) {
    std::string label = f.label;
    AddPicture(cat, "Menu", f.name, f.path, kFaceW, kFaceH, "top-left",
               std::string(f.where) + "; face tinted (200,200,255) idle to white hovered",
               [label] { return Face(label); });
  }

  const Rgb green{0.25, 0.85, 0.25}, red{0.9, 0.18, 0.1}, amber = pal::kAmber, none{-1, -1, -1};
  AddPicture(cat, "Menu", "Yes", "media/gfx/yes.png", 114, 40, "top-left",
             "question box answer at (373, 408), no backing",
             [=] { return PlateButton(114, 40, "YES", green, false, {}, 20); });
  AddPicture(cat, "Menu", "No", "media/gfx/no.png", 114, 40, "top-left",
             "question box answer at (513, 408), no backing",
             [=] { return PlateButton(114, 40, "NO", red, false, {}, 20); });
  AddPicture(cat, "Menu", "StartText", "media/gfx/startgame_text.jpg", 170, 40, "top-left",
             "play page without a saved game, at (610, 615) panel-relative, drawn solid",
             [=] { return PlateButton(170, 40, "NEW CAMPAIGN", amber, true, pal::kPanelFace, 16); });
  AddPicture(cat, "Menu", "ContinueGame", "media/gfx/continuegame.jpg", 190, 40, "top-left",
             "play page with a saved game, at (600, 615) panel-relative, drawn solid",
             [=] { return PlateButton(190, 40, "CONTINUE", green, true, pal::kPanelFace, 18); });
  AddPicture(cat, "Menu", "sendscores", "media/gfx/sendscores.jpg", 190, 40, "top-left", "registered, not drawn",
             [=] { return PlateButton(190, 40, "SEND SCORES", amber, true, pal::kPanelFace, 16); });
  AddPicture(cat, "Menu", "BackB", "media/gfx/back.jpg", 130, 30, "top-left",
             "help viewer: previous page at (748, 732), drawn solid on the bar",
             [=] { return PlateButton(130, 30, "< BACK", none, true, pal::kBarFace, 15); });
  AddPicture(cat, "Menu", "NextB", "media/gfx/next.jpg", 114, 30, "top-left",
             "help viewer: next page at (897, 732), drawn solid on the bar",
             [=] { return PlateButton(114, 30, "NEXT >", none, true, pal::kBarFace, 15); });
  AddPicture(cat, "Menu", "CloseB", "media/gfx/close.jpg", 110, 30, "top-left",
             "help viewer: close at (13, 732), drawn solid on the bar",
             [=] { return PlateButton(110, 30, "CLOSE", red, true, pal::kBarFace, 15); });
}

}  // namespace front
