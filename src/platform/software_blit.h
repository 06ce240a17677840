#pragma once
// Drawing pixels straight into a 32-bit back buffer (bytes B, G, R, A), for software rendering:
// SDL's own software blitters are several times slower once colour and alpha modulate.
#include <cstdint>
#include <limits>

enum TBlitMode : int { BlitCopy, BlitBlend, BlitAdd, BlitModulate };

struct TBlitTarget {
  uint32_t* pixels;
  int pitch;  // in pixels
  int width;
  int height;
  // Only the pixels in clipLeft..clipRight, clipTop..clipBottom (ends excluded) are drawn, each
  // showing what the whole draw shows there: a frame can be drawn again over part of the target.
  int clipLeft = 0, clipTop = 0;
  int clipRight = std::numeric_limits<int>::max(), clipBottom = std::numeric_limits<int>::max();
};

struct TBlitState {
  TBlitMode mode;
  uint8_t r, g, b, a;  // colour and alpha modulation
  bool operator==(const TBlitState&) const = default;
};

// Draws RGBA pixels (width x height) stretched over the rectangle (left, top, w, h) of the
// target, sampling the nearest source pixel, mirrored when asked, clipped to the target.
// Blend formulas follow SDL's: blend src*a + dst*(1-a), add dst + src*a, modulate src*dst.
void BlitPixels(const TBlitTarget& target, const uint8_t* rgba, int width, int height, int left, int top, int w,
                int h, bool mirrorX, bool mirrorY, const TBlitState& state);

// Every draw takes eight pixels at a time where the processor has AVX2, else four. Off: four at a
// time everywhere, so tests can hold the two widths against each other and benchmarks weigh them.
void UseEightWideBlits(bool on);

// Where each target pixel's centre falls in the source, in source pixels (pixel (i, j) covers
// i..i+1, j..j+1): target point (x, y) maps to (u0 + x * dudx + y * dudy, v0 + x * dvdx + y * dvdy).
struct TBlitMapping {
  double u0, v0;
  double dudx, dudy;
  double dvdx, dvdy;
  bool operator==(const TBlitMapping&) const = default;
};

// Draws the target pixels whose centres map inside the source, clipped to the target; turned
// images are drawn this way. `linear`: bilinear sampling (edges clamped), else nearest.
// Blends as BlitPixels does.
void BlitMapped(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& map,
                bool linear, const TBlitState& state);

// Draws as BlitMapped would where the mapping is a quarter turn (or none) at scale 1, mirrored
// or not, and its pixel centres meet the source's: the source walked across or backwards into
// each target row, blended as BlitPixels does. Returns false, drawing nothing, for any other
// mapping.
bool BlitQuarterTurn(const TBlitTarget& target, const uint8_t* rgba, int width, int height, const TBlitMapping& map,
                     bool linear, const TBlitState& state);

// Draws as BlitMapped would, filtered, where the mapping is unturned (mirrored or not, at any
// scale): each source row pair blended once per target row, each target pixel then between two
// of its columns. Returns false, drawing nothing, for any other mapping.
bool BlitUnturnedFiltered(const TBlitTarget& target, const uint8_t* rgba, int width, int height,
                          const TBlitMapping& map, const TBlitState& state);

// Fills the rectangle (left, top, w, h), clipped to the target, with the state's colour and
// alpha, as SDL's software renderer fills (not as BlitPixels blends): blend and add take the
// colour times alpha over 255, truncated; blend then keeps (255 - alpha) / 255 of each target
// channel, its alpha byte too, truncated, and adds; add saturates; modulate multiplies by the
// colour over 255, truncated; blend and modulate keep the target's alpha byte; copy stores the
// colour with the alpha.
void BlitFill(const TBlitTarget& target, int left, int top, int w, int h, const TBlitState& state);
