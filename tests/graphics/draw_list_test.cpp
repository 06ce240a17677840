// The software frame's draw list: a frame drawn only where it differs from the last one must
// come out exactly as the same frame drawn whole, whatever moved, came, went or changed pixels.
#include "platform/draw_list.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/display_internal.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// A back buffer with SDL's software renderer over it, and its draw list.
struct TTarget {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{SDL_CreateSoftwareRenderer(surface.get()),
                                                                   SDL_DestroyRenderer};
  TDrawList list;
  explicit TTarget(bool changesOnly) {
    list.Attach(surface.get(), renderer.get());
    list.UseRedrawOfChanges(changesOnly);
  }
  uint32_t Pixel(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
  }
  bool SameAs(const TTarget& other) const {
    for (int y = 0; y < kHeight; y++)
      if (std::memcmp(static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                      static_cast<const uint8_t*>(other.surface->pixels) + size_t(y) * size_t(other.surface->pitch),
                      size_t(kWidth) * 4) != 0)
        return false;
    return true;
  }
};

// Pixels with a version, as an image frame holds them.
struct TPixels {
  int width, height;
  std::vector<uint8_t> rgba;
  uint64_t version = NewPixelsVersion();
  TPixels(int w, int h, std::mt19937& random) : width(w), height(h), rgba(size_t(w * h) * 4) {
    for (uint8_t& b : rgba) b = uint8_t(random() & 255);
    for (size_t p = 0; p < rgba.size() / 4; p++)
      if (p % 3 == 0) rgba[p * 4 + 3] = p % 2 ? 255 : 0;
  }
};

TDrawCommand Sprite(const TPixels& p, int x, int y, int w, int h, TBlitState state) {
  TDrawCommand c;
  c.kind = TDrawCommand::Pixels;
  c.rgba = p.rgba.data();
  c.width = p.width;
  c.height = p.height;
  c.version = p.version;
  c.state = state;
  c.left = x, c.top = y, c.w = w, c.h = h;
  return c;
}

TDrawCommand Turned(const TPixels& p, double x, double y, double degrees, double scale, bool linear, TBlitState state) {
  TDrawCommand c = Sprite(p, 0, 0, 0, 0, state);
  c.kind = TDrawCommand::Mapped;
  const double co = std::cos(degrees * M_PI / 180), si = std::sin(degrees * M_PI / 180);
  const double ax = p.width / 2.0, ay = p.height / 2.0;
  c.map = {ax - (x * co + y * si) / scale, ay - (y * co - x * si) / scale, co / scale, si / scale, -si / scale,
           co / scale};
  c.linear = linear;
  return c;
}

TDrawCommand Clear(uint8_t r, uint8_t g, uint8_t b) {
  TDrawCommand c;
  c.state = {BlitCopy, r, g, b, 255};
  return c;
}

TDrawCommand Shape(TDrawCommand::TKind kind, float x1, float y1, float x2, float y2, uint8_t alpha) {
  TDrawCommand c;
  c.kind = kind;
  if (kind == TDrawCommand::Fill) {
    c.state = {BlitBlend, 200, 40, 90, alpha};
    c.left = int(x1), c.top = int(y1), c.w = int(x2), c.h = int(y2);
  } else {
    c.blendMode = SDL_BLENDMODE_BLEND;
    c.r = 200, c.g = 40, c.b = 90, c.a = alpha;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  }
  return c;
}

class DrawList : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_Init(0); }
};

// A scene of every kind of draw, some of it still, some moving, coming and going, over many
// frames: each frame drawn only where it changed equals the frame drawn whole.
TEST_F(DrawList, FramesDrawnWhereTheyChangedMatchWholeFrames) {
  std::mt19937 random(5);
  TPixels ground(64, 64, random), sprite(24, 24, random), soft(17, 13, random), ring(16, 16, random);
  for (size_t p = 0; p < ground.rgba.size() / 4; p++) ground.rgba[p * 4 + 3] = 255;
  TTarget changes(true), whole(false);
  const TBlitState copy{BlitCopy, 254, 254, 254, 255}, blend{BlitBlend, 255, 255, 255, 255},
      faded{BlitBlend, 200, 180, 90, 120}, add{BlitAdd, 255, 128, 40, 200}, multiply{BlitModulate, 255, 255, 255, 255};
  int changedFrames = 0;
  for (int frame = 0; frame < 90; frame++) {
    if (frame == 40) {
      // The sprite's pixels change in place: a new version of them.
      for (size_t i = 0; i < sprite.rgba.size(); i += 4) sprite.rgba[i] ^= 0x5A;
      sprite.version = NewPixelsVersion();
    }
    std::vector<TDrawCommand> draws;
    draws.push_back(Clear(10, 20, 30));
    // A slanted line (SDL steps it differently once clipped): such frames are drawn whole.
    if (frame % 10 == 7) draws.push_back(Shape(TDrawCommand::Line, 10, 230, 300, 150 + frame % 20, 255));
    for (int x = 0; x < kWidth; x += 64)
      for (int y = 0; y < kHeight; y += 64) draws.push_back(Sprite(ground, x, y, 64, 64, copy));
    // Opaque blocks off the cell grid, one still and one sliding across it and the ground's seams.
    draws.push_back(Sprite(ground, 37, 141, 50, 45, copy));
    draws.push_back(Sprite(ground, 5 + frame * 4 % 200, 170 - frame % 50, 39, 41, copy));
    // Still walls, a tank driving, a turning gun, smoke growing, a ring blown up, a flash.
    for (int k = 0; k < 6; k++) draws.push_back(Sprite(sprite, 20 + 40 * k, 100, 24, 24, blend));
    draws.push_back(Sprite(sprite, frame * 3 % kWidth - 12, 60, 24, 24, faded));
    draws.push_back(Turned(sprite, 160, 120, frame * 7.5, 1, true, blend));
    draws.push_back(Turned(sprite, 250, 60, frame % 4 * 90.0, 1, false, blend));
    if (frame % 30 < 12) draws.push_back(Turned(soft, 90 + frame % 30, 180, 0, 1 + frame % 30 * 0.4, true, add));
    draws.push_back(Turned(ring, 200, 200, 0, 3.5, true, faded));
    if (frame % 17 == 3) draws.push_back(Shape(TDrawCommand::Fill, 0, 0, kWidth, kHeight, 90));
    draws.push_back(Shape(TDrawCommand::Line, 5, 5, 315, 5, 160));
    draws.push_back(Shape(TDrawCommand::Line, 300, 20, 300, 220, 200));
    // A side panel copied over the right edge, which the draws before it reach under; from
    // frame 60 it is copied first, under everything.
    draws.push_back(Sprite(soft, 249, 150, 17, 13, faded));  // a pixel out from under it
    const TDrawCommand panel = Sprite(ground, 250, 0, 70, kHeight, copy);
    if (frame < 60) draws.push_back(panel);
    else draws.insert(draws.begin() + 1, panel);
    if (frame % 9 < 4) draws.push_back(Sprite(soft, 280, 200, 34, 26, multiply));
    // A burst of sparks that come and go, so draws are added and dropped mid-list.
    for (int k = 0; k < int(random() % 5); k++)
      draws.push_back(Sprite(ring, int(random() % kWidth), int(random() % kHeight), 16, 16, add));
    for (const TDrawCommand& c : draws) {
      changes.list.Add(c);
      whole.list.Add(c);
    }
    const std::vector<TBox> shown = changes.list.Finish(true);
    // Every draw carried out, none left out as hidden.
    whole.list.Flush();
    whole.list.Finish();
    EXPECT_FALSE(changes.list.CheckFailed()) << "frame " << frame;
    ASSERT_TRUE(changes.SameAs(whole)) << "frame " << frame;
    if (!(shown.size() == 1 && shown[0].right - shown[0].left == kWidth && shown[0].bottom - shown[0].top == kHeight))
      changedFrames++;
  }
  // Most frames were drawn in part, or the test would show nothing.
  EXPECT_GT(changedFrames, 50);
}

TEST_F(DrawList, ARepeatedFrameChangesNothingAndAMovedSpriteOnlyItsPlaces) {
  std::mt19937 random(9);
  TPixels sprite(24, 24, random);
  TTarget target(true);
  auto frame = [&](int x) {
    target.list.Add(Clear(0, 0, 0));
    target.list.Add(Sprite(sprite, x, 100, 24, 24, {BlitBlend, 255, 255, 255, 255}));
    return target.list.Finish();
  };
  ASSERT_EQ(frame(40).size(), 1u);  // the first frame is drawn whole
  EXPECT_TRUE(frame(40).empty());
  const std::vector<TBox> moved = frame(200);
  ASSERT_FALSE(moved.empty());
  auto covered = [&](int x, int y) {
    for (const TBox& b : moved)
      if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    return false;
  };
  EXPECT_TRUE(covered(40, 100));
  EXPECT_TRUE(covered(223, 123));
  EXPECT_FALSE(covered(0, 0));
  EXPECT_FALSE(covered(120, 220));
}

// After a draw put in or taken out, the rest pair up again, identical draws among them: only the
// places of the draws put in and taken out change.
TEST_F(DrawList, DrawsPutInOrTakenOutChangeOnlyTheirPlaces) {
  std::mt19937 random(4);
  TPixels sprite(16, 16, random);
  TTarget target(true);
  // Sixteen sprites along a row, the first of each pair drawn twice over itself.
  auto frame = [&](int skipped, int extraAt) {
    target.list.Add(Clear(0, 0, 0));
    for (int k = 0; k < 16; k++) {
      if (k == extraAt) target.list.Add(Sprite(sprite, 20 * k + 2, 200, 16, 16, {BlitAdd, 255, 255, 255, 90}));
      if (k == skipped) continue;
      const int copies = k % 2 == 0 ? 2 : 1;
      for (int c = 0; c < copies; c++)
        target.list.Add(Sprite(sprite, 20 * k, 100, 16, 16, {BlitBlend, 255, 255, 255, 200}));
    }
    return target.list.Finish();
  };
  frame(-1, -1);
  ASSERT_TRUE(frame(-1, -1).empty());
  const std::vector<TBox> changed = frame(12, 3);
  auto covered = [&](int x, int y) {
    for (const TBox& b : changed)
      if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    return false;
  };
  EXPECT_TRUE(covered(20 * 3 + 2, 200)) << "the draw put in";
  EXPECT_TRUE(covered(20 * 12, 100)) << "the draw taken out";
  for (int k = 0; k < 16; k++) {
    if (k == 12) continue;
    EXPECT_FALSE(covered(20 * k + 4, 104)) << "sprite " << k << " stayed as it was";
  }
}

// Pixels about to change or go are read by the draws waiting for them first.
TEST_F(DrawList, PendingDrawsOfPixelsAboutToChangeAreCarriedOutFirst) {
  std::mt19937 random(3);
  TPixels sprite(8, 8, random), other(8, 8, random);
  for (size_t i = 0; i < sprite.rgba.size(); i += 4) {
    sprite.rgba[i] = 255, sprite.rgba[i + 1] = sprite.rgba[i + 2] = 0, sprite.rgba[i + 3] = 255;
  }
  TTarget target(true);
  target.list.Add(Clear(0, 0, 0));
  target.list.Add(Sprite(sprite, 10, 10, 8, 8, {BlitCopy, 255, 255, 255, 255}));
  target.list.SettleDrawsOf(other.version);  // another image's: nothing drawn yet
  EXPECT_EQ(target.Pixel(12, 12), 0u);
  target.list.SettleDrawsOf(sprite.version);
  EXPECT_EQ(target.Pixel(12, 12), 0xFFFF0000u);
  std::fill(sprite.rgba.begin(), sprite.rgba.end(), 0);  // the pixels change after the draw
  target.list.Finish();
  EXPECT_EQ(target.Pixel(12, 12), 0xFFFF0000u);
}

}  // namespace
