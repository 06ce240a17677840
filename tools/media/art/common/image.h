// A plain RGBA picture (straight alpha, 8 bits per channel) and the small
// operations the art programs share: pixel access, copies, strips of frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
// Colour from 0xRRGGBB.
Rgb Hex(uint32_t rgb);

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGBA rows, top row first

  Image() = default;
  Image(int width, int height);
  uint8_t* At(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

// Copies src onto dst at (x, y), replacing the pixels (no blending).
void Paste(Image& dst, const Image& src, int x, int y);
// Copies a w x h window of src starting at (x, y).
Image Crop(const Image& src, int x, int y, int w, int h);

// Lays frames of equal size out row by row, `columns` per row.
Image MakeStrip(const std::vector<Image>& frames, int columns);
// Cuts frame `index` out of a strip of cell size cw x ch.
Image StripFrame(const Image& strip, int cw, int ch, int index);

// For pictures loaded with the colour-key mask: every visible pixel of exact
// RGB(0,0,0) is lifted to (1,1,1) so that it stays visible.
void LiftPureBlack(Image& img);
// Gives fully transparent pixels the colour of their nearest visible
// neighbour, so linear filtering does not pull dark fringes into edges.
void BleedTransparent(Image& img);
// Makes a picture drawn additively: colour premultiplied by alpha on opaque black.
Image OnBlack(const Image& img);

}  // namespace art
