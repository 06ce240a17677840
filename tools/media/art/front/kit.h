// The front end's shared look: one palette (gunmetal, olive drab, brass,
// khaki lettering), bevelled riveted plates, recessed wells, worn stencil
// lettering and the textures they are built from. Light comes from the top left.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "image.h"
#include "shade.h"
#include "text.h"

namespace front {

using art::Darken;
using art::Image;
using art::Lighten;
using art::Mix;
using art::Rgb;

namespace pal {
inline const Rgb kSteelDark{0.16, 0.18, 0.19};
inline const Rgb kSteel{0.30, 0.33, 0.35};
inline const Rgb kSteelLight{0.55, 0.59, 0.61};
inline const Rgb kOliveDark{0.17, 0.20, 0.10};
inline const Rgb kOlive{0.29, 0.33, 0.16};
inline const Rgb kOliveLight{0.45, 0.49, 0.26};
inline const Rgb kBrassDark{0.42, 0.31, 0.12};
inline const Rgb kBrass{0.71, 0.56, 0.24};
inline const Rgb kBrassLight{0.93, 0.80, 0.45};
inline const Rgb kKhaki{0.94, 0.89, 0.72};
inline const Rgb kKhakiDark{0.78, 0.70, 0.48};
inline const Rgb kAmber{0.98, 0.66, 0.16};
inline const Rgb kRed{0.66, 0.15, 0.09};
inline const Rgb kInk{0.07, 0.065, 0.055};
inline const Rgb kWhite{1, 1, 1};
// The face of the sliding menu panel and of the help viewer's bar: solid
// buttons drawn on them carry these colours in their corners.
inline const Rgb kPanelFace{0.135, 0.16, 0.08};
inline const Rgb kBarFace{0.145, 0.16, 0.17};
}  // namespace pal

// Paths (the current path is replaced).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A rectangle with its corners cut off at 45 degrees, like a stamped plate.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double c);

// A mid-grey modulation texture for art::Texture: streaky brushed metal when
// `streak` is above 1, blotchy paint and dirt when it is 1.
Image GrainTexture(int w, int h, double streak, uint32_t seed);

// Fills the current path as a metal plate of colour `base`: gradient, grain,
// a lit top-left rim and a dark bottom-right one. The path is consumed.
void Plate(cairo_t* cr, Rgb base, uint32_t seed, double grain = 0.35, double rim = 1.2);
// A recessed well: the path darkened inside, shadowed along its top-left edge,
// lit along its bottom-right one. The path is consumed.
void Well(cairo_t* cr, Rgb base, double depth = 3);
// A domed rivet or screw head.
void Rivet(cairo_t* cr, double x, double y, double r, Rgb base = pal::kSteelLight);
void Screw(cairo_t* cr, double x, double y, double r, double angle);
// Yellow and black hazard stripes filling a rectangle.
void Hazard(cairo_t* cr, double x, double y, double w, double h, double stripe);
// Scratches and chips scattered over a rectangle, drawn lightly.
void Wear(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed, double alpha = 0.25);

// Lettering in the shipped font: upper-case military labels with tracking,
// a heavy dark outline, an optional vertical gradient and a little emboldening.
struct Lettering {
  double size = 18;
  Rgb fill = pal::kKhaki;
  Rgb fillBottom = pal::kKhakiDark;
  Rgb outline = pal::kInk;
  double outline_width = 2.2;
  double tracking = 0.08;  // extra space between letters, in ems
  double bold = 0.5;       // emboldening stroke in output pixels
  bool stencil = false;    // letters with closed shapes get a stencil's bridge
  art::Align align = art::Align::Left;
};
// Letters the text with its baseline at y; answers the laid-out width.
double Letter(cairo_t* cr, const std::string& text, double x, double y, const Lettering& style);
double LetterWidth(cairo_t* cr, const std::string& text, const Lettering& style);
// The largest size (not above style.size) at which the text fits `width`.
double FitSize(cairo_t* cr, const std::string& text, double width, Lettering style);
// Cap height of the font at a size (for centring lettering vertically).
double CapHeight(double size);

// A finished opaque picture: composites an image over a colour.
Image Flatten(const Image& img, Rgb under);

}  // namespace front
