#pragma once
// Between the display and the parts that draw through it (images, fonts, test hooks);
// not for game code.
#include <cstdint>

struct SDL_Texture;

// A texture made from pixels kept on the CPU side, uploaded again when they change.
struct TTextureSlot {
  SDL_Texture* texture = nullptr;
  bool stale = true;  // pixels changed since the upload
  // Whether every pixel is opaque, looked at once after each change: blending such pixels at
  // full alpha is a plain copy.
  enum TCover : uint8_t { CoverUnknown, CoverOpaque, CoverPartly } cover = CoverUnknown;
  void PixelsChanged() {
    stale = true;
    cover = CoverUnknown;
  }
};
void ReleaseSlot(TTextureSlot& slot);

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
