// A Cairo drawing surface at four times the output size. Callers draw in
// output pixels (the scale is already on the context); Finish() averages each
// 4x4 block down, which gives clean anti-aliased edges.
#pragma once

#include <cairo.h>

#include "image.h"

namespace art {

class Canvas {
 public:
  static constexpr int kScale = 4;

  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return w_; }
  int height() const { return h_; }

  // The picture at output size, straight alpha.
  Image Finish();
  // The picture at full drawing resolution, straight alpha.
  Image FinishLarge();

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Draws one picture: fn(cr) on a fresh w x h canvas, answered at output size.
template <typename F>
Image Render(int w, int h, F fn) {
  Canvas c(w, h);
  fn(c.cr());
  return c.Finish();
}

// Cairo surface (premultiplied ARGB32) holding a copy of img.
cairo_surface_t* ToSurface(const Image& img);
// Straight-alpha copy of a Cairo ARGB32 surface.
Image FromSurface(cairo_surface_t* surface);
// Sets img as the source, repeating, with `texels` image pixels per output pixel
// (use 1 for an output-size texture, Canvas::kScale for a full-resolution one),
// shifted by (ox, oy) output pixels.
void SetSourceImage(cairo_t* cr, const Image& img, double texels, double ox = 0, double oy = 0);
// Halves (or quarters, ...) an image by averaging blocks in premultiplied space.
Image Downsample(const Image& img, int factor);

}  // namespace art
