/*
 * Draws preview frames of battle levels from picture files already on disk. The entry point scans
 * the level sources, picks up to two levels per tile set, parses each pick again and paints it
 * onto a Cairo surface that is saved as PNG. One picture cache is shared by the whole run, so the
 * common pictures are decoded once, and it also remembers whether a picture was missing. Painting
 * goes back to front, so the order of the drawing calls is the layering. Positions in a level's
 * entries count from 1, while its character grid is indexed from 0.
 */
#include "scene.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "catalog.h"
#include "canvas.h"
#include "noise.h"
#include "write.h"

namespace battle {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The frame is 19 * 48 = 912 by 16 * 48 = 768 pixels. The drawing code below writes 48 out as a
// number, so changing kCell alone resizes the surface but not the layout.
constexpr int kCols = 19, kRows = 16, kCell = 48;

// Columns and rows of the things and players count from 1: the centre of column 3 is 3 * 48 - 24 =
// 120, the middle of grid column 2, which spans 96 to 144. p2c stays 0 when a level has no second
// player.
struct Level {
  int set = 0;
  std::vector<std::string> grid;
  struct Thing {
    std::string name;
    // dx and dy are pixel offsets from the cell centre. They are read for decorations and stay 0
    // for the other lists.
    int col, row, dx, dy;
  };
  std::vector<Thing> structures, decor, respawns, paralysers, rockets;
  int p1c = 0, p1r = 0, p2c = 0, p2r = 0;
};

// Reads keyword lines until "grid", after which every line is a map row. Answers false when the
// file can't be opened or the tile set is outside 1 to 4; in the second case lv is already filled.
bool ReadLevel(const std::string& path, Level& lv) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  bool grid = false;
  while (std::getline(in, line)) {
    if (grid) {
      // Rows are taken before the comment stripping below, because '#' is a wall cell here. A row
      // ends at its first space, and rows past the sixteenth are dropped.
      if (static_cast<int>(lv.grid.size()) < kRows) lv.grid.push_back(line.substr(0, line.find(' ')));
      continue;
    }
    std::string body = line.substr(0, line.find('#'));
    std::istringstream s(body);
    std::string key;
    s >> key;
    Level::Thing t{"", 0, 0, 0, 0};
    if (key == "tileset") s >> lv.set;
    if (key == "grid") grid = true;
    if (key == "player1") s >> lv.p1c >> lv.p1r;
    if (key == "player2") s >> lv.p2c >> lv.p2r;
    // The extraction is part of the condition, so an entry with a missing or non-numeric field is
    // left out rather than stored half read.
    if (key == "structure" && s >> t.name >> t.col >> t.row) lv.structures.push_back(t);
    if (key == "decor" && s >> t.name >> t.col >> t.row) {
      // The two offsets are optional: when they are absent the reads fail, the values stay 0 and
      // the decoration is still kept.
      s >> t.dx >> t.dy;
      lv.decor.push_back(t);
    }
    if (key == "respawn" && s >> t.col >> t.row) lv.respawns.push_back(t);
    if (key == "paralyser" && s >> t.col >> t.row) lv.paralysers.push_back(t);
    if (key == "rocket" && s >> t.col >> t.row) lv.rockets.push_back(t);
  }
  while (static_cast<int>(lv.grid.size()) < kRows) lv.grid.push_back("");
  // The grid has been padded with empty rows by now, so At can index any of the 16 rows without
  // checking the size.
  return lv.set >= 1 && lv.set <= 4;
}

// Pictures as Cairo surfaces, loaded once, cut into frames on demand.
class Pictures {
 public:
  explicit Pictures(std::string stage) : stage_(std::move(stage)) {}
  ~Pictures() {
    // The cache owns the surfaces. Callers of Get borrow them and must not destroy them or keep
    // them longer than this object.
    for (auto& [k, s] : cache_) cairo_surface_destroy(s);
  }
  // Frame `frame` of `path` cut by cw x ch (0: whole), optionally tinted.
  cairo_surface_t* Get(const std::string& path, int cw = 0, int ch = 0, int frame = 0, art::Rgb tint = {1, 1, 1}) {
    char key[256];
    // Size, frame and tint are part of the key, because the cached surface is already cut and
    // coloured. Tints are compared to two decimals, so 0.251 and 0.254 share one entry.
    std::snprintf(key, sizeof key, "%s|%d|%d|%d|%.2f%.2f%.2f", path.c_str(), cw, ch, frame, tint.r, tint.g, tint.b);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    art::Image img = art::ReadImage(stage_ + "/" + path);
    // A missing picture is replaced by a 1 x 1 image so that the scene can still be finished, and
    // the failure surfaces later through missing(). The replacement is cached too, so the message
    // appears once per key.
    if (img.w == 0) {
      missing_ = true;
      std::fprintf(stderr, "scene: missing %s\n", path.c_str());
      img = art::Image(1, 1);
    }
    if (cw > 0) img = art::StripFrame(img, cw, ch, frame);
    // Four bytes per pixel; the tint scales the three colour bytes and leaves alpha alone. Factors
    // have to lie within 0 to 1, as the cast drops fractions and does not clamp: 255 * 0.25 =
    // 63.75 becomes 63.
    for (size_t i = 0; i < img.px.size(); i += 4) {
      img.px[i] = static_cast<uint8_t>(img.px[i] * tint.r);
      img.px[i + 1] = static_cast<uint8_t>(img.px[i + 1] * tint.g);
      img.px[i + 2] = static_cast<uint8_t>(img.px[i + 2] * tint.b);
    }
    cairo_surface_t* s = art::ToSurface(img);
    cache_[key] = s;
    return s;
  }
  bool missing() const { return missing_; }

 private:
  std::string stage_;
  std::map<std::string, cairo_surface_t*> cache_;
  bool missing_ = false;
};

// Add sums colours, so black parts of a picture leave the scene unchanged. Shadow ignores the
// picture's colours and uses its alpha as a stencil for black.
enum class Blend { Alpha, Add, Shadow };

// Draws a surface with the anchor at (x, y): the centre when centred, else its top-left.
void Put(cairo_t* cr, cairo_surface_t* s, double x, double y, bool centred, double rot = 0, double scale = 1,
         double alpha = 1, Blend blend = Blend::Alpha) {
  double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The saved state brings back the transform and the operator, so an additive draw can't leak
  // into the next one.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot * kPi / 180);
  cairo_scale(cr, scale, scale);
  // Cairo applies the last transform to the picture first, so this shift puts the centre at the
  // origin before scaling and rotating. Uncentred pictures therefore turn and grow about their
  // top-left corner.
  if (centred) cairo_translate(cr, -w / 2, -h / 2);
  if (blend == Blend::Add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  if (blend == Blend::Shadow) {
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_mask_surface(cr, s, 0, 0);
  } else {
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

// Takes grid positions counted from 0. Outside the map it gives 0, which equals no terrain
// character, while a cell beyond the end of a short row counts as '.'.
char At(const Level& lv, int c, int r) {
  if (c < 0 || r < 0 || c >= kCols || r >= kRows) return 0;
  const std::string& row = lv.grid[r];
  return c < static_cast<int>(row.size()) ? row[c] : '.';
}

// Picks one of 16 tile frames by which corners are surrounded by the same terrain: 1 top left, 2
// top right, 4 bottom left, 8 bottom right. A corner counts when both adjoining sides and the
// diagonal match. Deep inside a lake the mask is 15; at the left map edge, with the other
// neighbours matching, bits 1 and 4 drop out and 10 remains.
int CornerMask(const Level& lv, int c, int r) {
  char k = At(lv, c, r);
  auto same = [&](int dc, int dr) { return At(lv, c + dc, r + dr) == k; };
  int m = 0;
  if (same(-1, -1) && same(0, -1) && same(-1, 0)) m |= 1;
  if (same(0, -1) && same(1, -1) && same(1, 0)) m |= 2;
  if (same(-1, 0) && same(-1, 1) && same(0, 1)) m |= 4;
  if (same(0, 1) && same(1, 1) && same(1, 0)) m |= 8;
  return m;
}

void DrawScene(cairo_t* cr, const Level& lv, Pictures& pic) {
  const std::string ts = "media/tileset" + std::to_string(lv.set) + "/";
  const std::string gfx = "media/gfx/";
  const std::string ext = lv.set == 1 ? ".png" : ".jpg";
  // Seeding by tile set makes a level come out the same on every run. Decorations draw from the
  // generator before the walls do, so adding one also changes which bricks are picked.
  art::Rng rng(lv.set * 101);
  // Backdrop.
  cairo_pattern_t* back = cairo_pattern_create_for_surface(pic.Get(ts + "back.jpg"));
  cairo_pattern_set_extend(back, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, back);
  cairo_paint(cr);
  cairo_pattern_destroy(back);
  // Ground cells: swamp, then decorations, then water, structures, respawn marks.
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      if (At(lv, c, r) == '%') Put(cr, pic.Get(ts + "boloto" + ext, 48, 48, CornerMask(lv, c, r)), c * 48, r * 48, false);
  for (const auto& d : lv.decor)
    Put(cr, pic.Get(ts + d.name + ".png"), d.col * 48 - 24 + d.dx, d.row * 48 - 24 + d.dy, true, rng.Uniform(0, 360));
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r)
      if (At(lv, c, r) == '~') Put(cr, pic.Get(ts + "water" + ext, 48, 48, CornerMask(lv, c, r)), c * 48, r * 48, false);
  // A structure is anchored by its top-left cell, hence (col - 1) * 48 instead of the centre
  // formula used for round things.
  for (const auto& s : lv.structures) Put(cr, pic.Get(ts + s.name + ".jpg"), (s.col - 1) * 48, (s.row - 1) * 48, false);
  for (const auto& p : lv.respawns) Put(cr, pic.Get(gfx + "respawn.png"), p.col * 48 - 24, p.row * 48 - 24, true, 0, 1, 0.7);
  Put(cr, pic.Get(gfx + "respawn.png"), lv.p1c * 48 - 24, lv.p1r * 48 - 24, true, 0, 1, 0.7);
  // A crater and track marks behind player 1.
  Put(cr, pic.Get(gfx + "voronka.png"), lv.p1c * 48 - 24 + 96, lv.p1r * 48 - 24 - 96, true, 20);
  Put(cr, pic.Get(ts + "brick3.png"), lv.p1c * 48 - 24 - 96, lv.p1r * 48 - 24 - 48, true, 40);
  // Three track marks trail below the tank at 40, 80 and 120 pixels, fading through 0.75, 0.5 and
  // 0.25.
  for (int k = 1; k <= 3; ++k)
    Put(cr, pic.Get(gfx + "track.png", 0, 0, 0, {0.59, 0.59, 0.59}), lv.p1c * 48 - 24, lv.p1r * 48 - 24 + k * 40, true, 0, 1,
        1 - k * 0.25, Blend::Add);
  Put(cr, pic.Get(gfx + "mine_img.png", 20, 20, 0), lv.p1c * 48 - 24 + 48, lv.p1r * 48 - 24 - 48, true);
  // Units: shadow at +5, then the body.
  auto tank = [&](const std::string& path, double x, double y, double facing, art::Rgb circle) {
    // A negative red value means no selection ring; the enemy tanks pass -1.
    if (circle.r >= 0) Put(cr, pic.Get(gfx + "selection.png", 0, 0, 0, circle), x, y, true, 30, 1.3, 0.5);
    // The offset is added before the rotation, so the shadow falls to the lower right whichever
    // way the tank faces.
    Put(cr, pic.Get(path), x + 5, y + 5, true, facing, 1, 0.35, Blend::Shadow);
    Put(cr, pic.Get(path), x, y, true, facing);
  };
  tank(gfx + "tank.png", lv.p1c * 48 - 24, lv.p1r * 48 - 24, 0, {30 / 255., 1, 30 / 255.});
  Put(cr, pic.Get(gfx + "shoot.png", 0, 0, 0, {0.9, 0.78, 0.59}), lv.p1c * 48 - 24 - 24, lv.p1r * 48 - 24 - 34, false, 0, 1,
      0.8, Blend::Add);
  if (lv.p2c > 0) tank(gfx + "rockettank.png", lv.p2c * 48 - 24, lv.p2r * 48 - 24, 90, {1, 30 / 255., 1});
  const char* kinds[] = {"tank2.png", "tank3.png", "tank4.png", "tank2_2.png", "tank4_3.png"};
  int i = 0;
  // Enemies stand one cell below their respawn mark, so the mark stays in view, and cycle through
  // the five pictures.
  for (const auto& p : lv.respawns) tank(ts + kinds[i++ % 5], p.col * 48 - 24, p.row * 48 - 24 + 48, 180, {-1, 0, 0});
  // Base first, then the gun turned on top of it. The gun's own shadow goes between the two so
  // that it darkens the base.
  for (const auto& g : lv.paralysers) {
    double x = g.col * 48 - 24, y = g.row * 48 - 24;
    Put(cr, pic.Get(gfx + "turretbody.png"), x + 5, y + 5, true, 0, 1, 0.35, Blend::Shadow);
    Put(cr, pic.Get(gfx + "turretbody.png"), x, y, true);
    Put(cr, pic.Get(gfx + "turret.png"), x + 5, y + 5, true, 135, 1, 0.35, Blend::Shadow);
    Put(cr, pic.Get(gfx + "turret.png"), x, y, true, 135);
  }
  for (const auto& g : lv.rockets) {
    double x = g.col * 48 - 24, y = g.row * 48 - 24;
    Put(cr, pic.Get(gfx + "rocketturretbody.png"), x + 5, y + 5, true, 0, 1, 0.35, Blend::Shadow);
    Put(cr, pic.Get(gfx + "rocketturretbody.png"), x, y, true);
    Put(cr, pic.Get(gfx + "rocketturret.png"), x + 5, y + 5, true, 225, 1, 0.35, Blend::Shadow);
    Put(cr, pic.Get(gfx + "rocketturret.png"), x, y, true, 225);
  }
  // Overlays: player 2's shield bubble, a paralysed enemy.
  if (lv.p2c > 0) {
    double x = lv.p2c * 48 - 24, y = lv.p2r * 48 - 24;
    // The same bubble frame is added twice at different angles, so the overlapping light builds
    // up.
    Put(cr, pic.Get(gfx + "cupol.png", 48, 48, 4), x, y, true, 70, 1.45, 0.45, Blend::Add);
    Put(cr, pic.Get(gfx + "cupol.png", 48, 48, 4), x, y, true, 0, 1.45, 0.45, Blend::Add);
    Put(cr, pic.Get(gfx + "shadow.png", 0, 0, 0, {112 / 255., 171 / 255., 201 / 255.}), x, y, true, 0, 1.2, 0.25,
        Blend::Add);
  }
  if (lv.respawns.size() > 1) {
    // Row * 48 + 24 is the respawn centre plus one cell, the spot where the second enemy was drawn
    // above.
    double x = lv.respawns[1].col * 48 - 24, y = lv.respawns[1].row * 48 + 24;
    art::Rgb par{50 / 255., 250 / 255., 150 / 255.};
    Put(cr, pic.Get(gfx + "paralize.png", 48, 48, 1, par), x, y, true, 0, 1, 1, Blend::Add);
    Put(cr, pic.Get(gfx + "paralize.png", 48, 48, 2, par), x, y, true, 0, 1, 1, Blend::Add);
  }
  // Walls over the units.
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      // Cells go down each column, then to the right. Wall shadows reach right and down, so a
      // neighbouring wall drawn later covers them and they stay visible on the ground and units.
      double x = c * 48, y = r * 48;
      switch (At(lv, c, r)) {
        case '#': {
          // Tile sets 2 and 4 split evenly between two bricks before 15% are swapped for the
          // third, giving 42.5%, 42.5% and 15%. The && skips the first random draw for sets 1 and
          // 3.
          std::string name = (lv.set == 2 || lv.set == 4) && rng.Uniform() < 0.5 ? "brick_.png" : "brick.png";
          if (rng.Uniform() < 0.15) name = lv.set == 1 ? "brick2.png" : "brick2_.png";
          Put(cr, pic.Get(gfx + "rect.png"), x, y, false, 0, 1.2, 0.6, Blend::Shadow);
          Put(cr, pic.Get(ts + name), x, y, false);
          break;
        }
        case 'X':
          if (lv.set <= 2)
            Put(cr, pic.Get(gfx + "rect.png"), x, y, false, 0, 1.2, 0.6, Blend::Shadow);
          else
            Put(cr, pic.Get(ts + "block.png"), x + 5, y + 5, false, 0, 1, 0.35, Blend::Shadow);
          Put(cr, pic.Get(ts + "block.png"), x, y, false);
          break;
        case '^':
          Put(cr, pic.Get(ts + "egik.png"), x + 5, y + 5, false, 0, 1, 0.35, Blend::Shadow);
          Put(cr, pic.Get(ts + "egik.png"), x, y, false);
          break;
        case '*':
          Put(cr, pic.Get(ts + "web.png"), x + 10, y + 10, false, 0, 1, 0.35, Blend::Shadow);
          Put(cr, pic.Get(ts + "web.png"), x, y, false);
          break;
        case 'R':
          Put(cr, pic.Get(gfx + "shadow.png", 0, 0, 0, {8 / 255., 108 / 255., 8 / 255.}), x + 24, y + 24, true, 0, 1, 0.4,
              Blend::Add);
          Put(cr, pic.Get(gfx + "radar.png", 48, 48, 3), x + 5, y + 5, false, 0, 1, 0.35, Blend::Shadow);
          Put(cr, pic.Get(gfx + "radar.png", 48, 48, 3), x, y, false);
          break;
        default:
          break;
      }
    }
  // A bonus on a free cell next to player 1.
  double bx = lv.p1c * 48 - 48 + 48, by = lv.p1r * 48 - 48 - 96;
  // The glow is centred, so it needs half a cell added to the bonus's top-left corner, which lies
  // one column right of player 1 and two rows up.
  Put(cr, pic.Get(gfx + "shadow.png", 0, 0, 0, {200 / 255., 238 / 255., 160 / 255.}), bx + 24, by + 24, true, 0, 0.6, 0.2,
      Blend::Add);
  Put(cr, pic.Get("media/gfx/star.png", 48, 48, 5), bx, by, false, 0, 1, 0.35, Blend::Shadow);
  Put(cr, pic.Get("media/gfx/star.png", 48, 48, 5), bx, by, false);
  // Effects: smoke, a shell, an explosion, fire puffs, sparks.
  double ex = lv.respawns.empty() ? 450 : lv.respawns[0].col * 48 - 24, ey = lv.respawns.empty() ? 300 : lv.respawns[0].row * 48 + 24;
  // Six puffs drift up and to the right while growing from scale 0.4 to 1.0 and thinning from 0.5
  // to 0.2.
  for (int k = 0; k < 6; ++k)
    Put(cr, pic.Get(gfx + "smokespr.png", 0, 0, 0, {0.25, 0.25, 0.25}), ex + 20 + k * 6, ey - 10 - k * 9, true, k * 40,
        0.4 + k * 0.12, 0.5 - k * 0.06);
  Put(cr, pic.Get(gfx + "explosion.png", 64, 64, 3), ex + 48, ey + 10, true, 30, 1.6, 0.7);
  Put(cr, pic.Get(gfx + "explosion3.png", 64, 64, 2), ex + 40, ey, true, 80, 1.2, 0.8, Blend::Add);
  for (int k = 0; k < 8; ++k) {
    // Degrees, measured from straight down since sine gives x and cosine gives y. The turn by -a -
    // 90 points each spark's own x axis back at the centre.
    double a = k * 45 + 10;
    Put(cr, pic.Get(gfx + "iskra.png", 16, 16, k % 19, {1, 0.75, 0.3}), ex + 48 + std::sin(a * kPi / 180) * 30,
        ey + 10 + std::cos(a * kPi / 180) * 30, true, -a - 90, 1.0, 1, Blend::Add);
  }
  double sx = lv.p1c * 48 - 24, sy = lv.p1r * 48 - 24 - 130;
  for (int k = 0; k < 5; ++k)
    Put(cr, pic.Get(gfx + "smokespr.png", 0, 0, 0, {0.2, 0.2, 0.2}), sx, sy + 8 + k * 5, true, k * 60, 0.15 + k * 0.02,
        0.25 - k * 0.04);
  Put(cr, pic.Get(gfx + "shadow.png", 0, 0, 0, {1, 0.88, 0.75}), sx, sy, true, 0, 0.5, 0.2, Blend::Add);
  Put(cr, pic.Get(gfx + "bullet.png", 24, 24, 1), sx, sy, true, 0, 1, 1, Blend::Add);
  // Air: a supply helicopter, a raid fighter and its shadow far below.
  Put(cr, pic.Get(gfx + "heli.png", 106, 90, 2), 620 + 30, 200 + 60, true, 45, 0.6, 0.35, Blend::Shadow);
  // The shadow above is drawn at half the body's scale and well away from it, which makes the
  // machine look high up compared with the 5-pixel offset of ground units.
  Put(cr, pic.Get(gfx + "heli.png", 106, 90, 2), 620 + 5, 200 + 5, true, 45, 1.2);
  Put(cr, pic.Get(gfx + "fighter.png"), 260 + 50, 520 + 50, true, 45, 1, 0.3, Blend::Shadow);
  Put(cr, pic.Get(gfx + "fighter.png"), 260, 520, true, 45);
  Put(cr, pic.Get(gfx + "para.png", 86, 86, 4), 150, 200, true, 0, 0.9);
}

}  // namespace

bool WriteScenes(const std::string& stageDir, const std::string& levelDir, const std::string& contactDir) {
  // Per tile set, the level whose map shows the most (structures, kinds of
  // cell), and the one that shows the most water.
  struct Pick {
    // Starting below zero lets the first readable level win whatever its score.
    int score = -1;
    std::string path;
  };
  std::map<std::string, Pick> picks;  // "<set>" and "<set>_water"
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(levelDir, ec))
    if (entry.path().extension() == ".lvl") files.push_back(entry.path().string());
  // Directory order is unspecified. Sorting, together with the strict comparisons below, gives
  // ties to the first name and keeps the choice stable.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    Level lv;
    if (!ReadLevel(file, lv)) continue;
    std::string kinds;
    int water = 0;
    for (const auto& row : lv.grid)
      for (char ch : row) {
        if (kinds.find(ch) == std::string::npos) kinds += ch;
        water += ch == '~';
      }
    // Distinct cell characters plus four per structure: 6 kinds and 2 structures score 14.
    int score = static_cast<int>(kinds.size()) + 4 * static_cast<int>(lv.structures.size());
    std::string key = std::to_string(lv.set);
    if (score > picks[key].score) picks[key] = {score, file};
    // Testing water first matters, because looking up a key in the map inserts it, and a dry tile
    // set would otherwise gain an entry with an empty path.
    if (water > 0 && water > picks[key + "_water"].score) picks[key + "_water"] = {water, file};
  }
  Pictures pic(stageDir);
  bool ok = true;
  for (const auto& [key, chosen] : picks) {
    Level lv;
    ReadLevel(chosen.path, lv);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCols * kCell, kRows * kCell);
    cairo_t* cr = cairo_create(s);
    DrawScene(cr, lv, pic);
    cairo_destroy(cr);
    // The write stands left of &&, so it runs even after an earlier failure and the remaining
    // scenes are still produced.
    ok = art::WritePng(contactDir + "/scene_tileset" + key + ".png", art::FromSurface(s)) && ok;
    cairo_surface_destroy(s);
  }
  // With no usable level the loop does nothing and the answer is true.
  return ok && !pic.missing();
}

}  // namespace battle
