/*
 * Lays out pictures in rows on a checkered sheet, letters them and saves the result as a PNG.
 * WriteContactSheet first places the zoomed copies, because the sheet's size is known only once
 * the last one has its spot. It then blends the pixels in directly, and only afterwards hands the
 * sheet to Cairo for the title and labels. Places and items share the same order, which is how
 * each label finds its picture.
 */
#include "sheet.h"

#include <algorithm>

#include "canvas.h"
#include "write.h"

namespace art {

namespace {

Image Zoom(const Image& img, int z) {
  if (z == 1) return img;
  Image out(img.w * z, img.h * z);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // Integer division repeats each source pixel in a z by z block, keeping edges hard; z must
      // be at least 1.
      const uint8_t* s = img.At(x / z, y / z);
      uint8_t* d = out.At(x, y);
      for (int c = 0; c < 4; ++c) d[c] = s[c];
    }
  return out;
}

// Source-over of src onto an opaque dst at (x, y).
void Over(Image& dst, const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) {
      int dx = x + i, dy = y + j;
      if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
      const uint8_t* s = src.At(i, j);
      uint8_t* d = dst.At(dx, dy);
      int a = s[3];
      // Adding 127 rounds to nearest: source 200 at alpha 128 over 70 gives (25600 + 8890 + 127) /
      // 255 = 135. Destination alpha is left alone, so the sheet stays opaque.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
    }
}

}  // namespace

bool WriteContactSheet(const std::string& path, const std::string& title, const std::vector<SheetItem>& items,
                       int zoom) {
  const int pad = 10, labelH = 16, maxW = 1600;
  // Shelf packing: left to right, wrapping at maxW.
  struct Place {
    int x, y;
    Image img;
  };
  std::vector<Place> places;
  int x = pad, y = 34, shelfH = 0, width = 0;
  for (const SheetItem& it : items) {
    Image img = Zoom(it.image, zoom);
    int w = std::max(img.w, 90), h = img.h + labelH;
    // The x > pad test keeps a picture wider than the sheet limit on the row it would start,
    // instead of wrapping and leaving an empty row above it.
    if (x + w + pad > maxW && x > pad) {
      x = pad;
      y += shelfH + pad;
      shelfH = 0;
    }
    places.push_back({x, y, std::move(img)});
    x += w + pad;
    shelfH = std::max(shelfH, h);
    width = std::max(width, x);
  }
  // With no items this is 34 + 0 + 10 = 44, and the minimum width of 400 still leaves space for
  // the title.
  int height = y + shelfH + pad;
  width = std::max(width, 400);

  Image sheet(width, height);
  // Checkerboard so that transparency shows.
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      uint8_t v = ((i / 8 + j / 8) & 1) ? 58 : 70;
      uint8_t* p = sheet.At(i, j);
      p[0] = v;
      p[1] = v;
      p[2] = static_cast<uint8_t>(v + 6);
      p[3] = 255;
    }
  for (const Place& p : places) Over(sheet, p.img, p.x, p.y + labelH);

  // Labels drawn with Cairo's own sans font straight on the sheet.
  cairo_surface_t* s = ToSurface(sheet);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 18);
  cairo_set_source_rgb(cr, 1, 0.9, 0.6);
  cairo_move_to(cr, pad, 24);
  cairo_show_text(cr, title.c_str());
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < places.size(); ++i) {
    cairo_set_source_rgb(cr, 0.9, 0.92, 1);
    cairo_move_to(cr, places[i].x, places[i].y + 12);
    cairo_show_text(cr, items[i].label.c_str());
  }
  cairo_destroy(cr);
  Image out = FromSurface(s);
  cairo_surface_destroy(s);
  return WritePng(path, out);
}

}  // namespace art
