// The battlefield pictures the media build writes into the pack stage: each
// one the game registers exists with the size and frame grid it is cut by,
// colour-keyed strips keep every visible pixel, and tiled pictures wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "write.h"

namespace {

std::string Stage() { return std::string(GM_GAME_DIR) + "/../stage/pak/"; }

struct Picture {
  std::string path;  // below the pack stage
  int cellW, cellH;  // the whole picture for single images
  int frames;        // 0 for a single image (exact size), else a strip of at least this many cells
};

// Strips of every tile set, the per-set singles and the shared pictures.
std::vector<Picture> Pictures() {
  std::vector<Picture> list;
  const int structures[4][2][2] = {{{3, 2}, {3, 3}}, {{3, 3}, {4, 4}}, {{2, 4}, {3, 3}}, {{3, 3}, {3, 2}}};
  const int decorations[4][5] = {{32, 40, 36, 56, 64}, {48, 44, 40, 36, 64}, {48, 40, 40, 56, 36},
                                 {40, 40, 40, 36, 56}};
  for (int set = 1; set <= 4; ++set) {
    std::string dir = "media/tileset" + std::to_string(set) + "/";
    std::string ext = set == 1 ? ".png" : ".jpg";
    list.push_back({dir + "water" + ext, 48, 48, 64});
    list.push_back({dir + "boloto" + ext, 48, 48, 16});
    list.push_back({dir + "ice.png", 48, 48, 16});
    list.push_back({dir + "back.jpg", 512, 512, 0});
    for (int i = 0; i < 2; ++i)
      list.push_back({dir + "struct0" + std::to_string(i + 1) + ".jpg", structures[set - 1][i][0] * 48,
                      structures[set - 1][i][1] * 48, 0});
    for (int i = 0; i < 5; ++i) {
      int s = decorations[set - 1][i];
      list.push_back({dir + "env0" + std::to_string(i + 1) + ".png", s, s, 0});
    }
    std::vector<std::string> cells = {"brick", "brick2", "brick3", "block", "web", "egik", "tank2", "tank2_",
                                      "tank2_2", "tank3", "tank3_", "tank4", "tank4_", "tank4_2", "tank4_3"};
    if (set == 2 || set == 4) cells.push_back("brick_");
    if (set != 1) cells.push_back("brick2_");
    for (const std::string& c : cells) list.push_back({dir + c + ".png", 48, 48, 0});
  }
  const std::string g = "media/gfx/";
  for (const char* t : {"tank", "tank_", "medium", "medium_", "medium_2", "boss", "boss_", "boss_2", "boss_3",
                        "boss_4", "rockettank", "rockettank_", "rockettank_2", "turret", "turretbody",
                        "rocketturret", "rocketturretbody", "turret_", "turretbody_", "rocketturret_",
                        "rocketturretbody_", "shoot", "rect", "selection", "respawn"})
    list.push_back({g + t + ".png", 48, 48, 0});
  for (const char* b : {"strike", "nuke", "defend", "star", "repair", "timestop", "life", "immort", "mine"})
    list.push_back({g + b + ".png", 48, 48, 30});
  const std::vector<Picture> rest = {
      {g + "blood.png", 32, 32, 0},        {g + "man.png", 18, 18, 9},           {g + "radar.png", 48, 48, 20},
      {g + "ahtung.png", 100, 100, 20},    {g + "cupol.png", 48, 48, 11},        {g + "explosion.png", 64, 64, 26},
      {g + "explosion2.png", 56, 56, 11},  {g + "explosion3.png", 64, 64, 11},   {g + "voronka.png", 64, 64, 0},
      {g + "voronka2.png", 64, 64, 0},     {g + "paralize.png", 48, 48, 5},      {g + "particle32.png", 32, 32, 11},
      {g + "oskolok.png", 16, 16, 11},     {g + "bonusbomber.png", 176, 176, 0}, {g + "bomb.png", 40, 40, 11},
      {g + "mine_img.png", 20, 20, 7},     {g + "circ.bmp", 64, 64, 0},          {g + "circ2.png", 128, 128, 0},
      {g + "track.png", 48, 48, 0},        {g + "track90.png", 48, 48, 0},       {g + "shadow.png", 128, 128, 0},
      {g + "headlights.png", 192, 192, 0}, {g + "fighter.png", 96, 96, 0},       {g + "bomber.png", 160, 160, 0},
      {g + "rocket.png", 24, 72, 0},       {g + "rocket_fire.png", 24, 72, 0},   {g + "smokespr.png", 64, 64, 0},
      {g + "nukeexp.png", 192, 192, 0},    {g + "heli.png", 106, 90, 10},        {g + "bullet.png", 24, 24, 5},
      {g + "iskra.png", 16, 16, 19},       {g + "para.png", 86, 86, 15},
  };
  list.insert(list.end(), rest.begin(), rest.end());
  return list;
}

TEST(BattlefieldArt, EveryPictureExistsWithItsFrameGrid) {
  std::vector<Picture> list = Pictures();
  EXPECT_EQ(list.size(), 175u);  // every battlefield registration, once
  for (const Picture& p : list) {
    SCOPED_TRACE(p.path);
    art::Image img = art::ReadImage(Stage() + p.path);
    ASSERT_GT(img.w, 0) << "missing or unreadable";
    if (p.frames == 0) {
      EXPECT_EQ(img.w, p.cellW);
      EXPECT_EQ(img.h, p.cellH);
      continue;
    }
    EXPECT_EQ(img.w % p.cellW, 0);
    EXPECT_EQ(img.h % p.cellH, 0);
    EXPECT_GE((img.w / p.cellW) * (img.h / p.cellH), p.frames);
    EXPECT_LE(img.w, 4096);  // a texture every renderer accepts
  }
}

// Strips are loaded colour-keyed: exact black turns transparent, so a visible
// pixel must never be pure black, and JPEG strips (opaque, and lossy) keep
// clear of black altogether.
TEST(BattlefieldArt, ColourKeyedStripsHoldNoPureBlack) {
  for (const Picture& p : Pictures()) {
    if (p.frames == 0) continue;
    SCOPED_TRACE(p.path);
    art::Image img = art::ReadImage(Stage() + p.path);
    ASSERT_GT(img.w, 0);
    bool jpeg = p.path.size() > 4 && p.path.substr(p.path.size() - 4) == ".jpg";
    int bad = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        const uint8_t* c = img.At(x, y);
        int top = std::max({c[0], c[1], c[2]});
        if (jpeg ? top < 8 : (c[3] > 0 && top == 0)) ++bad;
      }
    EXPECT_EQ(bad, 0);
  }
}

// Mean colour step across the wrap edge, relative to the mean step between
// neighbouring pixels inside: about 1 for a seamless tile, far above for a seam.
double SeamRatio(const art::Image& img, int x0, int y0, int w, int h) {
  auto diff = [&](int ax, int ay, int bx, int by) {
    const uint8_t* a = img.At(x0 + ax, y0 + ay);
    const uint8_t* b = img.At(x0 + bx, y0 + by);
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  double seam = 0, inside = 0;
  int ns = 0, ni = 0;
  for (int y = 0; y < h; ++y) {
    seam += diff(w - 1, y, 0, y), ++ns;
    for (int x = 0; x + 1 < w; ++x) inside += diff(x, y, x + 1, y), ++ni;
  }
  for (int x = 0; x < w; ++x) {
    seam += diff(x, h - 1, x, 0), ++ns;
    for (int y = 0; y + 1 < h; ++y) inside += diff(x, y, x, y + 1), ++ni;
  }
  return (seam / ns) / std::max(1.0, inside / ni);
}

TEST(BattlefieldArt, TiledPicturesWrapWithoutSeams) {
  struct Tile {
    std::string path;
    int cell;  // 0: the whole picture; else the 48-px water cell inside a block (corner mask 15)
  };
  std::vector<Tile> tiles;
  for (int set = 1; set <= 4; ++set) {
    std::string dir = "media/tileset" + std::to_string(set) + "/";
    tiles.push_back({dir + "back.jpg", 0});
    tiles.push_back({dir + (set == 1 ? "water.png" : "water.jpg"), 15});
    tiles.push_back({dir + (set == 1 ? "boloto.png" : "boloto.jpg"), 15});
    tiles.push_back({dir + "ice.png", 15});
  }
  for (const Tile& t : tiles) {
    SCOPED_TRACE(t.path);
    art::Image img = art::ReadImage(Stage() + t.path);
    ASSERT_GT(img.w, 0);
    double ratio = t.cell == 0 ? SeamRatio(img, 0, 0, img.w, img.h) : SeamRatio(img, t.cell * 48 % img.w, 0, 48, 48);
    EXPECT_LT(ratio, 1.6);
  }
}

}  // namespace
