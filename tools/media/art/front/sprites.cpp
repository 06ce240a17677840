/*
 * Cuts single frames out of sprite sheets below a stage directory and draws them with cairo. The
 * directory must be set first, since while it is empty the loader returns an empty image. Drawing
 * skips such an image, so callers may pass it on unchecked.
 */
#include "sprites.h"

#include "canvas.h"
#include "write.h"

namespace front {

namespace {

std::string& Stage() {
  static std::string dir;
  return dir;
}

}  // namespace

void SetSpriteStage(const std::string& dir) { Stage() = dir; }

art::Image LoadSprite(const std::string& path, int cw, int ch, int frame) {
  if (Stage().empty()) return {};
  bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  art::Image sheet = jpeg ? art::ReadJpeg(Stage() + "/" + path) : art::ReadPng(Stage() + "/" + path);
  // A cell size of 0 gives no columns or rows rather than a division by zero.
  int cols = cw > 0 ? sheet.w / cw : 0, rows = ch > 0 ? sheet.h / ch : 0;
  if (cols <= 0 || rows <= 0 || frame < 0 || frame >= cols * rows) return {};
  return art::StripFrame(sheet, cw, ch, frame);
}

void PutSprite(cairo_t* cr, const art::Image& sprite, double cx, double cy, double scale, double angle,
               double shadow) {
  if (sprite.w == 0) return;
  cairo_surface_t* s = art::ToSurface(sprite);
  // Pass 0 is the shadow, shifted before the turn so that it falls down-right at any angle.
  for (int pass = shadow > 0 ? 0 : 1; pass < 2; ++pass) {
    cairo_save(cr);
    cairo_translate(cr, cx + (pass == 0 ? shadow : 0), cy + (pass == 0 ? shadow : 0));
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -sprite.w / 2.0, -sprite.h / 2.0);
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
      cairo_mask_surface(cr, s, 0, 0);
    } else {
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
  cairo_surface_destroy(s);
}

}  // namespace front
