#pragma once
// Between the display and the parts that draw through it (images, fonts, test hooks);
// not for game code.
#include <cstdint>

struct SDL_Texture;

// A number no pixels had before: a draw recorded with it is known to show these pixels.
uint64_t NewPixelsVersion();

// A texture made from pixels kept on the CPU side, uploaded again when they change.
struct TTextureSlot {
  SDL_Texture* texture = nullptr;
  bool stale = true;  // pixels changed since the upload
  // Whether every pixel is opaque, looked at once after each change: blending such pixels at
  // full alpha is a plain copy.
  enum TCover : uint8_t { CoverUnknown, CoverOpaque, CoverPartly } cover = CoverUnknown;
  uint64_t version = NewPixelsVersion();
  void PixelsChanged() {
    stale = true;
    cover = CoverUnknown;
    version = NewPixelsVersion();
  }
};
// Before the pixels go: drops the texture and carries out the draws still waiting to read them.
void ReleaseSlot(TTextureSlot& slot);
// Before the pixels change in place: carries out the draws still waiting to read them.
void SettlePendingDraws(const TTextureSlot& slot);

// The software path draws and shows each frame only where it differs from the last one (on
// from the start). Off: every frame whole, so benchmarks can weigh the two.
void UseRedrawOfChanges(bool on);

// Shows the last frame again where the window was uncovered (or shown again, or resized) since it
// was presented: for screens that wait without flipping. PollEvents calls it.
void RepaintUncoveredWindow();

// Pixels of an image frame or a line of text.
struct TPixelSource {
  const uint8_t* rgba;  // R, G, B, A per pixel
  int width;
  int height;
  bool linear;  // linear scaling where the renderer offers it
  TTextureSlot* slot;
};

// Draws with the current drawing state, the anchor placed at (x, y).
void DrawPixelsWithState(const TPixelSource& source, float x, float y, float anchorX, float anchorY);

// The back buffer's size; false while no display is open.
bool DisplaySize(int& width, int& height);
// Copies a rectangle lying wholly on the back buffer as RGBA; false otherwise.
bool DisplayReadPixels(int x, int y, int width, int height, uint8_t* rgba, int pitch);
