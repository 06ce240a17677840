// Volume shading on the current Cairo path: light from the top left, a bright
// rim on the lit edges and a darker one on the far edges. Every call keeps the
// path so shading steps can be stacked.
#pragma once

#include <cairo.h>

#include "image.h"

namespace art {

Rgb Lighten(Rgb c, double t);
Rgb Darken(Rgb c, double t);
void SetRgb(cairo_t* cr, Rgb c, double alpha = 1);

// Fills the path with base, lighter towards its top-left and darker towards
// its bottom-right corner.
void Shade(cairo_t* cr, Rgb base, double light = 0.3, double dark = 0.35);
// Rounded volume: radial fill with the highlight offset to the top left.
void Dome(cairo_t* cr, Rgb base, double light = 0.45, double dark = 0.45);
// Inner rim of the path: bright on the top-left edges, dark on the bottom-right.
void Rim(cairo_t* cr, double width, double alpha = 0.55);
// A plain stroke of the path.
void Outline(cairo_t* cr, double width, Rgb c, double alpha = 1);
// Fills the path with a texture (see SetSourceImage) multiplied over what the
// path already holds: `amount` 0 leaves it, 1 gives the full texture modulation
// around mid grey.
void Texture(cairo_t* cr, const Image& tex, double texels, double amount);

// A soft round glow of colour c, alpha falling from `alpha` at the centre to 0 at r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1);

}  // namespace art
