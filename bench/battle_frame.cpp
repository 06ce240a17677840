// One typical battle frame's drawing on SDL's software renderer at 1024x768: a tiled backdrop,
// 304 cells, 40 rotated sprites, 1,500 small alpha and additive sprites and 30 lines of text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/test_hooks.h"

namespace {

// An image of w x h whose pixels come from `paint(x, y, rgba)`.
template <typename Paint>
TImagePtr Painted(int w, int h, int flags, Paint paint) {
  TImagePtr image = CreateBlankImage(w, h, 1, flags);
  TPixmapPtr p = LockImagePixels(image, 0, true, true);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) paint(x, y, p->PixelAddress(x, y));
  UnlockImagePixels(image, 0);
  return image;
}

struct TScene {
  TImagePtr backdrop, cell, tank, puff;
  TDrawFontPtr font;
  std::vector<Text> lines;
};

TScene& Scene() {
  static TScene* scene = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    TTestHooks::UseVirtualClock(true);
    if (!OpenGraphics(1024, 768, 0, 75, 2)) std::abort();
    auto* s = new TScene;
    s->backdrop = Painted(256, 256, ImageFiltered, [](int x, int y, uint8_t* p) {
      p[0] = uint8_t(90 + (x * 7 + y * 13) % 40), p[1] = uint8_t(80 + (x ^ y) % 30), p[2] = 60, p[3] = 255;
    });
    s->cell = Painted(48, 48, ImageFiltered, [](int x, int y, uint8_t* p) {
      p[0] = uint8_t(120 + x), p[1] = uint8_t(100 + y), p[2] = 80, p[3] = (x + y) % 11 ? 255 : 0;
    });
    s->tank = Painted(48, 48, ImageMasked | ImageFiltered, [](int x, int y, uint8_t* p) {
      const bool body = std::abs(x - 24) < 16 && std::abs(y - 24) < 20;
      p[0] = body ? 70 : 0, p[1] = body ? 110 : 0, p[2] = body ? 40 : 0, p[3] = body ? 255 : 0;
    });
    s->puff = Painted(32, 32, ImageFiltered, [](int x, int y, uint8_t* p) {
      const double d = std::hypot(x - 15.5, y - 15.5) / 16;
      p[0] = p[1] = p[2] = 220, p[3] = uint8_t(d < 1 ? 255 * (1 - d) : 0);
    });
    s->font = LoadDrawFont(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 15);
    for (int i = 0; i < 30; i++) s->lines.push_back(u"Score 00" + Text(1, char16_t(u'0' + i % 10)) + u" lives 3");
    for (TImagePtr image : {s->tank, s->puff}) CenterImageAnchor(image);
    return s;
  }();
  return *scene;
}

enum TPart { PartNothing, PartBackdrop, PartCells, PartTurned, PartSmoke, PartScaledSmoke, PartText };

// One part of the frame, from a plain drawing state.
void DrawPart(const TScene& s, TPart part) {
  SetDrawOrigin(50, 0);
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  SetDrawRotation(0);
  SetBlendMode(BlendAlpha);
  switch (part) {
    case PartNothing: break;
    case PartBackdrop: TileImageOverViewport(s.backdrop, 0, 0); break;
    case PartCells:
      for (int i = 0; i < 19; i++)
        for (int j = 0; j < 16; j++) DrawImageFrame(s.cell, float(48 * i), float(48 * j));
      break;
    case PartTurned:
      for (int k = 0; k < 40; k++) {
        SetDrawRotation(float(k * 37 % 360));
        DrawImageFrame(s.tank, float(40 + k * 23 % 880), float(40 + k * 53 % 700));
      }
      break;
    case PartSmoke:
    case PartScaledSmoke:
      // Scaled: smoke puffs growing, else at scale 1.
      for (int k = 0; k < 1500; k++) {
        SetBlendMode(k % 2 ? BlendAdditive : BlendAlpha);
        SetDrawAlpha(0.2f + float(k % 7) / 10);
        const float scale = part == PartScaledSmoke ? 0.6f + float(k % 9) / 10 : 1.0f;
        SetDrawScale(scale, scale);
        DrawImageFrame(s.puff, float(k * 97 % 912), float(k * 61 % 768));
      }
      break;
    case PartText:
      SetDrawOrigin(0, 0);
      SetDrawFont(s.font);
      for (int i = 0; i < 30; i++) DrawTextAt(s.lines[size_t(i)], 880, float(20 + 24 * i));
      break;
  }
}

// Reading a pixel makes the renderer carry out every queued draw.
void Finish() {
  int r, g, b;
  TTestHooks::ReadPixel(0, 0, r, g, b);
}

void BM_BattleFrame(benchmark::State& state) {
  TScene& s = Scene();
  const bool scaledSmoke = state.range(0) != 0;
  for (auto _ : state) {
    ClearScreen();
    for (TPart part : {PartBackdrop, PartCells, PartTurned, scaledSmoke ? PartScaledSmoke : PartSmoke, PartText})
      DrawPart(s, part);
    Finish();
  }
}
BENCHMARK(BM_BattleFrame)->ArgName("scaledSmoke")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each part alone, to see where a frame's time goes.
void BM_FramePart(benchmark::State& state) {
  TScene& s = Scene();
  const auto part = TPart(state.range(0));
  static const char* const kNames[] = {"clear and read back only", "backdrop", "cells", "turned", "smoke", "scaled smoke", "text"};
  state.SetLabel(kNames[part]);
  for (auto _ : state) {
    ClearScreen();
    DrawPart(s, part);
    Finish();
  }
}
BENCHMARK(BM_FramePart)->DenseRange(PartNothing, PartText)->Unit(benchmark::kMicrosecond);

// Showing a finished frame: the back buffer copied to the window (no pacing under virtual time).
void BM_Present(benchmark::State& state) {
  Scene();
  for (auto _ : state) FlipBuffers();
}
BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
