/*
 * Implements colour mixing and pixel work on the RGBA byte array that Image holds. Paste and Crop
 * copy four-byte pixels with clipping, and MakeStrip and StripFrame build on them to pack frames
 * into a grid and cut them out again. The remaining functions prepare finished pictures for colour
 * keying, filtering or additive drawing. LiftPureBlack and BleedTransparent change the image in
 * place, while OnBlack answers a new one.
 */
#include "image.h"

#include <algorithm>
#include <cstring>

namespace art {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// Widening before the multiplication keeps large sizes from overflowing int. The zero fill makes a
// new picture transparent black.
Image::Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}

void Image::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
}

void Paste(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j) {
    int dy = y + j;
    if (dy < 0 || dy >= dst.h) continue;
    for (int i = 0; i < src.w; ++i) {
      int dx = x + i;
      if (dx < 0 || dx >= dst.w) continue;
      std::memcpy(dst.At(dx, dy), src.At(i, j), 4);
    }
  }
}

// The window may reach outside src; those pixels stay transparent black.
Image Crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (x + i >= 0 && x + i < src.w && y + j >= 0 && y + j < src.h)
        std::memcpy(out.At(i, j), src.At(x + i, y + j), 4);
  return out;
}

Image MakeStrip(const std::vector<Image>& frames, int columns) {
  if (frames.empty()) return {};
  // The first frame sets the cell size for the whole sheet, so a larger later frame would spill
  // into its neighbours.
  int cw = frames[0].w, ch = frames[0].h;
  int cols = std::max(1, std::min(columns, static_cast<int>(frames.size())));
  // Rounds up so that a part-filled last row gets space: 5 frames in 2 columns need 3 rows.
  int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
  Image out(cw * cols, ch * rows);
  for (size_t i = 0; i < frames.size(); ++i)
    Paste(out, frames[i], static_cast<int>(i % cols) * cw, static_cast<int>(i / cols) * ch);
  return out;
}

Image StripFrame(const Image& strip, int cw, int ch, int index) {
  // Recovers the column count from the strip width, so cw must be the width the strip was built
  // with. With 4 columns, index 5 is column 1 of row 1.
  int cols = std::max(1, strip.w / cw);
  return Crop(strip, (index % cols) * cw, (index / cols) * ch, cw, ch);
}

void LiftPureBlack(Image& img) {
  for (size_t i = 0; i < img.px.size(); i += 4)
    if (img.px[i + 3] > 0 && img.px[i] == 0 && img.px[i + 1] == 0 && img.px[i + 2] == 0)
      img.px[i] = img.px[i + 1] = img.px[i + 2] = 1;
}

void BleedTransparent(Image& img) {
  // Breadth-first growth from visible pixels; a few rings are all filtering needs.
  std::vector<uint8_t> known(static_cast<size_t>(img.w) * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) known[y * img.w + x] = img.At(x, y)[3] > 0;
  for (int ring = 0; ring < 4; ++ring) {
    // New pixels are marked in a copy, so each pass grows by one pixel only. Marking them in known
    // would let colour run on along the scan direction within a single pass.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if (known[y * img.w + x]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h || !known[ny * img.w + nx]) continue;
            const uint8_t* p = img.At(nx, ny);
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++n;
          }
        if (n == 0) continue;
        uint8_t* p = img.At(x, y);
        // Only the colour changes. Alpha stays 0, so the pixel remains invisible, and clear pixels
        // more than four steps from a visible one keep their old colour.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / n);
        next[y * img.w + x] = 1;
      }
    known.swap(next);
  }
}

Image OnBlack(const Image& img) {
  Image out(img.w, img.h);
  for (size_t i = 0; i < img.px.size(); i += 4) {
    int a = img.px[i + 3];
    for (int c = 0; c < 3; ++c) out.px[i + c] = static_cast<uint8_t>((img.px[i + c] * a + 127) / 255);
    out.px[i + 3] = 255;
  }
  return out;
}

}  // namespace art
