// The help viewer's pictures: a briefing-room map behind the pages (also the
// story pages' backdrop, drawn at half alpha over black), the navigation bar
// at the bottom, and seven 256 x 192 briefing cards the help pages place.
#include <cmath>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "noise.h"
#include "shade.h"
#include "sketch.h"

namespace front {

namespace {

// A tactical map: contour lines over olive paper, a grid with references,
// unit symbols and coffee rings.
Image BriefingMap() {
  const int w = 1024, h = 768;
  Image paper(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double e = art::Fbm(x, y, 1024, 3, 5, 0.5, 901);
      double band = e * 14;
      double frac = band - std::floor(band);
      double line = std::exp(-std::pow(std::min(frac, 1 - frac) * 18, 2));
      bool major = static_cast<int>(std::floor(band + 0.5)) % 5 == 0;
      double stain = art::Fbm(x, y, 1024, 6, 4, 0.55, 902);
      Rgb c = Mix({0.33, 0.34, 0.22}, {0.44, 0.42, 0.28}, e);
      c = Darken(c, std::max(0.0, stain - 0.55) * 0.9);
      c = Mix(c, {0.18, 0.16, 0.10}, line * (major ? 0.6 : 0.32));
      double gx = std::fmod(x + 0.5, 64.0), gy = std::fmod(y + 0.5, 64.0);
      if (gx < 1 || gy < 1) c = Mix(c, {0.15, 0.17, 0.12}, 0.35);
      double vig = std::hypot((x - w / 2.0) / w, (y - h / 2.0) / h);
      c = Darken(c, std::min(0.6, vig * vig * 1.6));
      uint8_t* p = paper.At(x, y);
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255);
      p[3] = 255;
    }
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  art::SetSourceImage(cr, paper, 1);
  cairo_paint(cr);
  // Grid references along the edges.
  Lettering ref;
  ref.size = 10;
  ref.fill = ref.fillBottom = {0.16, 0.16, 0.10};
  ref.outline_width = 0;
  ref.bold = 0;
  ref.tracking = 0;
  for (int i = 0; i < 16; ++i) {
    char s[4] = {static_cast<char>('A' + i), 0};
    Letter(cr, s, i * 64 + 28, 14, ref);
  }
  for (int j = 1; j < 12; ++j) Letter(cr, std::to_string(j), 4, j * 64 + 34, ref);
  // Unit symbols and movement arrows in grease pencil.
  art::Rng rng(903);
  for (int i = 0; i < 9; ++i) {
    double x = rng.Uniform(120, 900), y = rng.Uniform(80, 680);
    bool enemy = i % 3 != 0;
    Rgb col = enemy ? Rgb{0.55, 0.12, 0.08} : Rgb{0.12, 0.22, 0.45};
    cairo_rectangle(cr, x - 16, y - 10, 32, 20);
    art::SetRgb(cr, col, 0.55);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, x, y * 2, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    double ax = x + rng.Uniform(-150, 150), ay = y + rng.Uniform(-100, 100);
    cairo_move_to(cr, x + 18, y);
    cairo_curve_to(cr, (x + ax) / 2, y - 40, (x + ax) / 2, ay + 40, ax, ay);
    art::SetRgb(cr, col, 0.3);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 3; ++i) {
    double x = rng.Uniform(100, 920), y = rng.Uniform(100, 660), r = rng.Uniform(30, 45);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    art::SetRgb(cr, {0.25, 0.16, 0.08}, 0.18);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  return cv.Finish();
}

Image NavBar() {
  const int w = 1024, h = 44;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  art::SetRgb(cr, pal::kBarFace);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 6);
  Plate(cr, pal::kSteel, 95, 0.4, 1);
  Hazard(cr, 0, 0, w, 3, 8);
  cairo_rectangle(cr, 0, 6, w, 1);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  // The page counter's well (its text at (340, 738), 14 pixels below the bar's top).
  ChamferRect(cr, 320, 10, 384, 28, 5);
  Well(cr, {0.08, 0.09, 0.09}, 2);
  for (double x : {138.0, 724.0}) Screw(cr, x, 24, 4, x);
  return cv.Finish();
}

// A briefing card: a framed picture with a title strip.
template <typename F>
Image Card(const std::string& title, Rgb ground, unsigned seed, F scene) {
  const int w = 256, h = 192;
  art::Canvas cv(w, h);
  cairo_t* cr = cv.cr();
  art::SetRgb(cr, pal::kSteelDark);
  cairo_paint(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  Plate(cr, pal::kSteel, seed, 0.4, 1.4);
  cairo_rectangle(cr, 7, 7, w - 14, h - 34);
  art::SetRgb(cr, pal::kInk);
  cairo_fill(cr);
  SketchGround(cr, 8, 8, w - 16, h - 36, ground, seed);
  cairo_save(cr);
  cairo_rectangle(cr, 8, 8, w - 16, h - 36);
  cairo_clip(cr);
  scene(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, 9, 9, w - 18, h - 38);
  art::SetRgb(cr, {0, 0, 0}, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Lettering st;
  st.size = 13;
  st.tracking = 0.22;
  st.outline_width = 1.7;
  st.bold = 0.2;
  st.align = art::Align::Center;
  Letter(cr, title, w / 2.0, h - 8, st);
  for (double rx : {12.0, w - 12.0}) Rivet(cr, rx, h - 13, 2.6);
  return cv.Finish();
}

const Rgb kMoor{0.36, 0.34, 0.22};
const Rgb kEnemyGrey{0.46, 0.47, 0.46};
const Rgb kPlayerOlive{0.40, 0.46, 0.20};

Image HelpBase() {
  return Card("RADAR AND BASE", kMoor, 701, [](cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
      SketchBrick(cr, 56 + i * 24, 30, 24, {0.62, 0.32, 0.22});
      SketchBrick(cr, 56 + i * 24, 126, 24, {0.62, 0.32, 0.22});
    }
    for (int j = 0; j < 3; ++j) {
      SketchBrick(cr, 56, 54 + j * 24, 24, {0.62, 0.32, 0.22});
      SketchBrick(cr, 152, 54 + j * 24, 24, {0.62, 0.32, 0.22});
    }
    SketchRadar(cr, 116, 90, 64);
    SketchTank(cr, 212, 120, 40, -0.3, TankKind::Light, kEnemyGrey);
    cairo_move_to(cr, 198, 100);
    cairo_line_to(cr, 168, 88);
    art::SetRgb(cr, {0.9, 0.2, 0.1}, 0.8);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  });
}

Image HelpPlayer() {
  return Card("YOUR TANK", kMoor, 702, [](cairo_t* cr) {
    SketchTank(cr, 70, 92, 66, 0, TankKind::Player, kPlayerOlive);
    SketchTank(cr, 150, 92, 66, 0, TankKind::Player, {0.48, 0.52, 0.24});
    // Shells leaving the barrels.
    for (double x : {70.0, 150.0}) {
      art::Glow(cr, x, 42, 8, {1, 0.8, 0.3}, 0.9);
      cairo_rectangle(cr, x - 1.5, 20, 3, 12);
      art::SetRgb(cr, {1, 0.9, 0.5});
      cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
      StarPath(cr, 210, 40 + i * 30, 10, 4.2);
      art::SetRgb(cr, pal::kInk);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke_preserve(cr);
      art::Shade(cr, {1, 0.85, 0.3}, 0.3, 0.3);
      cairo_new_path(cr);
    }
  });
}

Image HelpEnemies() {
  return Card("ENEMY TANKS", {0.40, 0.36, 0.26}, 703, [](cairo_t* cr) {
    SketchTank(cr, 52, 86, 52, 0.15, TankKind::Light, kEnemyGrey);
    SketchTank(cr, 116, 86, 58, -0.1, TankKind::Medium, {0.50, 0.44, 0.36});
    SketchTank(cr, 182, 86, 64, 0.05, TankKind::Heavy, {0.36, 0.38, 0.40});
    SketchTank(cr, 226, 130, 46, -0.4, TankKind::Rocket, {0.55, 0.50, 0.36});
    cairo_rectangle(cr, 20, 140, 150, 3);
    art::SetRgb(cr, {0.8, 0.2, 0.1}, 0.6);
    cairo_fill(cr);
  });
}

Image HelpBonuses() {
  return Card("BONUSES", kMoor, 704, [](cairo_t* cr) {
    for (int i = 0; i < 9; ++i) {
      double x = 38 + (i % 5) * 45 + (i / 5) * 22, y = 52 + (i / 5) * 62;
      SketchBonus(cr, x, y, 40, i);
    }
  });
}

Image HelpGuns() {
  return Card("GUN EMPLACEMENTS", {0.38, 0.36, 0.30}, 705, [](cairo_t* cr) {
    SketchGun(cr, 76, 86, 80, 0.6, false);
    SketchGun(cr, 178, 86, 80, -0.5, true);
    art::Glow(cr, 76 + 26 * std::sin(0.6) * 1.6, 86 - 26 * std::cos(0.6) * 1.6, 12, {1, 0.8, 0.3}, 0.9);
  });
}

Image HelpTerrain() {
  return Card("TERRAIN", kMoor, 706, [](cairo_t* cr) {
    const double s = 44, y0 = 22;
    SketchBrick(cr, 14, y0, s, {0.62, 0.32, 0.22});
    SketchBlock(cr, 62, y0, s);
    SketchWater(cr, 110, y0, s);
    SketchSwamp(cr, 158, y0, s);
    SketchWire(cr, 206, y0, s);
    SketchHedgehog(cr, 36, y0 + 76, s);
    SketchBrick(cr, 62, y0 + 54, s, {0.55, 0.52, 0.46});
    SketchWater(cr, 110, y0 + 54, s);
    SketchBlock(cr, 158, y0 + 54, s);
    SketchHedgehog(cr, 228, y0 + 76, s);
  });
}

Image HelpAir() {
  return Card("AIRCRAFT AND INFANTRY", kMoor, 707, [](cairo_t* cr) {
    SketchBomber(cr, 70, 70, 100);
    SketchFighter(cr, 160, 54, 46);
    SketchFighter(cr, 196, 74, 40);
    SketchHelicopter(cr, 210, 122, 54);
    for (int i = 0; i < 5; ++i)
      SketchMan(cr, 40 + i * 22, 138 + (i % 2) * 6, 16, i * 0.4 - 0.8, {0.38, 0.40, 0.26});
  });
}

}  // namespace

void AddHelp(art::Catalog& cat) {
  AddPicture(cat, "Menu", "Help_back", "media/gfx/help_background.jpg", 1024, 768, "top-left",
             "help viewer backdrop at (0, 0), alpha 0.5 (also start-up's gHelpBackground, story pages)",
             BriefingMap);
  AddPicture(cat, "Menu", "Help_nextback", "media/gfx/nextback.jpg", 1024, 44, "top-left",
             "help viewer navigation bar at (0, 724); page line at (340, 738)", NavBar);
  struct CardDef {
    const char* name;
    const char* path;
    const char* what;
    Image (*draw)();
  };
  static const CardDef cards[] = {
      {"help01", "media/gfx/help01.jpg", "the radar and the base", HelpBase},
      {"help02", "media/gfx/help02.jpg", "the player tanks and star upgrades", HelpPlayer},
      {"help03", "media/gfx/help03.jpg", "the enemy tanks", HelpEnemies},
      {"help04", "media/gfx/help04.jpg", "the nine bonuses", HelpBonuses},
      {"help05", "media/gfx/help05.jpg", "the guns", HelpGuns},
      {"help06", "media/gfx/help06.jpg", "the terrain", HelpTerrain},
      {"help07", "media/gfx/help07.jpg", "aircraft and infantry", HelpAir},
  };
  for (const CardDef& c : cards)
    AddPicture(cat, "Menu", c.name, c.path, 256, 192, "top-left",
               std::string("help page picture: ") + c.what + ", placed by the help pages", c.draw);
}

}  // namespace front
