// Our blitter against pixman on the image draws the game makes: each operation drawn through
// both on the same pixels, timed, and the two pictures compared channel by channel. Then the
// image draws of one real level frame, recorded from the game running headless, replayed
// through both. Prints a table at the end: ours, pixman, their ratio, the largest difference.
//
// pixman works on premultiplied pixels, ours on straight RGBA: each image is kept in both forms,
// converted once as the game would at load; the conversion is timed on its own.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "front/game_main.h"
#include "platform/input.h"
#include "platform/software_blit.h"
#include "platform/system.h"
#include "platform/test_hooks.h"

// The blitter's own entry points; the linker routes the game's calls through the recorders
// below (--wrap), so a frame's draws can be captured without touching the game.
extern "C" {
void __real__Z10BlitPixelsRK11TBlitTargetPKhiiiiiibbRK10TBlitState(const TBlitTarget&, const uint8_t*, int, int, int,
                                                                   int, int, int, bool, bool, const TBlitState&);
void __real__Z10BlitMappedRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState(const TBlitTarget&, const uint8_t*, int,
                                                                              int, const TBlitMapping&, bool,
                                                                              const TBlitState&);
bool __real__Z15BlitQuarterTurnRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState(const TBlitTarget&, const uint8_t*,
                                                                                   int, int, const TBlitMapping&, bool,
                                                                                   const TBlitState&);
bool __real__Z20BlitUnturnedFilteredRK11TBlitTargetPKhiiRK12TBlitMappingRK10TBlitState(const TBlitTarget&,
                                                                                         const uint8_t*, int, int,
                                                                                         const TBlitMapping&,
                                                                                         const TBlitState&);
}

namespace {

const auto OurPixels = __real__Z10BlitPixelsRK11TBlitTargetPKhiiiiiibbRK10TBlitState;
const auto OurMapped = __real__Z10BlitMappedRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState;
const auto OurQuarter = __real__Z15BlitQuarterTurnRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState;
const auto OurUnturned = __real__Z20BlitUnturnedFilteredRK11TBlitTargetPKhiiRK12TBlitMappingRK10TBlitState;

constexpr int kWidth = 1024, kHeight = 768;

uint32_t Div255(uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// One image in both forms.
struct TSource {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;       // ours: straight R, G, B, A
  std::vector<uint32_t> premult;   // pixman: premultiplied 0xAARRGGBB (x8r8g8b8 when all opaque)
  std::vector<uint32_t> straight;  // pixman: straight colour, alpha ignored (copies, multiply)
  pixman_image_t* image = nullptr;
  pixman_image_t* colours = nullptr;
};

// The conversion the game would make once per image: premultiplied, and straight colour.
void Convert(TSource& s) {
  const size_t n = size_t(s.w) * size_t(s.h);
  s.premult.resize(n);
  s.straight.resize(n);
  bool opaque = true;
  for (size_t i = 0; i < n; i++) {
    const uint8_t* p = &s.rgba[i * 4];
    const uint32_t a = p[3];
    opaque &= a == 255;
    s.premult[i] = a << 24 | Div255(p[0] * a) << 16 | Div255(p[1] * a) << 8 | Div255(p[2] * a);
    s.straight[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  if (s.image) pixman_image_unref(s.image);
  if (s.colours) pixman_image_unref(s.colours);
  s.image = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, s.w, s.h, s.premult.data(), s.w * 4);
  s.colours = pixman_image_create_bits(PIXMAN_x8r8g8b8, s.w, s.h, s.straight.data(), s.w * 4);
}

template <typename Paint>
TSource Painted(int w, int h, Paint paint) {
  TSource s;
  s.w = w, s.h = h;
  s.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) paint(x, y, &s.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
  return s;
}

// One draw as the game hands it to the blitter.
struct TDraw {
  enum TKind { Rect, Mapped, Quarter } kind = Rect;
  int source = 0;
  int left = 0, top = 0, w = 0, h = 0;
  bool mirrorX = false, mirrorY = false;
  TBlitMapping map{};
  bool linear = false;
  TBlitState state{BlitBlend, 255, 255, 255, 255};
};

struct TScene {
  std::vector<TSource> sources;
  std::vector<TDraw> draws;
  std::vector<uint32_t> start;  // the target before the first draw
};

void DrawOurs(const TScene& scene, const TBlitTarget& t) {
  for (const TDraw& d : scene.draws) {
    const TSource& s = scene.sources[size_t(d.source)];
    switch (d.kind) {
      case TDraw::Rect:
        OurPixels(t, s.rgba.data(), s.w, s.h, d.left, d.top, d.w, d.h, d.mirrorX, d.mirrorY, d.state);
        break;
      case TDraw::Mapped:
        // Filtered and unturned takes the game's own faster path, as graphics.cpp does.
        if (!(d.linear && OurUnturned(t, s.rgba.data(), s.w, s.h, d.map, d.state)))
          OurMapped(t, s.rgba.data(), s.w, s.h, d.map, d.linear, d.state);
        break;
      case TDraw::Quarter: OurQuarter(t, s.rgba.data(), s.w, s.h, d.map, d.linear, d.state); break;
    }
  }
}

// How pixman stands in for the draws whose formulas it has no single operator for.
enum TPixmanWay {
  Exact,    // tinted blends in two passes (out-reverse, then add); multiply through a colour mask
  OnePass,  // tinted blends as one OVER through a component-alpha mask: the tint also filters what
            // shows through; multiply as PDF MULTIPLY
};

// Solid masks kept by colour, as a drawing layer would keep them.
pixman_image_t* SolidMask(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool perChannel) {
  static std::map<uint64_t, pixman_image_t*> masks;
  const uint64_t key = uint64_t(r) << 24 | g << 16 | b << 8 | a | uint64_t(perChannel) << 32;
  pixman_image_t*& mask = masks[key];
  if (!mask) {
    const pixman_color_t c{uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
    mask = pixman_image_create_solid_fill(&c);
    pixman_image_set_component_alpha(mask, perChannel);
  }
  return mask;
}

pixman_image_t* White() { return SolidMask(255, 255, 255, 255, false); }

// The target rectangle a draw can touch, and the transform from target to source points.
struct TPlacement {
  int x, y, w, h;
  bool transformed;
  pixman_transform_t transform;
};

TPlacement Place(const TDraw& d, const TSource& s) {
  TPlacement p{};
  TBlitMapping m = d.map;
  if (d.kind == TDraw::Rect) {
    p.x = d.left, p.y = d.top, p.w = d.w, p.h = d.h;
    if (d.w == s.w && d.h == s.h && !d.mirrorX && !d.mirrorY) return p;
    // u = (x - left) * width / w, or mirrored width - that.
    const double sx = double(s.w) / d.w, sy = double(s.h) / d.h;
    m = {d.mirrorX ? s.w + d.left * sx : -d.left * sx, d.mirrorY ? s.h + d.top * sy : -d.top * sy,
         d.mirrorX ? -sx : sx, 0, 0, d.mirrorY ? -sy : sy};
  } else {
    // The source's corners carried forward to the target, through the mapping's inverse.
    const double det = m.dudx * m.dvdy - m.dudy * m.dvdx;
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (double cu : {0.0, double(s.w)})
      for (double cv : {0.0, double(s.h)}) {
        const double du = cu - m.u0, dv = cv - m.v0;
        const double x = (m.dvdy * du - m.dudy * dv) / det, y = (m.dudx * dv - m.dvdx * du) / det;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    p.x = int(std::floor(std::max(x0, -1.0e5))) - 1, p.y = int(std::floor(std::max(y0, -1.0e5))) - 1;
    p.w = int(std::ceil(std::min(x1, 1.0e5))) + 1 - p.x, p.h = int(std::ceil(std::min(y1, 1.0e5))) + 1 - p.y;
  }
  p.transformed = true;
  auto f = [](double v) { return pixman_fixed_t(std::llround(v * 65536)); };
  p.transform = {{{f(m.dudx), f(m.dudy), f(m.u0)}, {f(m.dvdx), f(m.dvdy), f(m.v0)}, {0, 0, pixman_fixed_1}}};
  return p;
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst, const TPlacement& p) {
  // Transformed, target pixel (x, y) samples the source at the transform of (x + 0.5, y + 0.5).
  const int sx = p.transformed ? p.x : 0, sy = p.transformed ? p.y : 0;
  pixman_image_composite32(op, src, mask, dst, sx, sy, sx, sy, p.x, p.y, p.w, p.h);
}

void DrawPixman(TScene& scene, pixman_image_t* dst, TPixmanWay way) {
  for (const TDraw& d : scene.draws) {
    TSource& s = scene.sources[size_t(d.source)];
    const TPlacement p = Place(d, s);
    const TBlitState& st = d.state;
    const bool tinted = (st.r & st.g & st.b) != 255;
    const bool linear = d.kind != TDraw::Rect && d.linear;
    auto prepare = [&](pixman_image_t* image) {
      if (!p.transformed) return image;
      pixman_image_set_transform(image, &p.transform);
      pixman_image_set_filter(image, linear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
      // Scaled rectangles clamp at their edges as ours do; turned images fade out past them.
      pixman_image_set_repeat(image, d.kind == TDraw::Rect ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
      return image;
    };
    const uint8_t ta = st.a;
    switch (st.mode) {
      case BlitCopy:
        // Colour straight, alpha ignored. Turned, the clear surround must keep the target.
        Composite(d.kind == TDraw::Rect ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, prepare(s.colours),
                  tinted ? SolidMask(st.r, st.g, st.b, 255, true) : nullptr, dst, p);
        break;
      case BlitBlend:
        if (!tinted) {
          Composite(PIXMAN_OP_OVER, prepare(s.image), ta == 255 ? nullptr : SolidMask(ta, ta, ta, ta, false), dst, p);
        } else if ((st.r | st.g | st.b) == 0) {
          // Shadows: black through the image's alpha, one exact pass.
          Composite(PIXMAN_OP_OVER, SolidMask(0, 0, 0, ta, false), prepare(s.image), dst, p);
        } else if (way == OnePass) {
          Composite(PIXMAN_OP_OVER, prepare(s.image),
                    SolidMask(uint8_t(Div255(st.r * ta)), uint8_t(Div255(st.g * ta)), uint8_t(Div255(st.b * ta)), ta,
                              true),
                    dst, p);
        } else {
          // dst * (1 - a * ta), then + colour * tint * ta.
          Composite(PIXMAN_OP_OUT_REVERSE, prepare(s.image), SolidMask(ta, ta, ta, ta, false), dst, p);
          Composite(PIXMAN_OP_ADD, s.image,
                    SolidMask(uint8_t(Div255(st.r * ta)), uint8_t(Div255(st.g * ta)), uint8_t(Div255(st.b * ta)), ta,
                              true),
                    dst, p);
        }
        break;
      case BlitAdd: {
        pixman_image_t* mask = tinted ? SolidMask(uint8_t(Div255(st.r * ta)), uint8_t(Div255(st.g * ta)),
                                                  uint8_t(Div255(st.b * ta)), ta, true)
                               : ta == 255 ? nullptr
                                           : SolidMask(ta, ta, ta, ta, false);
        Composite(PIXMAN_OP_ADD, prepare(s.image), mask, dst, p);
        break;
      }
      case BlitModulate:
        // Ours multiplies by the straight colour whatever its alpha: the colours as a
        // per-channel mask over white, where the rectangle is exact; PDF multiply otherwise.
        if (way == Exact && !p.transformed) {
          pixman_image_set_component_alpha(s.colours, true);
          Composite(PIXMAN_OP_IN_REVERSE, White(), s.colours, dst, p);
          pixman_image_set_component_alpha(s.colours, false);
        } else {
          Composite(PIXMAN_OP_MULTIPLY, prepare(s.image), nullptr, dst, p);
        }
        break;
    }
    if (p.transformed) {
      pixman_image_set_transform(s.image, nullptr);
      pixman_image_set_transform(s.colours, nullptr);
    }
  }
}

// A target in the game's back buffer layout, B, G, R, (A), and pixman's view of it.
struct TCanvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight);
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, pixels.data(), kWidth * 4);
  TBlitTarget Target() { return {pixels.data(), kWidth, kWidth, kHeight}; }
};

// The largest difference in any colour channel between the two canvases.
int MaxDifference(const TCanvas& a, const TCanvas& b) {
  int most = 0;
  for (size_t i = 0; i < a.pixels.size(); i++)
    for (int shift : {0, 8, 16})
      most = std::max(most, std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)));
  return most;
}

// ---- The operations, each a batch as a frame would draw it.

// A ground-like picture for draws to land on.
std::vector<uint32_t> Ground() {
  std::vector<uint32_t> g(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++)
      g[size_t(y) * kWidth + size_t(x)] =
          0xFF000000u | uint32_t(90 + (x * 7 + y * 13) % 40) << 16 | uint32_t(80 + (x ^ y) % 30) << 8 | 60;
  return g;
}

TSource Backdrop(int w, int h) {
  return Painted(w, h, [](int x, int y, uint8_t* p) {
    p[0] = uint8_t(60 + (x * 3 + y) % 120), p[1] = uint8_t(90 + (x ^ y) % 60), p[2] = uint8_t(40 + y % 50), p[3] = 255;
  });
}

// Soft round: alpha falling off from the middle (smoke, glows, rings).
TSource Puff(int w, int h) {
  return Painted(w, h, [w, h](int x, int y, uint8_t* p) {
    const double d = std::hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0));
    p[0] = uint8_t(150 + x % 90), p[1] = uint8_t(200 - y % 60), p[2] = 120, p[3] = uint8_t(d < 1 ? 255 * (1 - d) : 0);
  });
}

// Masked: each pixel clear or opaque (tanks, map cells).
TSource Masked(int w, int h) {
  return Painted(w, h, [w, h](int x, int y, uint8_t* p) {
    const bool body = std::abs(2 * x - w) < w * 2 / 3 && std::abs(2 * y - h) < h * 5 / 6;
    p[0] = uint8_t(70 + x), p[1] = uint8_t(110 + y), p[2] = 40, p[3] = body ? 255 : 0;
  });
}

// A ring, opaque where drawn: the arrival and respawn rings.
TSource Ring(int w, int h) {
  return Painted(w, h, [w, h](int x, int y, uint8_t* p) {
    const double d = std::hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0));
    const double edge = std::max(0.0, 1 - std::fabs(d - 0.8) * 8);
    p[0] = 60, p[1] = 230, p[2] = 80, p[3] = uint8_t(255 * edge);
  });
}

// A full-screen overlay: clear in the middle, darkening to the edges.
TSource Vignette() {
  return Painted(kWidth, kHeight, [](int x, int y, uint8_t* p) {
    const double d = std::hypot((x - kWidth / 2.0) / (kWidth / 2.0), (y - kHeight / 2.0) / (kHeight / 2.0));
    p[0] = 10, p[1] = 0, p[2] = 30, p[3] = uint8_t(std::clamp(d - 0.4, 0.0, 1.0) * 220);
  });
}

// A light for multiply: opaque, bright in the middle.
TSource Light(int w, int h) {
  return Painted(w, h, [w, h](int x, int y, uint8_t* p) {
    const double d = std::min(1.0, std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0));
    p[0] = uint8_t(255 - 120 * d), p[1] = uint8_t(255 - 140 * d), p[2] = uint8_t(230 - 150 * d), p[3] = 255;
  });
}

struct TOperation {
  std::string name;
  TScene scene;
  std::vector<std::pair<std::string, TPixmanWay>> ways = {{"pixman", Exact}};
};

TDraw Rect(int source, int left, int top, int w, int h, TBlitState state) {
  TDraw d;
  d.kind = TDraw::Rect, d.source = source, d.left = left, d.top = top, d.w = w, d.h = h, d.state = state;
  return d;
}

// Drawn at (px, py) about its middle, turned and scaled as the game's display does it.
TDraw Turned(const TSource& s, int source, double px, double py, double degrees, double scale, TBlitState state) {
  TDraw d;
  d.kind = TDraw::Mapped, d.source = source, d.linear = true, d.state = state;
  const double c = std::cos(degrees * M_PI / 180), n = std::sin(degrees * M_PI / 180);
  const double ax = s.w / 2.0, ay = s.h / 2.0;
  d.map = {ax - (px * c + py * n) / scale, ay - (py * c - px * n) / scale, c / scale, n / scale, -n / scale, c / scale};
  return d;
}

constexpr TBlitState kBlend{BlitBlend, 255, 255, 255, 255};

// Places spread over the screen, some hanging over its edges.
int SpreadX(int k) { return k * 97 % (kWidth + 40) - 40; }
int SpreadY(int k) { return k * 61 % (kHeight + 40) - 40; }

std::vector<TOperation> Operations() {
  std::vector<TOperation> ops;
  auto add = [&](std::string name, std::vector<TSource> sources, std::vector<TDraw> draws) -> TOperation& {
    TOperation& op = ops.emplace_back();
    op.name = std::move(name);
    op.scene.sources = std::move(sources);
    // pixman's images point into the sources, so they are made where the sources stay.
    for (TSource& s : op.scene.sources) Convert(s);
    op.scene.draws = std::move(draws);
    op.scene.start = Ground();
    return op;
  };
  add("copy 1024x768 opaque, full screen", {Backdrop(kWidth, kHeight)},
      {Rect(0, 0, 0, kWidth, kHeight, {BlitCopy, 255, 255, 255, 255})});
  {
    std::vector<TDraw> tiles;
    for (int y = 0; y < kHeight; y += 256)
      for (int x = 0; x < kWidth; x += 256) tiles.push_back(Rect(0, x, y, 256, 256, kBlend));
    add("blend opaque backdrop tiles 256x256 x12", {Backdrop(256, 256)}, tiles);
  }
  {
    std::vector<TDraw> cells;
    for (int j = 0; j < 16; j++)
      for (int i = 0; i < 19; i++) cells.push_back(Rect(0, 50 + 48 * i, 48 * j, 48, 48, kBlend));
    add("blend masked cells 48x48 x304", {Masked(48, 48)}, cells);
  }
  {
    std::vector<TDraw> sprites;
    for (int k = 0; k < 200; k++) sprites.push_back(Rect(0, SpreadX(k), SpreadY(k), 64, 64, kBlend));
    add("blend soft sprite 64x64 x200", {Puff(64, 64)}, sprites);
    for (TDraw& d : sprites) d.state.a = uint8_t(60 + d.left % 190);
    add("blend soft sprite 64x64 x200, draw alpha", {Puff(64, 64)}, sprites);
  }
  add("blend overlay 1024x768", {Vignette()}, {Rect(0, 0, 0, kWidth, kHeight, kBlend)});
  for (int scale : {2, 4}) {
    std::vector<TDraw> nearest, linear;
    for (int k = 0; k < 8; k++) {
      const int size = 64 * scale, left = SpreadX(k * 3) - size / 3, top = SpreadY(k * 3) - size / 3;
      nearest.push_back(Rect(0, left, top, size, size, kBlend));
      TDraw d;
      d.kind = TDraw::Mapped, d.linear = true, d.state = kBlend;
      d.map = {-double(left) / scale, -double(top) / scale, 1.0 / scale, 0, 0, 1.0 / scale};
      linear.push_back(d);
    }
    const std::string x = std::to_string(scale) + "x";
    add("blend ring 64x64 at " + x + ", nearest x8", {Ring(64, 64)}, nearest);
    add("blend ring 64x64 at " + x + ", bilinear x8", {Ring(64, 64)}, linear);
  }
  {
    TSource tank = Masked(48, 48);
    std::vector<TDraw> turned;
    for (int k = 0; k < 40; k++)
      turned.push_back(Turned(tank, 0, 40 + k * 23 % 880, 40 + k * 53 % 700, k * 37 % 360, 1, kBlend));
    add("blend turned sprite 48x48, bilinear x40", {tank}, turned);
  }
  {
    std::vector<TDraw> sparks;
    for (int k = 0; k < 750; k++)
      sparks.push_back(Rect(0, SpreadX(k), SpreadY(k), 32, 32, {BlitAdd, 255, 255, 255, uint8_t(50 + k % 7 * 30)}));
    add("add 32x32 x750, draw alpha", {Puff(32, 32)}, sparks);
  }
  {
    std::vector<TDraw> lights;
    for (int k = 0; k < 100; k++)
      lights.push_back(Rect(0, SpreadX(k * 5), SpreadY(k * 5), 64, 64, {BlitModulate, 255, 255, 255, 255}));
    add("multiply 64x64 x100", {Light(64, 64)}, lights).ways = {{"pixman", Exact}, {"pixman MULTIPLY", OnePass}};
  }
  {
    std::vector<TDraw> tinted;
    for (int k = 0; k < 200; k++)
      tinted.push_back(Rect(0, SpreadX(k), SpreadY(k), 64, 64, {BlitBlend, 255, uint8_t(120 + k % 100), 90, 180}));
    add("blend 64x64 x200, colour and alpha", {Puff(64, 64)}, tinted).ways = {
        {"pixman, two passes", Exact}, {"pixman, one CA pass", OnePass}};
  }
  return ops;
}

// ---- One real level frame, recorded from the game.

struct TRecorder {
  bool on = false;
  bool started = false;
  TScene scene;
  std::map<std::pair<const uint8_t*, std::pair<int, int>>, int> seen;

  int Source(const uint8_t* rgba, int w, int h) {
    const size_t bytes = size_t(w) * size_t(h) * 4;
    auto it = seen.find({rgba, {w, h}});
    if (it != seen.end() && std::memcmp(scene.sources[size_t(it->second)].rgba.data(), rgba, bytes) == 0)
      return it->second;
    TSource s;
    s.w = w, s.h = h;
    s.rgba.assign(rgba, rgba + bytes);
    scene.sources.push_back(std::move(s));
    return seen[{rgba, {w, h}}] = int(scene.sources.size() - 1);
  }
  // The target as the frame's first image draw found it; what SDL itself drew (rectangles,
  // lines) between the images is not replayed.
  void Begin(const TBlitTarget& t) {
    if (started) return;
    started = true;
    scene.start.resize(size_t(kWidth) * kHeight);
    for (int y = 0; y < std::min(t.height, kHeight); y++)
      std::memcpy(&scene.start[size_t(y) * kWidth], t.pixels + size_t(y) * size_t(t.pitch),
                  size_t(std::min(t.width, kWidth)) * 4);
  }
};

TRecorder& Recorder() {
  static TRecorder recorder;
  return recorder;
}

}  // namespace

extern "C" {
void __wrap__Z10BlitPixelsRK11TBlitTargetPKhiiiiiibbRK10TBlitState(const TBlitTarget& t, const uint8_t* rgba, int width,
                                                                   int height, int left, int top, int w, int h,
                                                                   bool mirrorX, bool mirrorY, const TBlitState& s) {
  TRecorder& r = Recorder();
  if (r.on) {
    r.Begin(t);
    TDraw d = Rect(r.Source(rgba, width, height), left, top, w, h, s);
    d.mirrorX = mirrorX, d.mirrorY = mirrorY;
    r.scene.draws.push_back(d);
  }
  OurPixels(t, rgba, width, height, left, top, w, h, mirrorX, mirrorY, s);
}

void __wrap__Z10BlitMappedRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState(const TBlitTarget& t, const uint8_t* rgba,
                                                                              int width, int height,
                                                                              const TBlitMapping& m, bool linear,
                                                                              const TBlitState& s) {
  TRecorder& r = Recorder();
  if (r.on) {
    r.Begin(t);
    TDraw d;
    d.kind = TDraw::Mapped, d.source = r.Source(rgba, width, height), d.map = m, d.linear = linear, d.state = s;
    r.scene.draws.push_back(d);
  }
  OurMapped(t, rgba, width, height, m, linear, s);
}

bool __wrap__Z15BlitQuarterTurnRK11TBlitTargetPKhiiRK12TBlitMappingbRK10TBlitState(const TBlitTarget& t,
                                                                                   const uint8_t* rgba, int width,
                                                                                   int height, const TBlitMapping& m,
                                                                                   bool linear, const TBlitState& s) {
  TRecorder& r = Recorder();
  if (r.on) r.Begin(t);
  const bool drawn = OurQuarter(t, rgba, width, height, m, linear, s);
  if (r.on && drawn) {
    TDraw d;
    d.kind = TDraw::Quarter, d.source = r.Source(rgba, width, height), d.map = m, d.linear = linear, d.state = s;
    r.scene.draws.push_back(d);
  }
  return drawn;
}

bool __wrap__Z20BlitUnturnedFilteredRK11TBlitTargetPKhiiRK12TBlitMappingRK10TBlitState(const TBlitTarget& t,
                                                                                         const uint8_t* rgba, int width,
                                                                                         int height,
                                                                                         const TBlitMapping& m,
                                                                                         const TBlitState& s) {
  TRecorder& r = Recorder();
  if (r.on) r.Begin(t);
  const bool drawn = OurUnturned(t, rgba, width, height, m, s);
  if (r.on && drawn) {
    TDraw d;
    d.kind = TDraw::Mapped, d.source = r.Source(rgba, width, height), d.map = m, d.linear = true, d.state = s;
    r.scene.draws.push_back(d);
  }
  return drawn;
}
}

namespace {

// Runs the game headless from a scratch copy of its folder into chapter 1, level 1, and records
// the image draws of one frame a few seconds into play. False when the level was not reached.
bool RecordLevelFrame(TScene& out) {
  namespace fs = std::filesystem;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  TTestHooks::Reset();
  TTestHooks::UseVirtualClock(true);
  TTestHooks::CatchProgramEnd(true);
  StartPlatform();
  const fs::path back = fs::current_path(), game = GM_GAME_DIR;
  std::string pattern = (fs::temp_directory_path() / "gravelmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return false;
  const fs::path scratch = pattern;
  for (const auto& entry : fs::directory_iterator(game)) {
    const std::string name = entry.path().filename().string();
    if (name == "config.cfg" || name == "scores.dat" || name == "save.dat" || name == "Snapshot") continue;
    fs::create_symlink(entry.path(), scratch / name);
  }
  fs::current_path(scratch);
  // Splash screens skipped, Play, Start, the controls hint closed, then some play.
  int sinceMenu = -1;
  auto click = [](const std::shared_ptr<TButton>& b) {
    TTestHooks::Click(1, b->x + PanelShift(b->panelRelative) + b->w / 2, b->y + b->h / 2);
  };
  TTestHooks::OnFrame([&](int) {
    TRecorder& r = Recorder();
    if (r.on) {
      r.on = false;
      EndProgram(0);
    }
    if (!gMainMenu || !gMainMenu->menuBackImage) {
      if (sinceMenu < 0) TTestHooks::PressKey(KeySpace);
      return;
    }
    ++sinceMenu;
    if (sinceMenu == 30) click(gMainMenu->playButton);
    if (sinceMenu == 90) click(gMainMenu->startButton);
    if (sinceMenu == 290) TTestHooks::PressKey(KeySpace);
    if (sinceMenu == 300) TTestHooks::HoldKey(KeyUp, true);
    if (sinceMenu == 400) r.on = true;
    if (sinceMenu > 2000) EndProgram(1);
  });
  // Screens that wait for a key without flipping (story pages) get Space now and then; a run
  // that stops flipping for good ends.
  int lastFlips = -1, unflipped = 0;
  TTestHooks::OnSleep([&](uint32_t) {
    const int flips = TTestHooks::FrameCount();
    unflipped = flips == lastFlips ? unflipped + 1 : 0;
    lastFlips = flips;
    if (unflipped % 20 == 19) TTestHooks::PressKey(KeySpace);
    if (unflipped > 100000) EndProgram(1);
  });
  int code = 1;
  try {
    GameMain();
  } catch (const TProgramEnd& end) {
    code = end.code;
  }
  TTestHooks::Reset();
  fs::current_path(back);
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  TRecorder& r = Recorder();
  if (code != 0 || r.scene.draws.empty()) return false;
  for (TSource& s : r.scene.sources) Convert(s);
  out = std::move(r.scene);
  return true;
}

const char* const kFrame = "level frame (chapter 1 level 1, image draws)";

// The frame's draws by kind, each kind drawn alone from the frame's start, to see where the
// time goes.
std::vector<TOperation> FrameParts(const TOperation& frame) {
  std::map<std::string, TOperation> parts;
  static const char* const kModes[] = {"copy", "blend", "add", "multiply"};
  for (const TDraw& d : frame.scene.draws) {
    const TSource& s = frame.scene.sources[size_t(d.source)];
    std::string kind = d.kind == TDraw::Rect ? (d.w == s.w && d.h == s.h ? "rect" : "scaled rect")
                       : d.kind == TDraw::Quarter ? "quarter turn"
                                                  : (d.linear ? "mapped bilinear" : "mapped nearest");
    if (d.mirrorX || d.mirrorY) kind += " mirrored";
    std::string name = "  frame part: " + kind + " " + kModes[d.state.mode];
    if ((d.state.r & d.state.g & d.state.b) != 255) name += " tinted";
    if (d.state.a != 255) name += " alpha";
    TOperation& part = parts[name];
    if (part.name.empty()) {
      part.name = name;
      // The second way differs only for tinted blends and multiplies.
      const bool twoWays = d.state.mode == BlitModulate || (d.state.r & d.state.g & d.state.b) != 255;
      part.ways = twoWays ? frame.ways : std::vector<std::pair<std::string, TPixmanWay>>{frame.ways.front()};
      part.scene.start = frame.scene.start;
      part.scene.sources = frame.scene.sources;
    }
    part.scene.draws.push_back(d);
  }
  std::vector<TOperation> out;
  for (auto& [name, part] : parts) {
    for (TSource& s : part.scene.sources) s.image = s.colours = nullptr, Convert(s);
    out.push_back(std::move(part));
  }
  return out;
}

// ---- Timing and the table.

struct TRow {
  std::string op, way;
  double ours = 0, theirs = 0;
  int difference = 0;
};
std::vector<TRow> gRows;
std::map<std::string, double> gTimes;  // benchmark name -> ms per iteration

void RegisterOperation(TOperation& op) {
  // Both pictures from the same start; the difference goes to the table.
  TCanvas ours, theirs;
  for (auto& [way, how] : op.ways) {
    ours.pixels = op.scene.start;
    theirs.pixels = op.scene.start;
    DrawOurs(op.scene, ours.Target());
    DrawPixman(op.scene, theirs.image, how);
    gRows.push_back({op.name, way, 0, 0, MaxDifference(ours, theirs)});
  }
  TOperation* o = &op;
  benchmark::RegisterBenchmark(("ours/" + op.name).c_str(), [o](benchmark::State& state) {
    TCanvas c;
    c.pixels = o->scene.start;
    for (auto _ : state) {
      DrawOurs(o->scene, c.Target());
      benchmark::DoNotOptimize(c.pixels.data());
    }
  })->Unit(benchmark::kMillisecond);
  for (auto& [way, how] : op.ways) {
    const TPixmanWay w = how;
    benchmark::RegisterBenchmark((way + "/" + op.name).c_str(), [o, w](benchmark::State& state) {
      TCanvas c;
      c.pixels = o->scene.start;
      for (auto _ : state) {
        DrawPixman(o->scene, c.image, w);
        benchmark::DoNotOptimize(c.pixels.data());
      }
    })->Unit(benchmark::kMillisecond);
  }
}

// The conversion to pixman's forms of every image of a scene, as a load would do it.
void RegisterConversion(TOperation& op) {
  TOperation* o = &op;
  benchmark::RegisterBenchmark(("convert/" + op.name).c_str(), [o](benchmark::State& state) {
    for (auto _ : state)
      for (TSource& s : o->scene.sources) Convert(s);
  })->Unit(benchmark::kMillisecond);
}

class TTableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The quickest repetition, on processor time: the machine may be busy with other work.
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const double ms = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000;
      const std::string name = run.run_name.str();
      auto [it, fresh] = gTimes.emplace(name, ms);
      if (!fresh) it->second = std::min(it->second, ms);
    }
  }
};

void PrintTable() {
  std::printf("\n| operation | pixman way | ours ms | pixman ms | pixman/ours | max channel diff | pixman within 10%% |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (TRow& row : gRows) {
    const auto ours = gTimes.find("ours/" + row.op), theirs = gTimes.find(row.way + "/" + row.op);
    if (ours == gTimes.end() || theirs == gTimes.end()) continue;
    const double ratio = theirs->second / ours->second;
    std::printf("| %s | %s | %.4f | %.4f | %.2f | %d | %s |\n", row.op.c_str(), row.way.c_str(), ours->second,
                theirs->second, ratio, row.difference, ratio <= 1.1 ? "yes" : "no");
  }
  for (const auto& [name, ms] : gTimes)
    if (name.rfind("convert/", 0) == 0) std::printf("conversion for pixman, images of %s: %.4f ms\n", name.c_str() + 8, ms);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  static std::vector<TOperation> ops = Operations();
  static TOperation frame;
  frame.name = kFrame;
  frame.ways = {{"pixman", Exact}, {"pixman, one CA pass", OnePass}};
  if (RecordLevelFrame(frame.scene)) {
    std::printf("Recorded a level frame: %zu image draws from %zu images.\n", frame.scene.draws.size(),
                frame.scene.sources.size());
    ops.push_back(std::move(frame));
    for (TOperation& part : FrameParts(ops.back())) ops.push_back(std::move(part));
  } else {
    std::printf("No level frame recorded (is the game folder %s built?); operations only.\n", GM_GAME_DIR);
  }
  for (TOperation& op : ops) RegisterOperation(op);
  const auto recorded = std::find_if(ops.begin(), ops.end(), [](const TOperation& op) { return op.name == kFrame; });
  RegisterConversion(recorded != ops.end() ? *recorded : ops.back());
  TTableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable();
  benchmark::Shutdown();
  return 0;
}
