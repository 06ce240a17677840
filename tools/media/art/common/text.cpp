/*
 * Draws and measures text through Cairo, using one FreeType font face shared by the whole process.
 * DrawText and TextWidth both go through SelectFont, so measured and drawn advances come from the
 * same face and size. Both save and restore the context around their work, which keeps the font
 * choice from leaking to the caller.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <mutex>

#include "shade.h"

namespace art {

namespace {

std::string& FontPathRef() {
  static std::string path = GM_ART_FONT;
  return path;
}

// One face for the whole run; Cairo font faces are safe to share between threads.
cairo_font_face_t* Face() {
  static std::once_flag once;
  static cairo_font_face_t* face = nullptr;
  // Runs once, at the first text drawn or measured, so SetFontPath has to be called before that to
  // have an effect. If loading fails, face stays null and SelectFont takes the sans-serif fallback
  // from then on. FreeType's library and face are kept for the life of the process because the
  // Cairo face goes on using them.
  std::call_once(once, [] {
    FT_Library lib;
    FT_Face ft;
    if (FT_Init_FreeType(&lib) != 0) return;
    if (FT_New_Face(lib, FontPathRef().c_str(), 0, &ft) != 0) {
      std::fprintf(stderr, "art: cannot open font %s, using a default face\n", FontPathRef().c_str());
      return;
    }
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  });
  return face;
}

void SelectFont(cairo_t* cr, double size) {
  if (cairo_font_face_t* f = Face())
    cairo_set_font_face(cr, f);
  else
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

}  // namespace

const std::string& FontPath() { return FontPathRef(); }
void SetFontPath(const std::string& path) { FontPathRef() = path; }

double TextWidth(cairo_t* cr, const std::string& utf8, double size) {
  cairo_save(cr);
  SelectFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

double DrawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
  cairo_save(cr);
  SelectFont(cr, style.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  double left = x;
  // Centring text with an advance of 80 on x = 100 starts it at 60; right alignment would start it
  // at 20.
  if (style.align == Align::Center) left = x - ext.x_advance / 2;
  if (style.align == Align::Right) left = x - ext.x_advance;
  cairo_new_path(cr);
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, utf8.c_str());
  if (style.outlineWidth > 0) {
    SetRgb(cr, style.outline);
    // The fill drawn next covers the inner half of the stroke, so doubling leaves outlineWidth
    // visible outside the letters.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  if (style.fillBottom.r >= 0) {
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // The gradient runs from the font's ascent down to the baseline; descenders below it take the
    // end colour, since Cairo extends gradients by padding.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - fe.ascent, 0, y);
    cairo_pattern_add_color_stop_rgb(p, 0, style.fill.r, style.fill.g, style.fill.b);
    cairo_pattern_add_color_stop_rgb(p, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  } else {
    SetRgb(cr, style.fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  return ext.x_advance;
}

}  // namespace art
