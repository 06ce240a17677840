#include "platform/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display_internal.h"
#include "platform/draw_list.h"
#include "platform/hooks_internal.h"
#include "platform/image_internal.h"
#include "platform/input_internal.h"
#include "platform/mathdeg.h"
#include "platform/present_scale.h"
#include "platform/renderer_probe.h"
#include "platform/software_blit.h"
#include "platform/system.h"
#include "platform/system_internal.h"

struct TRenderDriver {
  std::string name;
};

namespace {

// Lives for the whole process and is never destroyed, so images and fonts released during
// static destruction still find the renderer. The program's end closes it through SDL_Quit.
// Two ways to draw: with a GPU renderer into a target texture, or, when only software
// rendering is to be had, into a surface of our own, with our blitter for images (turned or not)
// and SDL's software renderer over the same surface for rectangles and lines, shown through the
// window surface.
struct TDisplay {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // draws into the back buffer, texture or surface
  SDL_Texture* back = nullptr;       // GPU: the back buffer
  SDL_Surface* surface = nullptr;    // software: the back buffer
  TDrawList drawList;                // software: the frame's draws, carried out at the flip
  int width = 0;
  int height = 0;
  bool open = false;
  bool vsync = false;
  bool videoTried = false;
  bool videoReady = false;
  uint64_t nextFlip = 0;
  std::vector<uint8_t> uploadScratch;
  // Software present: the window surface whose letterbox bars are already black.
  const SDL_Surface* framed = nullptr;
  const void* framedPixels = nullptr;
  int framedWidth = 0, framedHeight = 0;
  // The window may show something other than the last frame presented (it was uncovered, got a
  // new surface, or a present did not reach it): the next present sends the whole picture.
  bool sendWhole = true;
  bool uncovered = false;  // since the last present: a waiting screen repaints the window
  std::vector<SDL_Rect> presentRects;
};

struct TDrawState {
  uint8_t r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = BlendMask;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  int originX = 0, originY = 0;
  uint8_t clearR = 0, clearG = 0, clearB = 0;
};

TDisplay& D() {
  static TDisplay* display = new TDisplay;
  return *display;
}
TDrawState& S() {
  static TDrawState* state = new TDrawState;
  return *state;
}

bool VideoReady() {
  TDisplay& d = D();
  if (!d.videoTried) {
    d.videoTried = true;
    d.videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
  }
  return d.videoReady;
}

bool IsSoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
}

bool Software() { return D().surface != nullptr; }

// Window events after which the window may no longer show the picture: uncovered, shown again,
// or resized (which gives it a new surface). Watched as SDL queues them, wherever it pumps.
int WatchWindow(void*, SDL_Event* e) {
  TDisplay& d = D();
  if (e->type != SDL_WINDOWEVENT || !d.window || e->window.windowID != SDL_GetWindowID(d.window)) return 0;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      d.sendWhole = d.uncovered = true;
      break;
    default:
      break;
  }
  return 0;
}

bool CreateWindow(int width, int height) {
  TDisplay& d = D();
  // A software OpenGL costs far more than our own blitter, and its library and rasteriser threads
  // would stay loaded, so only a real GPU draws; the probe asked it in a child process.
  const bool forced = HooksForceAccelerated();
  const TRendererProbe& probe = RendererProbeAnswer();
  // Our surface is shown through the window's own, never through a texture of a GL renderer.
  if (!forced && !probe.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  d.window = SDL_CreateWindow(WindowCaptionUtf8().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!d.window) return false;
  SDL_AddEventWatch(WatchWindow, nullptr);
  if (forced || probe.gpu) {
    d.renderer = SDL_CreateRenderer(
        d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (d.renderer && IsSoftwareRenderer(d.renderer)) {
      SDL_DestroyRenderer(d.renderer);
      d.renderer = nullptr;
    }
  }
  // Without a GPU the window shows our surface and our own cadence paces the flips.
  d.vsync = d.renderer != nullptr;
  const std::string why = forced ? "the accelerated renderer was asked for" : probe.description;
  PrintLine(((d.vsync ? "Drawing on the GPU (" : "Drawing in software (") + why + ").").c_str());
  return true;
}

bool MakeBackBuffer(int width, int height) {
  TDisplay& d = D();
  if ((d.back || d.surface) && d.width == width && d.height == height) return true;
  if (d.vsync) {
    if (d.back) SDL_DestroyTexture(d.back);
    d.back = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!d.back) return false;
    SDL_SetTextureBlendMode(d.back, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(d.back, SDL_ScaleModeLinear);
    SDL_RenderSetLogicalSize(d.renderer, width, height);
  } else {
    // Images keep their textures only within one renderer, so the size is fixed from the start.
    if (d.surface) return false;
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d.surface) return false;
    d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.renderer) {
      SDL_FreeSurface(d.surface);
      d.surface = nullptr;
      return false;
    }
    d.drawList.Attach(d.surface, d.renderer);
  }
  d.width = width;
  d.height = height;
  return true;
}

// Whether the window surface holds pixels laid out as ours (8 bits a channel, blue lowest), so
// the present may copy them without conversion.
bool SameLayout(const SDL_Surface* screen) {
  const SDL_PixelFormat* f = screen->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// Copies the part of the picture shown at `part` (in shown pixels, relative to `shown`) onto
// the window surface, scaled to the nearest pixel.
void PresentScaled(SDL_Surface* screen, const SDL_Rect& shown, const TBox& part) {
  TDisplay& d = D();
  const int pitch = screen->pitch / 4;
  uint32_t* to = static_cast<uint32_t*>(screen->pixels) + ptrdiff_t(shown.y) * pitch + shown.x;
  ScaleNearest(static_cast<const uint32_t*>(d.surface->pixels), d.surface->pitch / 4, d.width, d.height, to, pitch,
               shown.w, shown.h, part.left, part.top, part.right, part.bottom);
}

// Where a part of the back buffer shows, in shown pixels: the shown pixels whose source pixel
// lies inside it.
TBox ShownPart(const TBox& box, const SDL_Rect& shown) {
  const TDisplay& d = D();
  auto first = [](int at, int size, int source) { return int((int64_t(at) * size + source - 1) / source); };
  return {first(box.left, shown.w, d.width), first(box.top, shown.h, d.height), first(box.right, shown.w, d.width),
          first(box.bottom, shown.h, d.height)};
}

// Shows the parts of the back buffer that changed since the last flip, or all of it where the
// window may show anything else (see sendWhole). Only a present that reached the window counts.
void PresentSoftware(const std::vector<TBox>& changed) {
  TDisplay& d = D();
  d.uncovered = false;
  SDL_Surface* screen = SDL_GetWindowSurface(d.window);
  if (!screen || screen->w <= 0 || screen->h <= 0) {
    d.sendWhole = true;
    return;
  }
  // Letterboxed: the largest whole picture that fits, centred, black around it.
  const double scale = std::min(double(screen->w) / d.width, double(screen->h) / d.height);
  SDL_Rect shown{0, 0, std::max(1, int(d.width * scale)), std::max(1, int(d.height * scale))};
  shown.x = (screen->w - shown.w) / 2;
  shown.y = (screen->h - shown.h) / 2;
  const bool whole = shown.w == screen->w && shown.h == screen->h;
  // The bars are painted black with each whole picture, and keep it.
  const bool fresh = d.sendWhole || screen != d.framed || screen->pixels != d.framedPixels ||
                     screen->w != d.framedWidth || screen->h != d.framedHeight;
  if (fresh && !whole) SDL_FillRect(screen, nullptr, 0);
  d.framed = screen;
  d.framedPixels = screen->pixels;
  d.framedWidth = screen->w;
  d.framedHeight = screen->h;
  std::vector<SDL_Rect>& rects = d.presentRects;
  rects.clear();
  if (SameLayout(screen) && !SDL_MUSTLOCK(screen)) {
    const TBox all{0, 0, d.width, d.height};
    const std::vector<TBox> everything{all};
    for (const TBox& box : fresh ? everything : changed) {
      const TBox part = ShownPart(box, shown);
      if (part.Empty()) continue;
      PresentScaled(screen, shown, part);
      rects.push_back({shown.x + part.left, shown.y + part.top, part.right - part.left, part.bottom - part.top});
    }
  } else {
    SDL_SetSurfaceBlendMode(d.surface, SDL_BLENDMODE_NONE);
    if (shown.w == d.width && shown.h == d.height) SDL_BlitSurface(d.surface, nullptr, screen, &shown);
    else SDL_BlitScaled(d.surface, nullptr, screen, &shown);
    rects.push_back(shown);
  }
  // A frame that changed nothing is shown by sending nothing.
  const int failed = fresh ? SDL_UpdateWindowSurface(d.window)
                            : SDL_UpdateWindowSurfaceRects(d.window, rects.data(), int(rects.size()));
  d.sendWhole = failed != 0;
}

uint8_t AlphaByte(float alpha) { return uint8_t(std::lround(alpha * 255.0f)); }

// The SDL blend mode and alpha of the current state; false when a draw would show nothing.
bool EffectiveBlend(SDL_BlendMode& mode, uint8_t& alpha) {
  const TDrawState& s = S();
  alpha = AlphaByte(s.alpha);
  mode = SDL_BLENDMODE_BLEND;
  switch (s.blend) {
    case BlendMask:
      // Alpha-tested: masked images hold only alpha 0 or 255, the draw alpha is the test.
      if (s.alpha < 0.5f) return false;
      alpha = 255;
      return true;
    case BlendSolid:
      mode = SDL_BLENDMODE_NONE;
      alpha = 255;
      return true;
    case BlendAdditive:
      mode = SDL_BLENDMODE_ADD;
      return alpha != 0;
    case BlendMultiply:
      mode = SDL_BLENDMODE_MOD;
      return true;
    default:
      return alpha != 0;
  }
}

SDL_Texture* SlotTexture(const TPixelSource& src) {
  TDisplay& d = D();
  TTextureSlot& slot = *src.slot;
  if (!slot.texture) {
    slot.texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, src.width, src.height);
    if (!slot.texture) return nullptr;
    SDL_SetTextureScaleMode(slot.texture, src.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    slot.stale = true;
  }
  if (slot.stale) {
    d.uploadScratch.resize(size_t(src.width) * src.height * 4);
    SDL_ConvertPixels(src.width, src.height, SDL_PIXELFORMAT_RGBA32, src.rgba, src.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, d.uploadScratch.data(), src.width * 4);
    SDL_UpdateTexture(slot.texture, nullptr, d.uploadScratch.data(), src.width * 4);
    slot.stale = false;
  }
  return slot.texture;
}

// The texture with the current blend mode and modulation; null when nothing would show.
SDL_Texture* PreparedTexture(const TPixelSource& src) {
  SDL_BlendMode mode;
  uint8_t alpha;
  if (!EffectiveBlend(mode, alpha)) return nullptr;
  SDL_Texture* texture = SlotTexture(src);
  if (!texture) return nullptr;
  const TDrawState& s = S();
  SDL_SetTextureBlendMode(texture, mode);
  SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(texture, alpha);
  return texture;
}

// Whether every pixel of the source is opaque; looked at once after each change.
bool Opaque(const TPixelSource& src) {
  TTextureSlot& slot = *src.slot;
  if (slot.cover == TTextureSlot::CoverUnknown) {
    const size_t count = size_t(src.width) * size_t(src.height);
    bool opaque = true;
    for (size_t i = 0; i < count && opaque; i++) opaque = src.rgba[i * 4 + 3] == 255;
    slot.cover = opaque ? TTextureSlot::CoverOpaque : TTextureSlot::CoverPartly;
  }
  return slot.cover == TTextureSlot::CoverOpaque;
}

TBlitMode BlitModeOf(SDL_BlendMode mode) {
  return mode == SDL_BLENDMODE_NONE  ? BlitCopy
         : mode == SDL_BLENDMODE_ADD ? BlitAdd
         : mode == SDL_BLENDMODE_MOD ? BlitModulate
                                     : BlitBlend;
}

// How our blitter draws the source into the software back buffer; false when a draw would show
// nothing.
bool SoftwareState(const TPixelSource& src, TBlitState& state) {
  SDL_BlendMode mode;
  uint8_t alpha;
  if (!EffectiveBlend(mode, alpha)) return false;
  const TDrawState& s = S();
  // Opaque pixels blended at full alpha replace the target: copied, without testing each alpha.
  const bool copy = mode == SDL_BLENDMODE_BLEND && alpha == 255 && Opaque(src);
  state = {copy ? BlitCopy : BlitModeOf(mode), s.r, s.g, s.b, alpha};
  return true;
}

// A software draw of the source, to be completed by the caller.
bool ImageCommand(const TPixelSource& src, TDrawCommand::TKind kind, TDrawCommand& c) {
  if (!SoftwareState(src, c.state)) return false;
  c.kind = kind;
  c.rgba = src.rgba;
  c.width = src.width;
  c.height = src.height;
  c.version = src.slot->version;
  return true;
}

// Draws the pixels over a whole-pixel rectangle, mirrored as asked.
void DrawRect(const TPixelSource& src, const SDL_Rect& dst, int flip) {
  TDisplay& d = D();
  if (Software()) {
    TDrawCommand c;
    if (!ImageCommand(src, TDrawCommand::Pixels, c)) return;
    c.left = dst.x, c.top = dst.y, c.w = dst.w, c.h = dst.h;
    c.mirrorX = flip & SDL_FLIP_HORIZONTAL;
    c.mirrorY = flip & SDL_FLIP_VERTICAL;
    d.drawList.Add(c);
    return;
  }
  SDL_Texture* texture = PreparedTexture(src);
  if (!texture) return;
  if (flip) SDL_RenderCopyEx(d.renderer, texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
  else SDL_RenderCopy(d.renderer, texture, nullptr, &dst);
}

// Blend mode and colour for rectangles and lines; false when it would show nothing.
bool PrepareShape() {
  const TDrawState& s = S();
  SDL_Renderer* r = D().renderer;
  SDL_BlendMode mode;
  uint8_t alpha;
  if (!EffectiveBlend(mode, alpha)) return false;
  SDL_SetRenderDrawBlendMode(r, mode);
  SDL_SetRenderDrawColor(r, s.r, s.g, s.b, alpha);
  return true;
}

bool Drawable() { return D().open && D().renderer && (D().back || D().surface); }

// Positions further out than this are off screen whatever the scale; keeps float-to-int in range.
constexpr float kFarAway = 1.0e6f;

bool Finite(float a, float b) {
  return std::isfinite(a) && std::isfinite(b) && std::fabs(a) < kFarAway && std::fabs(b) < kFarAway;
}

}  // namespace

bool DisplaySize(int& width, int& height) {
  if (!Drawable()) return false;
  width = D().width;
  height = D().height;
  return true;
}

bool DisplayReadPixels(int x, int y, int width, int height, uint8_t* rgba, int pitch) {
  TDisplay& d = D();
  if (!Drawable() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > d.width || y + height > d.height)
    return false;
  if (Software()) d.drawList.Flush();
  SDL_Rect rect{x, y, width, height};
  return SDL_RenderReadPixels(d.renderer, &rect, SDL_PIXELFORMAT_RGBA32, rgba, pitch) == 0;
}

uint64_t NewPixelsVersion() {
  static uint64_t last = 0;
  return ++last;
}

void SettlePendingDraws(const TTextureSlot& slot) {
  if (Software()) D().drawList.SettleDrawsOf(slot.version);
}

void ReleaseSlot(TTextureSlot& slot) {
  SettlePendingDraws(slot);
  if (slot.texture && D().renderer) SDL_DestroyTexture(slot.texture);
  slot.texture = nullptr;
  slot.PixelsChanged();
}

void UseRedrawOfChanges(bool on) { D().drawList.UseRedrawOfChanges(on); }

void RepaintUncoveredWindow() {
  TDisplay& d = D();
  if (!d.uncovered) return;
  d.uncovered = false;
  // Part way through drawing the next frame the back buffer is no picture to show: the next
  // flip sends the whole of that frame instead.
  if (Drawable() && Software() && d.drawList.HoldsLastFrame()) PresentSoftware({});
}

void DrawPixelsWithState(const TPixelSource& src, float x, float y, float anchorX, float anchorY) {
  TDisplay& d = D();
  const TDrawState& s = S();
  if (!Drawable() || src.width <= 0 || src.height <= 0) return;
  float px = x + float(s.originX), py = y + float(s.originY);
  float sx = s.scaleX, sy = s.scaleY;
  if (!Finite(px, py) || !Finite(sx, sy) || sx == 0 || sy == 0 || !Finite(anchorX, anchorY)) return;
  float ax = std::fabs(sx), ay = std::fabs(sy);
  float dw = float(src.width) * ax, dh = float(src.height) * ay;
  if (dw >= kFarAway || dh >= kFarAway) return;
  // Image point p lands at p' = pos + (p - anchor) * scale; a negative scale mirrors.
  float left = sx > 0 ? px - anchorX * ax : px - (float(src.width) - anchorX) * ax;
  float top = sy > 0 ? py - anchorY * ay : py - (float(src.height) - anchorY) * ay;
  int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
  float angle = std::fmod(s.rotation, 360.0f);
  // Filtered images blown up more than twice would show each source pixel as a block if drawn to
  // the nearest pixel: on the software path they sample between pixels, as turned images do.
  const bool smooth = Software() && src.linear && (ax > 2 || ay > 2);
  if (angle == 0 && !smooth) {
    if (left >= float(d.width) || top >= float(d.height) || left + dw <= 0 || top + dh <= 0) return;
    int l = int(std::floor(left)), t = int(std::floor(top));
    SDL_Rect dst{l, t, int(std::floor(left + dw)) - l, int(std::floor(top + dh)) - t};
    if (dst.w > 0 && dst.h > 0) DrawRect(src, dst, flip);
    return;
  }
  // Turned (or smoothed): cull by the farthest corner's distance from the anchor, then draw it
  // inverse mapped.
  float reach = std::hypot(std::max(px - left, left + dw - px), std::max(py - top, top + dh - py));
  if (px - reach >= float(d.width) || py - reach >= float(d.height) || px + reach <= 0 || py + reach <= 0) return;
  if (Software()) {
    TDrawCommand command;
    if (!ImageCommand(src, TDrawCommand::Mapped, command)) return;
    // Inverse mapped: image point = anchor + unturned(target point - position) / scale, the
    // scale's sign mirroring about the anchor.
    double c = CosDeg(angle), n = SinDeg(angle);
    // Quarter turns (and turns a hair off them) exactly, so their pixels land where an unturned
    // draw's would, and at scale 1 they take the quicker walk through the source.
    if (std::fabs(std::remainder(double(angle), 90.0)) < 1e-4) c = std::round(c), n = std::round(n);
    command.map = {anchorX - (px * c + py * n) / sx, anchorY - (py * c - px * n) / sy, c / sx, n / sx,
                   -n / sy, c / sy};
    command.linear = src.linear;
    d.drawList.Add(command);
    return;
  }
  SDL_Texture* texture = PreparedTexture(src);
  if (!texture) return;
  SDL_FRect dst{left, top, dw, dh};
  SDL_FPoint centre{px - left, py - top};
  SDL_RenderCopyExF(d.renderer, texture, nullptr, &dst, angle, &centre, SDL_RendererFlip(flip));
}

TRenderDriverPtr GetRenderDriver2D() {
  static TRenderDriverPtr driver;
  if (!driver && VideoReady()) driver = std::make_shared<TRenderDriver>(TRenderDriver{SDL_GetCurrentVideoDriver()});
  return driver;
}

void SelectRenderDriver(const TRenderDriverPtr&, int) {}

bool OpenGraphics(int width, int height, int depth, int, int) {
  TDisplay& d = D();
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  if (!VideoReady()) {
    PrintLine("No display can be opened: no video device is available.");
    return false;
  }
  bool fresh = !d.window;
  if ((fresh && !CreateWindow(width, height)) || !MakeBackBuffer(width, height)) {
    PrintLine(("No display can be opened: " + std::string(SDL_GetError())).c_str());
    return false;
  }
  // Desktop full screen on the same window: the renderer and every texture stay alive.
  bool full = depth != 0;
  bool wasFull = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full != wasFull) SDL_SetWindowFullscreen(d.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!full && (fresh || wasFull)) {
    SDL_SetWindowSize(d.window, width, height);
    SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(d.window);
  SDL_RaiseWindow(d.window);
  SDL_SetWindowInputFocus(d.window);
  if (d.back) SDL_SetRenderTarget(d.renderer, d.back);
  d.open = true;
  d.nextFlip = 0;
  ClearScreen();
  return true;
}

void CloseGraphicsMode() { D().open = false; }
bool GraphicsOpen() { return D().open; }
int ScreenWidth() { return D().width; }
int ScreenHeight() { return D().height; }

void FlipBuffers() {
  TDisplay& d = D();
  if (Drawable()) {
    if (Software()) {
      PresentSoftware(d.drawList.Finish(HooksCheckRedraws()));
      if (d.drawList.CheckFailed()) HooksRedrawApart();
    } else {
      SDL_SetRenderTarget(d.renderer, nullptr);
      SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
      SDL_RenderClear(d.renderer);
      SDL_RenderCopy(d.renderer, d.back, nullptr, nullptr);
      SDL_RenderPresent(d.renderer);
      SDL_SetRenderTarget(d.renderer, d.back);
    }
    if (!d.vsync && !HooksVirtualClock()) {
      const uint64_t freq = SDL_GetPerformanceFrequency();
      const uint64_t period = freq / 75;
      uint64_t now = SDL_GetPerformanceCounter();
      if (d.nextFlip > now && d.nextFlip - now <= period) {
        SDL_Delay(uint32_t((d.nextFlip - now) * 1000 / freq));
        while (SDL_GetPerformanceCounter() < d.nextFlip) {
        }
        now = d.nextFlip;
      }
      d.nextFlip = (d.nextFlip + period > now) ? d.nextFlip + period : now + period;
    }
  }
  InputFrameEnded();
  HooksFrameFlipped();
}
bool GetFocus() {
  bool focused;
  if (HooksFocusOverride(focused)) return focused;
  TDisplay& d = D();
  if (!d.window) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen")) return true;
  return (SDL_GetWindowFlags(d.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void ClearScreen() {
  TDisplay& d = D();
  const TDrawState& s = S();
  if (!Drawable()) return;
  if (Software()) {
    TDrawCommand c;
    c.kind = TDrawCommand::Clear;
    c.state = {BlitCopy, s.clearR, s.clearG, s.clearB, 255};
    d.drawList.Add(c);
    return;
  }
  SDL_SetRenderDrawColor(d.renderer, s.clearR, s.clearG, s.clearB, 255);
  SDL_RenderClear(d.renderer);
}

static uint8_t ColourByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

void SetClearColor(int r, int g, int b) {
  TDrawState& s = S();
  s.clearR = ColourByte(r);
  s.clearG = ColourByte(g);
  s.clearB = ColourByte(b);
}

void SetDrawColor(int r, int g, int b) {
  TDrawState& s = S();
  s.r = ColourByte(r);
  s.g = ColourByte(g);
  s.b = ColourByte(b);
}

void GetDrawColor(int& r, int& g, int& b) {
  const TDrawState& s = S();
  r = s.r;
  g = s.g;
  b = s.b;
}

void SetDrawAlpha(float alpha) { S().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }
float GetDrawAlpha() { return S().alpha; }

void SetBlendMode(int mode) {
  if (mode >= BlendMask && mode <= BlendMultiply) S().blend = mode;
}
int GetBlendMode() { return S().blend; }

void SetDrawRotation(float degrees) { S().rotation = std::isfinite(degrees) ? degrees : 0.0f; }
float GetDrawRotation() { return S().rotation; }

void SetDrawScale(float sx, float sy) {
  S().scaleX = sx;
  S().scaleY = sy;
}
void GetDrawScale(float& sx, float& sy) {
  sx = S().scaleX;
  sy = S().scaleY;
}

void SetDrawOrigin(int x, int y) {
  S().originX = x;
  S().originY = y;
}

void DrawImageFrame(const TImagePtr& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= int(image->frames.size()) || !Drawable()) return;
  DrawPixelsWithState(image->FrameSource(frame), x, y, image->anchorX, image->anchorY);
}

void TileImageOverViewport(const TImagePtr& image, float x, float y, int frame) {
  TDisplay& d = D();
  const TDrawState& s = S();
  if (!image || frame < 0 || frame >= int(image->frames.size()) || !Drawable()) return;
  float sx = std::fabs(s.scaleX), sy = std::fabs(s.scaleY);
  float px = x + float(s.originX), py = y + float(s.originY);
  if (!Finite(px, py) || !Finite(sx, sy)) return;
  // Tiles smaller than a pixel would never finish covering the screen.
  float tw = float(image->width) * sx, th = float(image->height) * sy;
  if (tw < 1 || th < 1) return;
  const TPixelSource src = image->FrameSource(frame);
  // The phase: one tile's top-left corner sits at the position less the anchor.
  float startX = px - image->anchorX * sx, startY = py - image->anchorY * sy;
  startX -= std::ceil(startX / tw) * tw;
  startY -= std::ceil(startY / th) * th;
  for (float ty = startY; ty < float(d.height); ty += th) {
    int t = int(std::floor(ty)), h = int(std::floor(ty + th)) - t;
    for (float tx = startX; tx < float(d.width); tx += tw) {
      int l = int(std::floor(tx));
      DrawRect(src, SDL_Rect{l, t, int(std::floor(tx + tw)) - l, h}, 0);
    }
  }
}

void FillRect(float x, float y, float width, float height) {
  TDisplay& d = D();
  const TDrawState& s = S();
  if (!Drawable()) return;
  float x1 = x + float(s.originX), y1 = y + float(s.originY);
  float x2 = x1 + width, y2 = y1 + height;
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Clip to the back buffer first so the corners stay in int range.
  x1 = std::max(x1, 0.0f);
  y1 = std::max(y1, 0.0f);
  x2 = std::min(x2, float(d.width));
  y2 = std::min(y2, float(d.height));
  int l = int(std::floor(x1)), t = int(std::floor(y1));
  SDL_Rect rect{l, t, int(std::floor(x2)) - l, int(std::floor(y2)) - t};
  if (rect.w <= 0 || rect.h <= 0) return;
  if (Software()) {
    SDL_BlendMode mode;
    uint8_t alpha;
    if (!EffectiveBlend(mode, alpha)) return;
    TDrawCommand c;
    c.kind = TDrawCommand::Fill;
    c.state = {BlitModeOf(mode), s.r, s.g, s.b, alpha};
    c.left = rect.x, c.top = rect.y, c.w = rect.w, c.h = rect.h;
    d.drawList.Add(c);
    return;
  }
  if (!PrepareShape()) return;
  SDL_RenderFillRect(d.renderer, &rect);
}

void DrawLineSegment(float x1, float y1, float x2, float y2) {
  TDisplay& d = D();
  const TDrawState& s = S();
  if (!Drawable()) return;
  float ox = float(s.originX), oy = float(s.originY);
  if (!Finite(x1 + ox, y1 + oy) || !Finite(x2 + ox, y2 + oy)) return;
  if (Software()) {
    SDL_BlendMode mode;
    uint8_t alpha;
    if (!EffectiveBlend(mode, alpha)) return;
    TDrawCommand c;
    c.kind = TDrawCommand::Line;
    c.blendMode = mode;
    c.r = s.r, c.g = s.g, c.b = s.b, c.a = alpha;
    c.x1 = x1 + ox, c.y1 = y1 + oy, c.x2 = x2 + ox, c.y2 = y2 + oy;
    d.drawList.Add(c);
    return;
  }
  if (!PrepareShape()) return;
  SDL_RenderDrawLineF(d.renderer, x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}
