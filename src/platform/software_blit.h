#pragma once
// Drawing pixels straight into a 32-bit back buffer (bytes B, G, R, A), for software rendering:
// SDL's own software blitters are several times slower once colour and alpha modulate.
#include <cstdint>

enum TBlitMode : int { BlitCopy, BlitBlend, BlitAdd, BlitModulate };

struct TBlitTarget {
  uint32_t* pixels;
  int pitch;  // in pixels
  int width;
  int height;
};

struct TBlitState {
  TBlitMode mode;
  uint8_t r, g, b, a;  // colour and alpha modulation
};

// Draws RGBA pixels (width x height) stretched over the rectangle (left, top, w, h) of the
// target, sampling the nearest source pixel, mirrored when asked, clipped to the target.
// Blend formulas follow SDL's: blend src*a + dst*(1-a), add dst + src*a, modulate src*dst.
void BlitPixels(const TBlitTarget& target, const uint8_t* rgba, int width, int height, int left, int top, int w,
                int h, bool mirrorX, bool mirrorY, const TBlitState& state);
