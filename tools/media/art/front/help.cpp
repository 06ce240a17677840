// The help viewer's pictures: a briefing-room map behind the pages (also the
// story pages' backdrop, drawn at half alpha over black), the navigation bar
// at the bottom, and seven 256 x 192 briefing cards the help pages place.
#include <cmath>
#include <vector>

#include "canvas.h"
#include "front.h"
#include "kit.h"
#include "noise.h"
#include "shade.h"
#include "sketch.h"
#include "sprites.h"

namespace front {

namespace {

// A tactical map: contour lines over olive paper, a grid with references,
// unit symbols and coffee rings.
Image BriefingMap() {
  // Builds the map in two stages: the paper is computed pixel by pixel into `paper`, then that
  // becomes the ground of a canvas on which lettering, symbols and rings are drawn with cairo.
  const int w = 1024, h = 768;
  Image paper(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double e = art::Fbm(x, y, 1024, 3, 5, 0.5, 901);
      // The noise is cut into height bands, and a contour runs wherever `band` crosses a whole
      // number. `line` is 1 there and falls off fast: 1/18 of a band away it is already exp(-1),
      // about 0.37. Contours therefore come out thin on steep ground and broad on flat.
      double band = e * 14;
      double frac = band - std::floor(band);
      double line = std::exp(-std::pow(std::min(frac, 1 - frac) * 18, 2));
      // Rounding to the nearest whole number, rather than down, gives both sides of a contour the
      // same number, so every fifth contour is heavier across its full width. Bands 4.9 and 5.1
      // both give 5.
      bool major = static_cast<int>(std::floor(band + 0.5)) % 5 == 0;
      double stain = art::Fbm(x, y, 1024, 6, 4, 0.55, 902);
      Rgb c = Mix({0.33, 0.34, 0.22}, {0.44, 0.42, 0.28}, e);
      c = Darken(c, std::max(0.0, stain - 0.55) * 0.9);
      c = Mix(c, {0.18, 0.16, 0.10}, line * (major ? 0.6 : 0.32));
      // The half-pixel offset puts x = 64 at 0.5, so a grid line is exactly one pixel wide on each
      // multiple of 64.
      double gx = std::fmod(x + 0.5, 64.0), gy = std::fmod(y + 0.5, 64.0);
      if (gx < 1 || gy < 1) c = Mix(c, {0.15, 0.17, 0.12}, 0.35);
      // Offsets are fractions of the map's size, so the shade follows its shape. A corner gives
      // 0.707 squared times 1.6 = 0.8, capped at 0.6; the middle of a side gives 0.4.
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
  // With no outline, Letter skips its outline pass, and the equal fill colours leave the marks
  // flat.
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
    // Cairo transforms points as they are added, so the squashed scale turns the circle into a 20
    // x 10 oval, and y * 2 brings its centre back to y. Restoring before the stroke keeps the line
    // an even width.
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
  // The Back, Next and Close plates in buttons.cpp flatten their corners onto this same colour;
  // changing only one of the two would make the corners show.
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
  // The screws sit in the gaps left by the buttons and the well: Close ends at x 123, the well
  // runs from 320 to 704 and Back starts at 748. Passing x as the angle gives the two slots
  // different turns.
  for (double x : {138.0, 724.0}) Screw(cr, x, 24, 4, x);
  return cv.Finish();
}

// A briefing card: a framed picture with a title strip.
template <typename F>
Image Card(const std::string& title, Rgb ground, unsigned seed, F scene) {
  // Fixed size, matched by the 256 x 192 in AddHelp. `scene` draws in card coordinates and is
  // clipped to the 240 x 156 picture at (8, 8); the strip under it holds the title.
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
  // The first chapter's own ground when the battle art is there.
  Image field = LoadSprite("media/tileset2/back.jpg", 512, 512);
  if (field.w > 0) {
    // The seed slides the ground image so the cards show different parts of it. The shift is at
    // most 244 by 166, so the 512-pixel image still covers the picture: 244 + 240 = 484. Seed 701
    // gives 1 and 2, an origin of (-53, -158). The casts matter, as `8 -` on unsigned values would
    // wrap round instead of going negative.
    art::SetSourceImage(cr, field, 1, 8 - static_cast<double>(seed % 5) * 61, 8 - static_cast<double>(seed % 3) * 83);
    cairo_rectangle(cr, 8, 8, w - 16, h - 36);
    cairo_fill(cr);
  } else {
    SketchGround(cr, 8, 8, w - 16, h - 36, ground, seed);
  }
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
  st.size = FitSize(cr, title, w - 44, st);
  Letter(cr, title, w / 2.0, h - 8, st);
  for (double rx : {12.0, w - 12.0}) Rivet(cr, rx, h - 13, 2.6);
  return cv.Finish();
}

const Rgb kMoor{0.36, 0.34, 0.22};
const Rgb kEnemyGrey{0.46, 0.47, 0.46};
const Rgb kPlayerOlive{0.40, 0.46, 0.20};

// Each card shows the battlefield's own sprites when the battle art is in the
// stage, and falls back to drawn sketches of the same things otherwise.
bool AllThere(const std::vector<Image>& sprites) {
  // One missing sprite sends the whole scene to its sketches, so sprites and sketched objects are
  // not mixed. A sprite that did not load is recognised by its zero width.
  for (const Image& s : sprites)
    if (s.w == 0) return false;
  return true;
}

void Stars(cairo_t* cr, double cx, double y, int count) {
  for (int i = 0; i < count; ++i) {
    // The row is centred on cx whatever the count: 3 stars sit at -13, 0 and 13, 2 at -6.5 and
    // 6.5, and a count of 0 draws nothing.
    StarPath(cr, cx + (i - (count - 1) / 2.0) * 13, y, 6, 2.5);
    art::SetRgb(cr, pal::kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    art::Shade(cr, {1, 0.85, 0.3}, 0.3, 0.3);
    cairo_new_path(cr);
  }
}

Image HelpBase() {
  return Card("RADAR AND BASE", kMoor, 701, [](cairo_t* cr) {
    std::vector<Image> sp = {LoadSprite("media/gfx/radar.png", 48, 48, 3),
                             LoadSprite("media/tileset2/brick.png", 48, 48),
                             LoadSprite("media/tileset2/tank2.png", 48, 48)};
    if (AllThere(sp)) {
      // A ring of walls, one cell thick, around the radar; an enemy closing in.
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
          if (r == 0 || r == 3 || c == 0 || c == 4) PutSprite(cr, sp[1], 52 + c * 32 + 16, 20 + r * 32 + 16, 32.0 / 48, 0, 2);
      // The ring above spans x 52..212 and y 20..148, so (132, 84) is its exact middle.
      PutSprite(cr, sp[0], 132, 84, 1.3);
      PutSprite(cr, sp[2], 222, 132, 1.1, -M_PI / 2 + 0.3);
      return;
    }
    // The sketched ring uses 24-pixel bricks placed by their corner: x 56..176 and y 30..150,
    // which puts the radar at its middle, (116, 90).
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
  });
}

Image HelpPlayer() {
  return Card("YOUR TANK", kMoor, 702, [](cairo_t* cr) {
    // The four star levels, from the basic tank to three stars.
    std::vector<Image> sp = {LoadSprite("media/gfx/tank.png", 48, 48), LoadSprite("media/gfx/medium.png", 48, 48),
                             LoadSprite("media/gfx/boss.png", 48, 48), LoadSprite("media/gfx/rockettank.png", 48, 48)};
    if (AllThere(sp)) {
      for (int i = 0; i < 4; ++i) {
        PutSprite(cr, sp[i], 44 + i * 56, 76, 1.3);
        Stars(cr, 44 + i * 56, 140, i);
      }
      return;
    }
    for (int i = 0; i < 4; ++i) {
      SketchTank(cr, 44 + i * 56, 76, 50 + i * 3, 0, TankKind::Player, Mix(kPlayerOlive, {0.5, 0.55, 0.26}, i / 3.0));
      Stars(cr, 44 + i * 56, 140, i);
    }
  });
}

Image HelpEnemies() {
  return Card("ENEMY TANKS", {0.40, 0.36, 0.26}, 703, [](cairo_t* cr) {
    std::vector<Image> sp = {LoadSprite("media/tileset2/tank2.png", 48, 48),
                             LoadSprite("media/tileset2/tank3.png", 48, 48),
                             LoadSprite("media/tileset2/tank4.png", 48, 48),
                             LoadSprite("media/tileset3/tank4.png", 48, 48)};
    if (AllThere(sp)) {
      for (int i = 0; i < 4; ++i) PutSprite(cr, sp[i], 44 + i * 56, 86, 1.3, i % 2 ? 0.12 : -0.12);
      return;
    }
    SketchTank(cr, 44, 86, 52, 0.15, TankKind::Light, kEnemyGrey);
    SketchTank(cr, 100, 86, 54, -0.1, TankKind::Medium, {0.50, 0.44, 0.36});
    SketchTank(cr, 156, 86, 58, 0.05, TankKind::Heavy, {0.36, 0.38, 0.40});
    SketchTank(cr, 212, 86, 52, -0.1, TankKind::Rocket, {0.55, 0.50, 0.36});
  });
}

Image HelpBonuses() {
  return Card("BONUSES", kMoor, 704, [](cairo_t* cr) {
    const char* files[9] = {"star", "strike", "defend", "repair", "timestop", "life", "nuke", "immort", "mine"};
    std::vector<Image> sp;
    for (const char* f : files) sp.push_back(LoadSprite(std::string("media/gfx/") + f + ".png", 48, 48, 0));
    bool real = AllThere(sp);
    for (int i = 0; i < 9; ++i) {
      // Five go in the first row and four in the second, which is shifted by 22, about half a
      // 45-pixel step, to stay centred. The integer division picks the row: i = 7 gives column 2
      // of row 1, at (150, 112).
      double x = 38 + (i % 5) * 45 + (i / 5) * 22, y = 50 + (i / 5) * 62;
      if (real)
        PutSprite(cr, sp[i], x, y, 0.95);
      else
        SketchBonus(cr, x, y, 40, i);
    }
  });
}

Image HelpGuns() {
  return Card("GUN EMPLACEMENTS", {0.38, 0.36, 0.30}, 705, [](cairo_t* cr) {
    std::vector<Image> sp = {LoadSprite("media/gfx/turretbody.png", 48, 48), LoadSprite("media/gfx/turret.png", 48, 48),
                             LoadSprite("media/gfx/rocketturretbody.png", 48, 48),
                             LoadSprite("media/gfx/rocketturret.png", 48, 48)};
    if (AllThere(sp)) {
      // Body first, then the gun on the same centre, so the gun lies on top and turns alone.
      PutSprite(cr, sp[0], 72, 86, 1.9);
      PutSprite(cr, sp[1], 72, 86, 1.9, 0.6, 2);
      PutSprite(cr, sp[2], 176, 86, 1.9);
      PutSprite(cr, sp[3], 176, 86, 1.9, -0.5, 2);
      return;
    }
    SketchGun(cr, 72, 86, 80, 0.6, false);
    SketchGun(cr, 176, 86, 80, -0.5, true);
  });
}

Image HelpTerrain() {
  return Card("TERRAIN", kMoor, 706, [](cairo_t* cr) {
    std::vector<Image> sp = {LoadSprite("media/tileset2/brick.png", 48, 48), LoadSprite("media/tileset2/block.png", 48, 48),
                             LoadSprite("media/tileset2/water.jpg", 48, 48, 0),
                             LoadSprite("media/tileset2/boloto.jpg", 48, 48, 0),
                             LoadSprite("media/tileset2/web.png", 48, 48), LoadSprite("media/tileset2/egik.png", 48, 48)};
    if (AllThere(sp)) {
      // Cells are 64 wide at 72-pixel steps, and PutSprite takes the centre, hence the + 32: i = 4
      // lands at (128, 120).
      for (int i = 0; i < 6; ++i) PutSprite(cr, sp[i], 24 + 32 + (i % 3) * 72, 16 + 32 + (i / 3) * 72, 64.0 / 48, 0, 2);
      return;
    }
    const double s = 64;
    SketchBrick(cr, 24, 16, s, {0.62, 0.32, 0.22});
    SketchBlock(cr, 96, 16, s);
    SketchWater(cr, 168, 16, s);
    SketchSwamp(cr, 24, 88, s);
    SketchWire(cr, 96, 88, s);
    // The others take the cell's corner; this one gets its centre, 168 + 32 and 88 + 32.
    SketchHedgehog(cr, 200, 120, s);
  });
}

Image HelpAir() {
  return Card("AIRCRAFT AND INFANTRY", kMoor, 707, [](cairo_t* cr) {
    std::vector<Image> sp = {LoadSprite("media/gfx/bomber.png", 160, 160), LoadSprite("media/gfx/fighter.png", 96, 96),
                             LoadSprite("media/gfx/heli.png", 106, 90, 0)};
    // The five soldiers follow the three aircraft, so they are sp[3] to sp[7] below, and AllThere
    // checks them too.
    for (int f = 0; f < 5; ++f) sp.push_back(LoadSprite("media/gfx/man.png", 18, 18, f * 2));
    if (AllThere(sp)) {
      PutSprite(cr, sp[0], 72, 66, 0.62, 0, 5);
      PutSprite(cr, sp[1], 168, 46, 0.5, 0, 4);
      PutSprite(cr, sp[1], 206, 74, 0.45, 0, 4);
      PutSprite(cr, sp[2], 196, 126, 0.55, M_PI, 4);
      for (int i = 0; i < 5; ++i) PutSprite(cr, sp[3 + i], 36 + i * 22, 140 + (i % 2) * 6, 1.4, i * 0.4 - 0.8, 1.5);
      return;
    }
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
  // A new card needs a drawing function that returns a 256 x 192 image, as Card does, and a row in
  // the table; the loop below does the rest.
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
