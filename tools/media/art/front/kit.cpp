/*
 * Draws the hardware look shared by the front end's pictures: metal plates, sunken wells, rivets,
 * screws, hazard stripes, scratches and outlined lettering. RoundRect and ChamferRect lay down a
 * path, which Plate or Well then fills, shades and consumes, so the outline must be set just
 * before either call. Grain and scratches are driven by the caller's seed. For text, callers
 * shrink the size with FitSize and pass the result to Letter, both measuring through LetterWidth;
 * Flatten works on finished pixels after the drawing is done.
 */
#include "kit.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "noise.h"
#include "shade.h"

namespace front {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Stop(cairo_pattern_t* p, double at, Rgb c, double a) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, a); }

}  // namespace

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A larger radius would make neighbouring corners overlap. Cairo joins the arcs with straight
  // lines by itself, so their clockwise order matters.
  r = std::min({r, w / 2, h / 2});
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c) {
  c = std::min({c, w / 2, h / 2});
  cairo_new_path(cr);
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h - c);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h - c);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

Image GrainTexture(int w, int h, double streak, uint32_t seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A streak of 3 stretches the first octave to 72 pixels across against 24 down, which gives
      // the brushed look. Each octave halves the amplitude, doubles the frequency and has its own
      // seed.
      double v = 0, amp = 0.5, fx = 1.0 / (24 * streak), fy = 1.0 / 24;
      for (int o = 0; o < 4; ++o) {
        v += amp * (art::ValueNoise(x * fx, y * fy, 0, seed + o * 7919u) - 0.5);
        amp *= 0.5;
        fx *= 2;
        fy *= 2;
      }
      // Adds fine marks one row high and streak * 2 pixels long; the max keeps the divisor from
      // reaching 0 when streak is under 0.5.
      v += 0.10 * (art::Hash01(x / std::max(1, static_cast<int>(streak * 2)), y, seed) - 0.5);
      uint8_t g = static_cast<uint8_t>(std::clamp(0.5 + v * 0.9, 0.0, 1.0) * 255);
      uint8_t* p = img.At(x, y);
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  return img;
}

void Plate(cairo_t* cr, Rgb base, uint32_t seed, double grain, double rim) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  art::Shade(cr, base, 0.22, 0.35);
  if (grain > 0) {
    int tw = std::max(8, static_cast<int>(x1 - x0) + 2), th = std::max(8, static_cast<int>(y1 - y0) + 2);
    Image tex = GrainTexture(std::min(tw, 512), std::min(th, 512), 3.0, seed);
    cairo_save(cr);
    // Keeping the path through the clip lets Rim follow the same outline after the restore, which
    // drops the clip and the overlay operator but not the path.
    cairo_clip_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
    art::SetSourceImage(cr, tex, 1, x0, y0);
    cairo_paint_with_alpha(cr, grain);
    cairo_restore(cr);
  }
  if (rim > 0) art::Rim(cr, rim, 0.6);
  cairo_new_path(cr);
}

void Well(cairo_t* cr, Rgb base, double depth) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_save(cr);
  art::SetRgb(cr, base);
  cairo_fill_preserve(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  Stop(p, 0, {0, 0, 0}, 0.75);
  Stop(p, 0.5, {0, 0, 0}, 0.35);
  Stop(p, 1, {1, 1, 1}, 0.22);
  cairo_set_source(cr, p);
  // The clip hides the outer half of the stroke, so twice the depth leaves exactly `depth` visible
  // inside.
  cairo_set_line_width(cr, depth * 2);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  cairo_new_path(cr);
}

void Rivet(cairo_t* cr, double x, double y, double r, Rgb base) {
  cairo_new_path(cr);
  cairo_arc(cr, x + r * 0.25, y + r * 0.3, r * 1.05, 0, 2 * kPi);
  art::SetRgb(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  art::Dome(cr, base, 0.6, 0.55);
  cairo_new_path(cr);
}

void Screw(cairo_t* cr, double x, double y, double r, double angle) {
  Rivet(cr, x, y, r, pal::kSteelLight);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -r * 0.7, 0);
  cairo_line_to(cr, r * 0.7, 0);
  art::SetRgb(cr, pal::kInk, 0.8);
  cairo_set_line_width(cr, std::max(0.6, r * 0.28));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Hazard(cairo_t* cr, double x, double y, double w, double h, double stripe) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  art::SetRgb(cr, {0.86, 0.66, 0.12});
  cairo_paint(cr);
  art::SetRgb(cr, {0.10, 0.09, 0.07});
  // Starts far enough left that the slanted stripes also fill the left edge. Each leans by h over
  // a height of h, 45 degrees, and dark and yellow are equally wide.
  for (double s = x - h - stripe * 2; s < x + w + h; s += stripe * 2) {
    cairo_move_to(cr, s, y + h);
    cairo_line_to(cr, s + h, y);
    cairo_line_to(cr, s + h + stripe, y);
    cairo_line_to(cr, s + stripe, y + h);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void Wear(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed, double alpha) {
  art::Rng rng(seed);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double px = rng.Uniform(x, x + w), py = rng.Uniform(y, y + h);
    // About half the scratches lie near the horizontal and the rest near the vertical, within 0.6
    // radians. Only the starting point is kept inside the rectangle, so a scratch can run up to 9
    // pixels past it.
    double len = rng.Uniform(2, 9), a = rng.Uniform(-0.6, 0.6) + (rng.Uniform() < 0.5 ? 0 : kPi / 2);
    bool light = rng.Uniform() < 0.6;
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + std::cos(a) * len, py + std::sin(a) * len);
    art::SetRgb(cr, light ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, alpha * rng.Uniform(0.4, 1));
    cairo_set_line_width(cr, rng.Uniform(0.3, 0.8));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

double CapHeight(double size) { return size * 0.729; }

// Measures byte by byte, as Letter draws, so the text must use single-byte characters. Tracking is
// a share of the size and goes between letters only: three letters get two gaps.
double LetterWidth(cairo_t* cr, const std::string& text, const Lettering& style) {
  double w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    w += art::TextWidth(cr, text.substr(i, 1), style.size);
    if (i + 1 < text.size()) w += style.tracking * style.size;
  }
  return w;
}

// Takes the style by value and only returns a size, which the caller must store. The size drops in
// steps of 0.5 and is no longer reduced once it is 6 or less, so a long text can still be wider
// than `width`.
double FitSize(cairo_t* cr, const std::string& text, double width, Lettering style) {
  while (style.size > 6 && LetterWidth(cr, text, style) + 2 * style.outline_width > width) style.size -= 0.5;
  return style.size;
}

double Letter(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style) {
  double w = LetterWidth(cr, text, style);
  double left = x;
  if (style.align == art::Align::Center) left = x - w / 2;
  if (style.align == art::Align::Right) left = x - w;
  // Outlines of every letter first, so no outline crosses a neighbour's face.
  for (int pass = 0; pass < 2; ++pass) {
    double pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
      std::string ch = text.substr(i, 1);
      art::TextStyle ts;
      ts.size = style.size;
      if (pass == 0) {
        ts.fill = style.outline;
        ts.outline = style.outline;
        ts.outlineWidth = style.outline_width + style.bold / 2;
      } else {
        ts.fill = style.fill;
        ts.fillBottom = style.fillBottom;
        ts.outline = art::Mix(style.fill, style.fillBottom.r >= 0 ? style.fillBottom : style.fill, 0.5);
        ts.outlineWidth = style.bold / 2;
      }
      // Leaves only the letter loop; the face pass still runs.
      if (pass == 0 && style.outline_width <= 0) break;
      // A stencil leaves a bridge across every closed shape: cut the letter
      // down its middle so the outline colour shows through.
      bool bridge = pass == 1 && style.stencil && std::string("ABDOPQR0689").find(ch[0]) != std::string::npos;
      // The group keeps the CLEAR below to this one letter; without it the cut would go through
      // the outline and the plate beneath as well.
      if (bridge) cairo_push_group(cr);
      double advance = art::DrawText(cr, ch, pen, y, ts);
      if (bridge) {
        double gap = std::max(1.0, style.size * 0.07);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, pen + advance / 2 - gap / 2, y - style.size * 1.1, gap, style.size * 1.3);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
      }
      pen += advance + style.tracking * style.size;
    }
  }
  return w;
}

Image Flatten(const Image& img, Rgb under) {
  Image out(img.w, img.h);
  // Colours are taken as not yet multiplied by alpha. For a value of 200 at alpha 128 over 0.5:
  // 200 * 0.502 + 127.5 * 0.498 = 163.9, stored as 164.
  for (size_t i = 0; i < img.px.size(); i += 4) {
    double a = img.px[i + 3] / 255.0;
    const double u[3] = {under.r, under.g, under.b};
    for (int c = 0; c < 3; ++c)
      out.px[i + c] = static_cast<uint8_t>(std::lround(img.px[i + c] * a + u[c] * 255 * (1 - a)));
    out.px[i + 3] = 255;
  }
  return out;
}

}  // namespace front
