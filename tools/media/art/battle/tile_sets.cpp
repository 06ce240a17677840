/*
 * Fills the art catalog with the pictures of tile sets 1 to 4. AddTileSets walks the sets and, for
 * each picture, hands Single or Strip a name, a file name, a size, a note on where it is used and
 * a callback that draws it. The callbacks are stored in the entries and not called here, so they
 * capture the set and index by value and stay valid after the loops end. Names repeat from set to
 * set; the group and the directory, both derived from the set number, tell them apart.
 */
#include "tile_sets.h"

#include <cctype>
#include <string>

#include "decorations.h"
#include "ground.h"
#include "structures.h"
#include "terrain.h"
#include "vehicles.h"

namespace battle {

namespace {

// The set number goes in as it is, so set 2 gives "media/tileset2/" here and "TileSet2" from
// Group.
std::string Dir(int set) { return "media/tileset" + std::to_string(set) + "/"; }
std::string Group(int set) { return "TileSet" + std::to_string(set); }

// Entry for one picture of w x h. The callback returns a single image, so it is wrapped in a
// one-element vector to fit the same draw signature that strips use.
art::Entry Single(int set, const std::string& name, const std::string& file, int w, int h, const std::string& anchor,
                  const std::string& where, std::function<art::Image()> draw) {
  art::Entry e;
  e.group = Group(set);
  e.name = name;
  e.path = Dir(set) + file;
  e.cellW = w;
  e.cellH = h;
  e.anchor = anchor;
  e.where = where;
  e.draw = [draw] { return std::vector<art::Image>{draw()}; };
  return e;
}

// Entry for a sheet of kCell-sized frames. The callback has to return as many images as the frames
// argument says, because the two are given separately and nothing here compares them.
art::Entry Strip(int set, const std::string& name, const std::string& file, int frames, int columns,
                 const std::string& where, std::function<std::vector<art::Image>()> draw) {
  art::Entry e;
  e.group = Group(set);
  e.name = name;
  e.path = Dir(set) + file;
  e.cellW = kCell;
  e.cellH = kCell;
  e.frames = frames;
  e.strip = true;
  e.columns = columns;
  e.anchor = "top-left";
  e.where = where;
  e.draw = std::move(draw);
  return e;
}

}  // namespace

void AddTileSets(art::Catalog& catalog) {
  for (int set = 1; set <= 4; ++set) {
    for (int index = 1; index <= 2; ++index) {
      int cols = 0, rows = 0;
      // The footprint is asked for at registration because the entry needs its pixel size before
      // anything is drawn. A 3 x 2 footprint would give a 144 x 96 picture.
      StructureCells(set, index, cols, rows);
      std::string name = "struct0" + std::to_string(index);
      catalog.Add(Single(set, name, name + ".jpg", cols * kCell, rows * kCell, "top-left",
                         "structure over a " + std::to_string(cols) + " x " + std::to_string(rows) +
                             "-cell footprint, ground layer, ambient tint",
                         [set, index] { return Structure(set, index); }));
    }
    for (int index = 1; index <= 5; ++index) {
      std::string name = "env0" + std::to_string(index);
      // The same size serves as width and height, so decorations are square; it comes from the
      // decoration code rather than being repeated here.
      int size = DecorationSize(set, index);
      catalog.Add(Single(set, name, name + ".png", size, size, "centre",
                         "ground decoration at a map point, random turn, under the water and units",
                         [set, index] { return Decoration(set, index); }));
    }
    const std::string wall = "wall layer, cell top-left, over the units; shadow drawn by the game";
    catalog.Add(Single(set, "Brick", "brick.png", kCell, kCell, "top-left", "brick wall cell; " + wall,
                       [set] { return Brick(set, 0, false); }));
    if (set == 2 || set == 4)
      catalog.Add(Single(set, "Brick_", "brick_.png", kCell, kCell, "top-left", "second brick look; " + wall,
                         [set] { return Brick(set, 1, false); }));
    catalog.Add(Single(set, "Brick2", "brick2.png", kCell, kCell, "top-left", "cracked brick (strength 10 or less); " + wall,
                       [set] { return Brick(set, 0, true); }));
    // This condition is wider than the one for Brick_: set 3 registers a second cracked look
    // without registering a second intact one.
    if (set != 1)
      catalog.Add(Single(set, "Brick2_", "brick2_.png", kCell, kCell, "top-left", "second cracked brick; " + wall,
                         [set] { return Brick(set, 1, true); }));
    catalog.Add(Single(set, "Brick3", "brick3.png", kCell, kCell, "centre (set by the decal)",
                       "rubble decal of a destroyed brick, random rotation, fades over 60 s",
                       [set] { return Rubble(set); }));
    catalog.Add(Single(set, "Block", "block.png", kCell, kCell, "top-left",
                       set <= 2 ? "indestructible block; " + wall : "indestructible block, own-shape shadow; " + wall,
                       [set] { return Block(set); }));
    catalog.Add(Single(set, "Web", "web.png", kCell, kCell, "top-left",
                       "net or canopy tanks drive under; wall layer, shadow 10 px right and down",
                       [set] { return Web(set); }));
    catalog.Add(Single(set, "egik", "egik.png", kCell, kCell, "top-left",
                       "hedgehog: stops tanks, shells fly over; wall layer, own-shape shadow",
                       [set] { return Hedgehog(set); }));
    // Shared by the water and swamp sheets. Ice below keeps .png in each set because its frames
    // have transparent parts, which JPEG cannot store.
    const std::string ext = set == 1 ? ".png" : ".jpg";
    // The 64 frames are 4 animation steps of 16 corner masks, and 16 columns match one step per
    // row. Frame 35, for example, is step 2 with mask 3.
    catalog.Add(Strip(set, "Water", "water" + ext, 64, 16,
                      "water cell, frame = step (4, 150 ms) * 16 + corner mask; ground layer",
                      [set] { return Water(set); }));
    struct TankImage {
      const char* name;
      TankKind kind;
      int stage, stages;
    };
    // The Tank4 names stay the same in all four sets, but sets 1 and 2 draw the heavy tank under
    // them and sets 3 and 4 the rocket tank.
    TankKind heavy = set <= 2 ? TankKind::EnemyHeavy : TankKind::EnemyRocket;
    // The last number is the highest damage stage of that tank, not a count of pictures: Tank4
    // runs from 0 to 3 and has four rows. Tank() divides stage by it, so the rows of one tank must
    // agree on it.
    const TankImage tanks[] = {{"Tank2", TankKind::EnemyTwin, 0, 2},  {"Tank2_", TankKind::EnemyTwin, 1, 2},
                               {"Tank2_2", TankKind::EnemyTwin, 2, 2}, {"Tank3", TankKind::EnemyLight, 0, 1},
                               {"Tank3_", TankKind::EnemyLight, 1, 1}, {"Tank4", heavy, 0, 3},
                               {"Tank4_", heavy, 1, 3},                {"Tank4_2", heavy, 2, 3},
                               {"Tank4_3", heavy, 3, 3}};
    for (const TankImage& t : tanks) {
      std::string file = t.name;
      // The cast to unsigned char keeps the argument in the range std::tolower accepts. "Tank4_2"
      // becomes the file tank4_2.png.
      for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // Comparing the first five characters lets the damaged variants share the text of their
      // intact tank; what matches neither prefix is Tank4, whose text depends on the set.
      std::string what = std::string(t.name).substr(0, 5) == "Tank2"   ? "enemy kind 1 (two barrels)"
                         : std::string(t.name).substr(0, 5) == "Tank3" ? "enemy kind 2 (fast)"
                         : set <= 2                                     ? "enemy kind 3 (heavy)"
                                                                        : "enemy kind 3 (rockets)";
      // t is captured by copy because the table lives for one pass of the outer loop; its name
      // pointer refers to a string literal and stays valid.
      catalog.Add(Single(set, t.name, file + ".png", kCell, kCell, "centre",
                         what + (t.stage ? ", damage stage " + std::to_string(t.stage) : "") +
                             "; rotated by facing, shadow drawn by the game",
                         [set, t] { return Tank(t.kind, set, t.stage, t.stages); }));
    }
    catalog.Add(Strip(set, "Boloto", "boloto" + ext, 16, 16, "swamp cell, frame = corner mask; ground layer",
                      [set] { return Swamp(set); }));
    catalog.Add(Strip(set, "Ice", "ice.png", 16, 16, "ice cell, frame = corner mask; ground layer over the backdrop",
                      [set] { return Ice(set); }));
    catalog.Add(Single(set, "Sand1", "back.jpg", kBackdrop, kBackdrop, "top-left",
                       "battlefield backdrop, tiled from (0, 0) under the whole map",
                       [set] { return GroundPatch(set, kBackdrop, kBackdrop); }));
  }
}

}  // namespace battle
