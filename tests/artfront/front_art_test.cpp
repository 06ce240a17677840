// The front-end pictures as the game will load them: every file present in
// the pack stage at its lower-case path, in the format its name says, at the
// size the screens are laid out for; labels that stay legible under the idle
// button tint; colour-keyed pictures without pure black; the cursor's
// spotlight joining its darkness tiles; the menu frame hiding the closed panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "write.h"

namespace {

std::string Stage(const std::string& path) { return std::string(GM_GAME_DIR) + "/../stage/pak/" + path; }

std::vector<unsigned char> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header or a JPEG's frame header; -1 when the
// file is not of the kind its name says.
std::pair<int, int> FileSize(const std::string& path) {
  std::vector<unsigned char> b = ReadAll(path);
  bool jpeg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
  if (!jpeg) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return {-1, -1};
    auto be32 = [&](size_t i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    return {be32(16), be32(20)};
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {-1, -1};
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return {-1, -1};
    unsigned char m = b[i + 1];
    size_t len = (b[i + 2] << 8) | b[i + 3];
    bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) return {(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]};
    i += 2 + len;
  }
  return {-1, -1};
}

art::Image ReadPicture(const std::string& path) {
  return path.size() > 4 && path.substr(path.size() - 4) == ".jpg" ? art::ReadJpeg(path) : art::ReadPng(path);
}

struct Expected {
  const char* path;
  int w, h;  // 0: any size
};

// The sizes the screens are laid out for.
const Expected kPictures[] = {
    {"media/gfx/splash.jpg", 0, 0},
    {"media/gfx/pellory.jpg", 0, 0},
    {"media/gfx/help_background.jpg", 1024, 768},
    {"media/gfx/loading.png", 300, 70},
    {"media/gfx/loading2.png", 12, 20},
    {"media/gfx/tabl.png", 420, 250},
    {"media/gfx/menu.png", 1024, 768},
    {"media/gfx/backimage.jpg", 1024, 768},
    {"media/gfx/form.png", 385, 335},
    {"media/gfx/panel.png", 128, 768},
    {"media/gfx/scores.png", 720, 390},
    {"media/gfx/name.png", 380, 90},
    {"media/gfx/yesno.png", 310, 180},
    {"media/gfx/yes.png", 114, 40},
    {"media/gfx/no.png", 114, 40},
    {"media/gfx/creditsimg.png", 250, 290},
    {"media/gfx/button.png", 230, 44},
    {"media/gfx/playgame.png", 200, 32},
    {"media/gfx/options.png", 200, 32},
    {"media/gfx/statistics.png", 200, 32},
    {"media/gfx/help.png", 200, 32},
    {"media/gfx/exit.png", 200, 32},
    {"media/gfx/mainmenu.png", 200, 32},
    {"media/gfx/bactogame.png", 200, 32},
    {"media/gfx/default.png", 200, 32},
    {"media/gfx/credits.png", 200, 32},
    {"media/gfx/moregames.png", 200, 32},
    {"media/gfx/subscribe.png", 200, 32},
    {"media/gfx/tellfriend.png", 200, 32},
    {"media/gfx/startgame_text.jpg", 170, 40},
    {"media/gfx/continuegame.jpg", 190, 40},
    {"media/gfx/sendscores.jpg", 190, 40},
    {"media/gfx/back.jpg", 130, 30},
    {"media/gfx/next.jpg", 114, 30},
    {"media/gfx/close.jpg", 110, 30},
    {"media/gfx/nextback.jpg", 1024, 44},
    {"media/gfx/marker01.png", 18, 18},
    {"media/gfx/marker02.png", 18, 18},
    {"media/gfx/line.png", 97, 10},
    {"media/gfx/mark.png", 12, 20},
    {"media/gfx/zamok.png", 26, 30},
    {"media/gfx/cursor.png", 32, 32},
    {"media/gfx/cursorshade1.png", 512, 512},
    {"media/gfx/cursorshade2.png", 512, 512},
    {"media/gfx/help01.jpg", 256, 192},
    {"media/gfx/help02.jpg", 256, 192},
    {"media/gfx/help03.jpg", 256, 192},
    {"media/gfx/help04.jpg", 256, 192},
    {"media/gfx/help05.jpg", 256, 192},
    {"media/gfx/help06.jpg", 256, 192},
    {"media/gfx/help07.jpg", 256, 192},
    {"media/gfx/p1buttons.png", 300, 120},
    {"media/gfx/p2buttons.png", 300, 120},
    {"media/gfx/medalchapter1.png", 84, 120},
    {"media/gfx/medalchapter2.png", 84, 120},
    {"media/gfx/medalchapter3.png", 84, 120},
    {"media/gfx/medalcomplete.png", 100, 120},
    {"media/gfx/city.jpg", 52, 46},
    {"media/gfx/jungle.jpg", 52, 46},
    {"media/gfx/winter.jpg", 52, 46},
    {"media/gfx/desert.jpg", 52, 46},
};

TEST(FrontArt, EveryPictureIsThereInItsFormatAndSize) {
  for (const Expected& e : kPictures) {
    auto [w, h] = FileSize(Stage(e.path));
    EXPECT_GT(w, 0) << e.path << " is missing or not in the format its name says";
    if (e.w > 0) {
      EXPECT_EQ(w, e.w) << e.path;
      EXPECT_EQ(h, e.h) << e.path;
    }
  }
}

TEST(FrontArt, SplashScreensFitTheScreen) {
  for (const char* path : {"media/gfx/splash.jpg", "media/gfx/pellory.jpg"}) {
    auto [w, h] = FileSize(Stage(path));
    EXPECT_TRUE(w > 200 && w <= 1024 && h > 100 && h <= 768) << path << " " << w << "x" << h;
  }
}

double Luma(const uint8_t* p, double r = 1, double g = 1, double b = 1) {
  return (0.299 * p[0] * r + 0.587 * p[1] * g + 0.114 * p[2] * b) / 255.0;
}

struct Ink {
  int light = 0;      // light lettering pixels next to a dark outline
  int top = 1 << 30, bottom = -1;
  bool touchesEdge = false;
};

// Light, opaque pixels with a dark opaque pixel within two pixels: the
// outlined lettering. Colours are multiplied by the tint first.
Ink FindLettering(const art::Image& img, double r, double g, double b) {
  Ink ink;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = img.At(x, y);
      if (p[3] > 128 && (x == 0 || y == 0 || x == img.w - 1 || y == img.h - 1)) ink.touchesEdge = true;
      if (p[3] < 200 || Luma(p, r, g, b) < 0.55) continue;
      bool dark = false;
      for (int dy = -2; dy <= 2 && !dark; ++dy)
        for (int dx = -2; dx <= 2 && !dark; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
          const uint8_t* q = img.At(nx, ny);
          dark = q[3] > 200 && Luma(q) < 0.2;
        }
      if (!dark) continue;
      ++ink.light;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

TEST(FrontArt, ButtonLabelsStayLegibleUnderTheIdleTint) {
  // Every button is drawn tinted (200, 200, 255) until hovered. Faces go on
  // the shared backing (transparent around their lettering); plates are whole.
  struct Label {
    const char* path;
    bool face;
  };
  const Label labels[] = {
      {"media/gfx/playgame.png", true},   {"media/gfx/options.png", true},     {"media/gfx/statistics.png", true},
      {"media/gfx/help.png", true},       {"media/gfx/exit.png", true},        {"media/gfx/mainmenu.png", true},
      {"media/gfx/bactogame.png", true},  {"media/gfx/default.png", true},     {"media/gfx/credits.png", true},
      {"media/gfx/moregames.png", true},  {"media/gfx/subscribe.png", true},   {"media/gfx/tellfriend.png", true},
      {"media/gfx/yes.png", false},       {"media/gfx/no.png", false},         {"media/gfx/startgame_text.jpg", false},
      {"media/gfx/continuegame.jpg", false}, {"media/gfx/sendscores.jpg", false}, {"media/gfx/back.jpg", false},
      {"media/gfx/next.jpg", false},      {"media/gfx/close.jpg", false},
  };
  const double tint = 200.0 / 255;
  for (const Label& l : labels) {
    art::Image img = ReadPicture(Stage(l.path));
    ASSERT_GT(img.w, 0) << l.path;
    Ink ink = FindLettering(img, tint, tint, 1.0);
    EXPECT_GT(ink.light, 60) << l.path << ": too little outlined lettering";
    EXPECT_GE(ink.bottom - ink.top + 1, 10) << l.path << ": lettering under 10 pixels tall";
    if (l.face) {
      EXPECT_FALSE(ink.touchesEdge) << l.path << ": lettering clipped at the edge";
    }
  }
}

TEST(FrontArt, ButtonBackingFitsItsPlaces) {
  art::Image backing = art::ReadPng(Stage("media/gfx/button.png"));
  art::Image face = art::ReadPng(Stage("media/gfx/playgame.png"));
  ASSERT_GT(backing.w, 0);
  ASSERT_GT(face.w, 0);
  EXPECT_LE(face.w, backing.w);
  EXPECT_LE(face.h, backing.h);
  // Panel buttons stand 50 pixels apart.
  EXPECT_LT(backing.h, 50);
  // "Default" and "Credits" stand at x 560 on the page, whose usable part ends
  // at 790 of the same coordinates (the panel's grip lies beyond).
  EXPECT_LE(560 + backing.w, 790);
}

TEST(FrontArt, FaceLetteringStaysInsideTheBackingsWell) {
  // The game centres a face on the backing; lettering wider than the backing's dark label well
  // runs out over the plate.
  art::Image backing = art::ReadPng(Stage("media/gfx/button.png"));
  ASSERT_GT(backing.w, 0);
  // The well: the first dark run across the backing's middle row, inside the plate's end caps.
  const int row = backing.h / 2;
  int wellLeft = 6;
  while (wellLeft < backing.w && Luma(backing.At(wellLeft, row)) >= 0.2) ++wellLeft;
  int wellRight = wellLeft;
  while (wellRight + 1 < backing.w && Luma(backing.At(wellRight + 1, row)) < 0.2) ++wellRight;
  ASSERT_GT(wellLeft, 6);
  ASSERT_GT(wellRight - wellLeft, backing.w / 2);
  for (const char* path : {"media/gfx/playgame.png", "media/gfx/options.png", "media/gfx/statistics.png",
                           "media/gfx/help.png", "media/gfx/exit.png", "media/gfx/mainmenu.png",
                           "media/gfx/bactogame.png", "media/gfx/default.png", "media/gfx/credits.png"}) {
    art::Image face = art::ReadPng(Stage(path));
    ASSERT_GT(face.w, 0) << path;
    const int offset = backing.w / 2 - face.w / 2;
    int left = face.w, right = -1;
    for (int y = 0; y < face.h; ++y)
      for (int x = 0; x < face.w; ++x)
        if (face.At(x, y)[3] > 64) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GE(offset + left, wellLeft + 3) << path;
    EXPECT_LE(offset + right, wellRight - 3) << path;
  }
}

TEST(FrontArt, ColourKeyedPicturesHoldNoPureBlack) {
  for (const char* path : {"media/gfx/tabl.png", "media/gfx/loading.png", "media/gfx/loading2.png"}) {
    art::Image img = art::ReadPng(Stage(path));
    ASSERT_GT(img.w, 0) << path;
    int black = 0, visible = 0;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        const uint8_t* p = img.At(x, y);
        if (p[3] == 0) continue;
        ++visible;
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
      }
    EXPECT_EQ(black, 0) << path;
    EXPECT_GT(visible, img.w * img.h / 4) << path;
  }
}

TEST(FrontArt, SpotlightJoinsTheDarknessTilesAroundIt) {
  art::Image spot = art::ReadPng(Stage("media/gfx/cursorshade1.png"));
  art::Image dark = art::ReadPng(Stage("media/gfx/cursorshade2.png"));
  ASSERT_EQ(spot.w, 512);
  ASSERT_EQ(dark.w, 512);
  for (int i = 0; i < 512; ++i)
    for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 511}, std::pair{0, i}, std::pair{511, i}}) {
      ASSERT_EQ(spot.At(x, y)[3], 255) << "spot edge at " << x << "," << y;
      ASSERT_EQ(spot.At(x, y)[0] + spot.At(x, y)[1] + spot.At(x, y)[2], 0);
    }
  for (int y = 0; y < 512; y += 7)
    for (int x = 0; x < 512; x += 7) {
      const uint8_t* p = dark.At(x, y);
      ASSERT_EQ(p[3], 255);
      ASSERT_EQ(p[0] + p[1] + p[2], 0);
    }
  EXPECT_EQ(spot.At(256, 256)[3], 0) << "the spot is clear at the pointer";
  // The darkness grows smoothly: no ring jumps by more than a few steps.
  for (int x = 257; x < 511; ++x) EXPECT_LE(std::abs(spot.At(x, 256)[3] - spot.At(x - 1, 256)[3]), 6) << x;
}

TEST(FrontArt, CursorTipSitsOnTheHotSpot) {
  art::Image cur = art::ReadPng(Stage("media/gfx/cursor.png"));
  ASSERT_EQ(cur.w, 32);
  EXPECT_GT(cur.At(8, 8)[3], 128);
  EXPECT_EQ(cur.At(0, 0)[3], 0);
  EXPECT_EQ(cur.At(31, 0)[3], 0);
}

TEST(FrontArt, MenuFrameHidesTheClosedPanelAndShowsTheOpenPage) {
  art::Image frame = art::ReadPng(Stage("media/gfx/menu.png"));
  art::Image panel = art::ReadPng(Stage("media/gfx/form.png"));
  ASSERT_EQ(frame.w, 1024);
  ASSERT_GT(panel.w, 0);
  const int panelY = 355;
  // Page widgets stand at x 530..790 of their own coordinates, drawn shifted
  // by panel x - 450: x 80..340 of the panel.
  const int pageLeft = 80, pageRight = 340;
  ASSERT_GT(panel.w, pageRight);
  // Closed at x 130: the page lies under opaque console; only the grip right of it shows.
  for (int y = panelY; y < panelY + panel.h; y += 3)
    for (int x = 130; x < 130 + pageRight; x += 3) ASSERT_EQ(frame.At(x, y)[3], 255) << x << "," << y;
  // Open at x 400: the page shows through the window.
  for (int y = panelY + 20; y < panelY + panel.h - 20; y += 3)
    for (int x = 400 + pageLeft; x < 400 + pageRight; x += 3) ASSERT_EQ(frame.At(x, y)[3], 0) << x << "," << y;
  // The panel buttons' bay (x 200..440, y 400..644) is console, not window.
  for (int y = 400; y < 644; y += 4)
    for (int x = 200; x < 440; x += 4) ASSERT_EQ(frame.At(x, y)[3], 255) << x << "," << y;
}

TEST(FrontArt, QuestionBoxHoldsItsAnswers) {
  auto [bw, bh] = FileSize(Stage("media/gfx/yesno.png"));
  auto [yw, yh] = FileSize(Stage("media/gfx/yes.png"));
  auto [nw, nh] = FileSize(Stage("media/gfx/no.png"));
  const int boxX = 345, boxY = 286;
  EXPECT_LE(373 + yw, 513) << "yes and no overlap";
  EXPECT_LE(513 + nw, boxX + bw);
  EXPECT_LE(408 + std::max(yh, nh), boxY + bh);
}

}  // namespace
