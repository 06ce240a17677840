// Small drawing helpers the battlefield pictures share: paths, wrapped
// drawing for seamless textures, grain and camouflage textures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "image.h"
#include "noise.h"

namespace battle {

using art::Image;
using art::Rgb;

constexpr double kPi = 3.14159265358979323846;

// Adds a rounded rectangle to the path.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a closed polygon through the points (x0, y0, x1, y1, ...).
void Polygon(cairo_t* cr, const std::vector<double>& xy);
// Adds an ellipse.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Calls fn nine times, shifted by -period, 0 and +period on both axes, so
// anything drawn near an edge reappears on the opposite edge.
void Wrapped(cairo_t* cr, double period, const std::function<void()>& fn);

// Grey grain (0..1 around 0.5) of size x size that tiles, for Texture().
Image Grain(int size, int cells, int octaves, double gain, uint32_t seed, double contrast = 1);

// Three-colour camouflage blotches, size x size, tiling.
Image Camo(int size, Rgb base, Rgb mid, Rgb dark, uint32_t seed, int cells = 3);

// The surface of a cell that merges with its neighbours (water, swamp) for
// corner mask `mask` (1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right):
// an edge with a set corner at either end runs to the cell's border; closed
// edges sit `inset` inside it; a corner between two closed edges is rounded
// with `round`; an unset corner between two open edges leaves a bite of land
// of radius `bite`. Neighbouring cells built by this rule join seamlessly.
void MaskPath(cairo_t* cr, int mask, double size, double inset, double round, double bite);

// The same surface grown (negative `by`) or shrunk (positive) along its closed edges.
void MaskPathOffset(cairo_t* cr, int mask, double size, double inset, double round, double bite, double by);

// Scorch, soot and dents for damaged vehicles: `amount` 0..1 inside the
// current clip, placed from `seed`.
void Scorch(cairo_t* cr, double cx, double cy, double radius, double amount, uint32_t seed);

}  // namespace battle
