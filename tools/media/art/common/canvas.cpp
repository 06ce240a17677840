/*
 * Draws on an enlarged Cairo surface and moves pictures between Cairo's premultiplied pixels and
 * the straight-alpha Image. The constructor puts the scale on the context, so drawing made in
 * output pixels lands on the large surface. Finish reads that surface back through FromSurface and
 * shrinks it with Downsample. SetSourceImage goes the other way, turning an Image into a repeating
 * Cairo source through ToSurface.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

Canvas::Canvas(int width, int height)
    : w_(width),
      h_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * kScale, height * kScale)),
      cr_(cairo_create(surface_)) {
  cairo_scale(cr_, kScale, kScale);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  // The context draws on the surface, so it is released first.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Canvas::FinishLarge() { return FromSurface(surface_); }

Image Canvas::Finish() { return Downsample(FinishLarge(), kScale); }

// The caller owns the returned surface and must destroy it, as SetSourceImage does.
cairo_surface_t* ToSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = img.At(x, y);
      uint32_t a = p[3];
      // Adding 127 before dividing by 255 rounds to nearest: 200 at alpha 128 becomes 25727 / 255
      // = 100.
      uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

Image FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t v = row[x];
      uint32_t a = v >> 24;
      uint8_t* p = out.At(x, y);
      // Zero alpha holds no recoverable colour and would divide by zero below.
      if (a == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      // Undoes the premultiplication, rounding by half the alpha. Eight-bit storage loses a
      // little: the 100 stored at alpha 128 returns as 199, not 200.
      p[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (((v >> 16) & 255) * 255 + a / 2) / a));
      p[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (((v >> 8) & 255) * 255 + a / 2) / a));
      p[2] = static_cast<uint8_t>(std::min<uint32_t>(255, ((v & 255) * 255 + a / 2) / a));
      p[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

void SetSourceImage(cairo_t* cr, const Image& img, double texels, double ox, double oy) {
  cairo_surface_t* s = ToSurface(img);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(s);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, texels, texels);
  // The matrix maps output positions to image pixels, and the translation applies before the
  // scale. With texels 4 and ox 10, output x 12 reads image x (12 - 10) * 4 = 8.
  cairo_matrix_translate(&m, -ox, -oy);
  cairo_pattern_set_matrix(pat, &m);
  cairo_set_source(cr, pat);
  // Cairo counts references: the context keeps the pattern and the pattern keeps the surface, so
  // both local references can be dropped here.
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(s);
}

// Integer division drops leftover columns and rows: width 10 at factor 4 gives 2.
Image Downsample(const Image& img, int factor) {
  int w = img.w / factor, h = img.h / factor;
  Image out(w, h);
  double n = factor * factor;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const uint8_t* p = img.At(x * factor + i, y * factor + j);
          double pa = p[3];
          // Weighting by alpha keeps invisible pixels from tinting the result. One opaque red
          // pixel among 15 clear ones in a 4x4 block stays pure red, with alpha 255 / 16 rounded
          // to 16.
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      uint8_t* q = out.At(x, y);
      // A wholly clear block keeps the zeros the new image starts with.
      if (a <= 0) continue;
      q[0] = static_cast<uint8_t>(std::lround(r / a));
      q[1] = static_cast<uint8_t>(std::lround(g / a));
      q[2] = static_cast<uint8_t>(std::lround(b / a));
      q[3] = static_cast<uint8_t>(std::lround(a / n));
    }
  return out;
}

}  // namespace art
