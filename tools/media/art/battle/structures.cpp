/*
 * Paints the eight large buildings of the battlefield, two for each of four tile sets, as top-down
 * pictures. A dispatcher maps tile set and index to a painter, and a separate table gives the
 * footprint in cells, which has to agree with the size that painter renders. Painters first cover
 * the whole picture with the set's ground, so cells the building leaves free blend into the map,
 * then work upwards from contact shade to roof to details. Cairo's current path is the state
 * shared between steps: shading helpers are called in turn on one path, which is then cleared
 * before the next shape. Random details use fixed seeds, so repeated runs give the same picture.
 */
#include "structures.h"

#include <cmath>

#include "canvas.h"
#include "ground.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"
#include "terrain.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Rgb;

// Set runs from 1 to 4 and index from 1 to 2, and neither is checked. Set 3, index 1 reads
// kSize[2][0] and gives 2 columns by 4 rows, matching the 2 * C by 4 * C that WinterCabin renders.
void StructureCells(int set, int index, int& columns, int& rows) {
  static const int kSize[4][2][2] = {{{3, 2}, {3, 3}}, {{3, 3}, {4, 4}}, {{2, 4}, {3, 3}}, {{3, 3}, {3, 2}}};
  columns = kSize[set - 1][index - 1][0];
  rows = kSize[set - 1][index - 1][1];
}

namespace {

// Footprints are multiples of C, but most details sit at fixed coordinates, so another cell size
// would move the walls away from them.
constexpr double C = kCell;

// Soft dark contact band round a footprint shape on the ground (ambient occlusion, not a cast shadow).
void Contact(cairo_t* cr, const std::function<void()>& path, double width) {
  // Four strokes of shrinking width stack up: for width 3 they are 6, 4.5, 3 and 1.5 wide. Near
  // the edge all four overlap and darken by 1 - 0.9^4, about 34%; further out fewer do, which
  // gives the soft falloff. The inner half gets covered by the building drawn next.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The path is rebuilt on each pass because cairo_stroke consumes it.
    path();
    cairo_set_line_width(cr, width * (4 - i) / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// The fan is sized from the shorter side, so a unit of 18 x 14 gets a radius of 14 * 0.36 = 5.04.
// Spin is in radians and lets neighbouring units show their blades at different angles.
void AirCon(cairo_t* cr, double x, double y, double w, double h, double spin) {
  RoundRect(cr, x, y, w, h, 1.2);
  art::Shade(cr, Hex(0xa8aca8), 0.35, 0.4);
  art::Rim(cr, 0.8, 0.6);
  art::Outline(cr, 0.5, Hex(0x3a3c3a), 0.8);
  // Without this the box would still be in the path, and the dark fill meant for the fan opening
  // would cover it as well.
  cairo_new_path(cr);
  double r = std::min(w, h) * 0.36;
  cairo_arc(cr, x + w / 2, y + h / 2, r, 0, 2 * kPi);
  art::SetRgb(cr, Hex(0x2a2c2c));
  cairo_fill(cr);
  // Three blades 120 degrees apart are gathered in one path and stroked once.
  for (int b = 0; b < 3; ++b) {
    double a = spin + b * 2 * kPi / 3;
    cairo_move_to(cr, x + w / 2, y + h / 2);
    cairo_line_to(cr, x + w / 2 + std::cos(a) * r, y + h / 2 + std::sin(a) * r);
  }
  cairo_set_line_width(cr, 1);
  art::SetRgb(cr, Hex(0x8a8e8c));
  cairo_stroke(cr);
}

// A flat roof inside a raised parapet, over the shape that `path` adds.
void FlatRoof(cairo_t* cr, const std::function<void()>& path, Rgb roof, uint32_t seed) {
  // Has to come before the clip, which would cut off the outer half of the band that falls on the
  // ground.
  Contact(cr, path, 3);
  Rgb parapet = art::Lighten(roof, 0.15);
  Image gravel = Grain(64, 16, 3, 0.7, seed, 0.6);
  cairo_save(cr);
  // The path callback is called again for every use, since clipping and stroking both use the path
  // up. It must add the same closed outline each time.
  path();
  cairo_clip(cr);
  // Gravel surface, lower than the parapet.
  art::SetRgb(cr, roof);
  cairo_paint(cr);
  art::SetSourceImage(cr, gravel, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
  cairo_paint_with_alpha(cr, 0.35);
  // Back to normal blending, or the shade and the parapet below would be overlaid on the gravel
  // instead of painted over it.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The parapet's inner face throws the roof next to it into shade...
  path();
  // The clip hides the outer half of each stroke, so this one shows 5 units inside the edge. The
  // parapet then covers the outer 3.5, leaving a shaded strip 1.5 wide beside it.
  cairo_set_line_width(cr, 10);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_stroke(cr);
  // ...and its top is a band along the edge.
  path();
  cairo_set_line_width(cr, 7);
  art::SetRgb(cr, parapet);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Traced once more now that the clip is gone, so the rim and outline can straddle the edge.
  path();
  art::Rim(cr, 1.6, 0.6);
  art::Outline(cr, 0.8, Hex(0x2a2826), 0.9);
  cairo_new_path(cr);
}

Image CityBlock() {
  return art::Render(3 * C, 2 * C, [](cairo_t* cr) {
    // The ground fills the margin of 3 units round the roof. The scene loads structures as JPEG,
    // which has no transparency, so no pixel may be left unpainted.
    art::SetSourceImage(cr, GroundPatch(1, 3 * C, 2 * C), 1);
    cairo_paint(cr);
    auto path = [&] { RoundRect(cr, 3, 3, 3 * C - 6, 2 * C - 6, 2); };
    FlatRoof(cr, path, Hex(0x8a867c), 11);
    AirCon(cr, 14, 14, 18, 14, 0.3);
    AirCon(cr, 36, 14, 18, 14, 1.1);
    // Water tank.
    cairo_arc(cr, 112, 32, 13, 0, 2 * kPi);
    art::Dome(cr, Hex(0x9a6a48), 0.4, 0.45);
    art::Outline(cr, 0.7, Hex(0x3a2a1a), 0.9);
    cairo_new_path(cr);
    // Six rings shrink from radius 13 to 2 and suggest the boards of the tank's lid.
    for (int k = 0; k < 6; ++k) {
      cairo_arc(cr, 112, 32, 13 - k * 2.2, 0, 2 * kPi);
      cairo_set_line_width(cr, 0.4);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
      cairo_stroke(cr);
    }
    // Roof hatch and stairwell.
    RoundRect(cr, 64, 52, 26, 24, 1.5);
    art::Shade(cr, Hex(0x9a968a), 0.3, 0.4);
    art::Rim(cr, 1.2, 0.6);
    art::Outline(cr, 0.6, Hex(0x3a3830), 0.9);
    cairo_new_path(cr);
    RoundRect(cr, 70, 58, 10, 10, 1);
    art::Shade(cr, Hex(0x5a6068), 0.3, 0.4);
    cairo_new_path(cr);
    // Vent pipes and a puddle.
    for (int k = 0; k < 3; ++k) {
      cairo_arc(cr, 22 + k * 9, 68, 2.4, 0, 2 * kPi);
      art::Dome(cr, Hex(0x7a7e80), 0.5, 0.5);
      cairo_new_path(cr);
      // A dark disc of half the radius turns each dome into an open pipe.
      cairo_arc(cr, 22 + k * 9, 68, 1.2, 0, 2 * kPi);
      art::SetRgb(cr, Hex(0x1a1a1a));
      cairo_fill(cr);
    }
    Ellipse(cr, 118, 70, 9, 5);
    art::SetRgb(cr, Hex(0x4a5660), 0.5);
    cairo_fill(cr);
  });
}

Image CityCorner() {
  return art::Render(3 * C, 3 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(1, 3 * C, 3 * C), 1);
    cairo_paint(cr);
    // Painted parking bays on the free cells.
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgba(cr, 0.9, 0.88, 0.8, 0.45);
    // The bays lie in the top right cell, which the stepped outline below leaves free. They are
    // drawn before the roof so that its contact shade falls over them.
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, 2 * C + 6 + k * 16, 6);
      cairo_line_to(cr, 2 * C + 6 + k * 16, 36);
    }
    cairo_stroke(cr);
    auto path = [&] {
      cairo_new_path(cr);
      // Trace the outline of the union by hand: a stepped polygon.
      const double i = 3;
      // The outline covers the two left cells of the top row, the whole middle row and the middle
      // cell of the bottom row. One polygon is used because separate rectangles would get a
      // parapet along their inner seams. The inset i keeps each wall 3 units inside its cells.
      Polygon(cr, {i, i, 2 * C - i, i, 2 * C - i, C + i, 3 * C - i, C + i, 3 * C - i, 2 * C - i, 2 * C - i, 2 * C - i,
                   2 * C - i, 3 * C - i, C + i, 3 * C - i, C + i, 2 * C - i, i, 2 * C - i});
    };
    FlatRoof(cr, path, Hex(0x7e7a72), 13);
    AirCon(cr, 16, 16, 20, 15, 0.8);
    AirCon(cr, 100, 64, 18, 14, 0.2);
    // Skylight.
    RoundRect(cr, 56, 20, 24, 28, 1.5);
    art::Shade(cr, Hex(0x8a9aa8), 0.3, 0.4);
    art::Outline(cr, 0.7, Hex(0x2a3038), 0.9);
    cairo_new_path(cr);
    // Glazing bars at y = 27, 34 and 41 split the 28-unit pane into four equal strips.
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, 56, 20 + k * 7);
      cairo_line_to(cr, 80, 20 + k * 7);
    }
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 0.15, 0.18, 0.2, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 58, 22);
    cairo_line_to(cr, 66, 22);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_stroke(cr);
    // Antenna mast and a helipad-like mark.
    cairo_arc(cr, 72, 112, 12, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 0.9, 0.85, 0.3, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 30, 76, 3, 0, 2 * kPi);
    art::Dome(cr, Hex(0x8a8e90), 0.5, 0.5);
    cairo_new_path(cr);
  });
}

// Ancient stone in the jungle: a low ruined altar that shells fly over.
Image JungleRuin() {
  return art::Render(3 * C, 3 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(2, 3 * C, 3 * C), 1);
    cairo_paint(cr);
    // Stones, gaps and moss all draw from this one generator, so an extra draw early on changes
    // everything after it.
    art::Rng rng(211);
    Image grain = Grain(96, 8, 5, 0.6, 212, 1.3);
    // Broken low walls round the two-by-two area at the top right.
    double x0 = C + 4, y0 = 4, x1 = 3 * C - 4, y1 = 2 * C - 4;
    // The ruin fills the two-by-two cells at the top right; the left column and the bottom row
    // stay bare ground.
    RoundRect(cr, x0, y0, x1 - x0, y1 - y0, 3);
    art::SetRgb(cr, Hex(0x4e4a36), 0.9);
    cairo_fill(cr);
    // Flagstones inside.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        // Stones of 18 on a pitch of 20 leave gaps of 2, and the jitter of up to 1 either way
        // makes the joints uneven.
        double x = x0 + 6 + c * 20 + rng.Uniform(-1, 1), y = y0 + 6 + r * 20 + rng.Uniform(-1, 1);
        RoundRect(cr, x, y, 18, 18, 2);
        art::Shade(cr, Mix(Hex(0x7a7660), Hex(0x6a6a50), rng.Uniform()), 0.25, 0.35);
        art::Texture(cr, grain, 1, 0.5);
        art::Rim(cr, 0.9, 0.5);
        cairo_new_path(cr);
      }
    // Wall stones along the edges, some missing.
    for (int side = 0; side < 4; ++side)
      for (int k = 0; k < 8; ++k) {
        // About one stone in five is left out, so of the 32 places some 26 are filled.
        if (rng.Uniform() < 0.2) continue;
        double t = k / 8.0;
        // Sides 0 and 1 are the top and bottom, 2 and 3 the left and right. Subtracting 9, the
        // stone's thickness, keeps the far rows inside the box. With a 48-unit cell the step is 88
        // / 8 = 11, so stones 10.5 long leave a gap of half a unit.
        double x = side < 2 ? x0 + t * (x1 - x0) : (side == 2 ? x0 : x1 - 9);
        double y = side < 2 ? (side == 0 ? y0 : y1 - 9) : y0 + t * (y1 - y0);
        RoundRect(cr, x, y, side < 2 ? 10.5 : 9, side < 2 ? 9 : 10.5, 1.5);
        art::Shade(cr, Hex(0x8a8468), 0.3, 0.4);
        art::Texture(cr, grain, 1, 0.6);
        art::Rim(cr, 1, 0.6);
        cairo_new_path(cr);
      }
    // The altar stone in the middle.
    RoundRect(cr, x0 + 28, y0 + 28, 32, 32, 3);
    art::Shade(cr, Hex(0x8e8a70), 0.3, 0.4);
    art::Texture(cr, grain, 1, 0.6);
    art::Rim(cr, 1.4, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, x0 + 44, y0 + 44, 8, 0, 2 * kPi);
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.15, 0.12, 0.05, 0.5);
    cairo_stroke(cr);
    // Moss and creepers spilling over.
    for (int i = 0; i < 14; ++i) {
      // Spots may fall up to 4 units outside the walls, which lets the growth creep over their
      // edges.
      double x = rng.Uniform(x0 - 4, x1 + 4), y = rng.Uniform(y0 - 4, y1 + 4);
      art::Glow(cr, x, y, rng.Uniform(5, 10), Hex(0x3e6a1a), 0.75);
    }
  });
}

Image JunglePyramid() {
  return art::Render(4 * C, 4 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(2, 4 * C, 4 * C), 1);
    cairo_paint(cr);
    Image grain = Grain(96, 10, 5, 0.6, 221, 1.3);
    // Stepped tiers, each a cross-shaped outline shrinking to the shrine.
    auto tier = [&](double i) {
      // The arms end i units from the picture's border, while their sides move in by half of that,
      // so higher tiers keep stout arms. a + b is 4 * C, which keeps the arms centred.
      double a = C - 2 + i * 0.5, b = 3 * C + 2 - i * 0.5;
      Polygon(cr, {a, i, b, i, b, a - i * 0.5 + (i > 0 ? 0 : 0), 4 * C - i, a, 4 * C - i, b, b, b, b, 4 * C - i, a,
                   4 * C - i, a, b, i, b, i, a, a, a});
    };
    // Contact shade is needed for the lowest tier alone, since that is the one resting on the
    // ground.
    Contact(cr, [&] { tier(3); }, 3);
    const double steps[] = {3, 16, 29, 42, 55};
    Rgb stone[] = {Hex(0x6e6a54), Hex(0x7a7660), Hex(0x86826a), Hex(0x928e76), Hex(0x9e9a80)};
    // Painted from the largest tier to the smallest, each covering the middle of the one before,
    // so a terrace 13 units deep stays visible at the arm ends. The stone gets lighter with
    // height. Both arrays need an entry for every pass.
    for (int k = 0; k < 5; ++k) {
      cairo_new_path(cr);
      tier(steps[k]);
      art::Shade(cr, stone[k], 0.25, 0.35);
      art::Texture(cr, grain, 1, 0.55);
      art::Rim(cr, 2.0, 0.65);
      art::Outline(cr, 0.7, Hex(0x2a2818), 0.8);
      cairo_new_path(cr);
    }
    // Shrine on top.
    RoundRect(cr, 2 * C - 18, 2 * C - 18, 36, 36, 2);
    art::Shade(cr, Hex(0xa8a488), 0.3, 0.4);
    art::Texture(cr, grain, 1, 0.55);
    art::Rim(cr, 1.6, 0.7);
    art::Outline(cr, 0.8, Hex(0x2a2818), 0.9);
    cairo_new_path(cr);
    RoundRect(cr, 2 * C - 8, 2 * C - 8, 16, 16, 1);
    art::SetRgb(cr, Hex(0x2a2418));
    cairo_fill(cr);
    // Stairs up the front.
    for (int k = 0; k < 9; ++k) {
      cairo_rectangle(cr, 2 * C - 8, 4 * C - 6 - k * 5.5, 16, 2.4);
      art::SetRgb(cr, Hex(0xb0ac90), 0.8);
      cairo_fill(cr);
      cairo_rectangle(cr, 2 * C - 8, 4 * C - 3.6 - k * 5.5, 16, 1.2);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_fill(cr);
    }
    // Overgrowth.
    art::Rng rng(222);
    for (int i = 0; i < 22; ++i) {
      // Placing the growth 50 to 90 units from the centre leaves the shrine clear: its corners
      // reach about 25 units and a spot spreads at most 11.
      double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(50, 90);
      art::Glow(cr, 2 * C + std::cos(a) * d, 2 * C + std::sin(a) * d, rng.Uniform(5, 11), Hex(0x3e6a1a), 0.7);
    }
  });
}

Image WinterCabin() {
  return art::Render(2 * C, 4 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(3, 2 * C, 4 * C), 1);
    cairo_paint(cr);
    const double x0 = 4, x1 = 2 * C - 4, y0 = 6, y1 = 4 * C - 6, mid = C;
    art::Rng rng(312);
    Contact(cr, [&] { RoundRect(cr, x0, y0 - 2, x1 - x0, y1 - y0 + 4, 2); }, 4);
    // Log ends of the gable walls, above and below the roof.
    for (int end = 0; end < 2; ++end) {
      // The logs stick out 3 units past each end of the roof. The planks are painted afterwards
      // and cover the inner unit, so the wall seems to pass under the roof.
      double y = end ? y1 - 1 : y0 - 3;
      RoundRect(cr, x0 + 2, y, x1 - x0 - 4, 4, 1.5);
      art::Shade(cr, Hex(0x6a4a2e), 0.3, 0.4);
      cairo_new_path(cr);
      for (double x = x0 + 5; x < x1 - 3; x += 5) {
        cairo_arc(cr, x, y + 2, 1.6, 0, 2 * kPi);
        art::Dome(cr, Hex(0xa07850), 0.4, 0.4);
        cairo_new_path(cr);
      }
    }
    // Roof planks, then snow lying on both slopes; the left slope faces the light.
    Image grain = Grain(96, 8, 4, 0.6, 311, 0.8);
    for (int side = 0; side < 2; ++side) {
      // Side 0 runs from the left eave to the ridge and side 1 from the ridge to the right eave.
      // The right one gets darker wood and bluer snow throughout.
      double a = side ? mid : x0, b = side ? x1 : mid;
      cairo_rectangle(cr, a, y0, b - a, y1 - y0);
      art::SetRgb(cr, side ? Hex(0x4e3624) : Hex(0x6e5034));
      cairo_fill(cr);
      for (double y = y0 + 3; y < y1; y += 6) {
        cairo_rectangle(cr, a, y, b - a, 0.8);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
      }
      // Snow: a blanket with a ragged lower edge at the eaves.
      cairo_new_path(cr);
      double eave = side ? b - 3 : a + 3;
      cairo_move_to(cr, mid, y0);
      // The ragged edge starts 3 units in from the eave and wanders up to 4 further inwards, so a
      // strip of bare planks 3 to 7 wide shows. The shape closes along the ridge.
      for (double y = y0; y <= y1; y += 4) cairo_line_to(cr, eave + (side ? -1 : 1) * rng.Uniform(0, 4), y);
      cairo_line_to(cr, mid, y1);
      cairo_close_path(cr);
      art::Shade(cr, side ? Hex(0xb8c6da) : Hex(0xf2f6fb), 0.1, 0.15);
      art::Texture(cr, grain, 1, 0.25);
      cairo_new_path(cr);
    }
    // Ridge cap.
    RoundRect(cr, mid - 2.5, y0 - 1, 5, y1 - y0 + 2, 2);
    art::Shade(cr, Hex(0xe8eef6), 0.3, 0.3);
    art::Outline(cr, 0.5, Hex(0x8a9ab0), 0.8);
    cairo_new_path(cr);
    // Chimney with a soot stain melted into the snow.
    art::Glow(cr, 24, 58, 11, Hex(0x3a3a40), 0.5);
    RoundRect(cr, 18, 52, 12, 12, 1);
    art::Shade(cr, Hex(0x8a5a44), 0.3, 0.4);
    art::Rim(cr, 1, 0.6);
    cairo_new_path(cr);
    RoundRect(cr, 20.5, 54.5, 7, 7, 0.5);
    art::SetRgb(cr, Hex(0x1a1614));
    cairo_fill(cr);
    // A skylight window.
    RoundRect(cr, 60, 120, 14, 18, 1);
    art::Shade(cr, Hex(0x6a86a8), 0.35, 0.35);
    art::Outline(cr, 0.8, Hex(0x3a2a1a), 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, 67, 120);
    cairo_line_to(cr, 67, 138);
    cairo_set_line_width(cr, 0.8);
    art::SetRgb(cr, Hex(0x3a2a1a));
    cairo_stroke(cr);
    // Icicles along the lit eave.
    for (double y = y0 + 4; y < y1 - 4; y += 5) {
      // Each triangle is a separate subpath reaching 2 units beyond the right eave, and a single
      // fill paints them together.
      cairo_move_to(cr, x1, y);
      cairo_line_to(cr, x1 + 2, y + 1.5);
      cairo_line_to(cr, x1, y + 3);
    }
    cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.8);
    cairo_fill(cr);
    // The roof's full rectangle is edged last, so the rim runs unbroken over snow and planks.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    art::Rim(cr, 1.2, 0.45);
    art::Outline(cr, 0.8, Hex(0x3a2a1a), 0.7);
  });
}

Image WinterFountain() {
  return art::Render(3 * C, 3 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(3, 3 * C, 3 * C), 1);
    cairo_paint(cr);
    const double c = 1.5 * C;
    // Trampled ring of snow round the basin.
    art::Glow(cr, c, c, 40, Hex(0x9aaac4), 0.3);
    // Stone basin (low: shells fly over it) with frozen water.
    cairo_arc(cr, c, c, 21, 0, 2 * kPi);
    art::Shade(cr, Hex(0x9a9ca4), 0.3, 0.4);
    art::Rim(cr, 1.6, 0.6);
    art::Outline(cr, 0.8, Hex(0x3a3c44), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 16, 0, 2 * kPi);
    // The inner circle is shifted 5 units up and left of the outer one, so the ice is brightest
    // there, as if lit from that side.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 5, c - 5, 1, c, c, 16);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.93, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.6, 0.78);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    art::Rng rng(321);
    cairo_set_line_width(cr, 0.5);
    // Six cracks run from the centre to radius 15, just short of the ice edge at 16. The spout
    // drawn at the end hides the point where they meet.
    for (int k = 0; k < 6; ++k) {
      double a = rng.Uniform(0, 2 * kPi);
      cairo_move_to(cr, c, c);
      cairo_line_to(cr, c + std::cos(a) * 15, c + std::sin(a) * 15);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    // Snowy rim blobs and the spout.
    for (int k = 0; k < 7; ++k) {
      // Radius 19 puts the snow on the stone ring, which lies between the ice at 16 and the outer
      // edge at 21.
      double a = rng.Uniform(0, 2 * kPi);
      Ellipse(cr, c + std::cos(a) * 19, c + std::sin(a) * 19, 4, 2.6);
      art::Shade(cr, Hex(0xf2f6fa), 0.15, 0.15);
      cairo_new_path(cr);
    }
    cairo_arc(cr, c, c, 4.5, 0, 2 * kPi);
    art::Dome(cr, Hex(0xa8acb4), 0.45, 0.45);
    cairo_new_path(cr);
  });
}

Image DesertHouse() {
  return art::Render(3 * C, 3 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(4, 3 * C, 3 * C), 1);
    cairo_paint(cr);
    auto path = [&] { RoundRect(cr, 3, 3, 3 * C - 6, 3 * C - 6, 5); };
    FlatRoof(cr, path, Hex(0xc49a64), 41);
    // Dome.
    cairo_arc(cr, 96, 50, 24, 0, 2 * kPi);
    art::Dome(cr, Hex(0xe0c89a), 0.45, 0.5);
    art::Outline(cr, 0.8, Hex(0x5a4024), 0.9);
    cairo_new_path(cr);
    // A small coloured cap on the same centre as the dome marks its top.
    cairo_arc(cr, 96, 50, 4, 0, 2 * kPi);
    art::Dome(cr, Hex(0x3a8a8a), 0.5, 0.5);
    cairo_new_path(cr);
    // Stair opening, jars and a rug drying.
    RoundRect(cr, 20, 100, 22, 16, 1.5);
    art::SetRgb(cr, Hex(0x3a2a18));
    cairo_fill(cr);
    // Four light treads, 4 units apart, divide the 16-unit opening, and the dark left between them
    // reads as depth.
    for (int k = 0; k < 4; ++k) {
      cairo_rectangle(cr, 20, 100 + k * 4, 22, 1.4);
      art::SetRgb(cr, Hex(0x8a6a44), 0.8);
      cairo_fill(cr);
    }
    for (int k = 0; k < 3; ++k) {
      cairo_arc(cr, 24 + k * 9, 24, 3.5, 0, 2 * kPi);
      art::Dome(cr, Hex(0xa8583a), 0.45, 0.45);
      cairo_new_path(cr);
    }
    RoundRect(cr, 64, 96, 40, 24, 1);
    art::Shade(cr, Hex(0xa83a2a), 0.3, 0.35);
    cairo_new_path(cr);
    for (int k = 0; k < 4; ++k) {
      // Stripes start 3 units below the rug's top, and the last ends at 99 + 16.5 + 1.6 = 117.1,
      // inside its lower edge at 120.
      cairo_rectangle(cr, 64, 99 + k * 5.5, 40, 1.6);
      art::SetRgb(cr, Hex(0xe0b860), 0.8);
      cairo_fill(cr);
    }
  });
}

Image DesertCourtyard() {
  return art::Render(3 * C, 2 * C, [](cairo_t* cr) {
    art::SetSourceImage(cr, GroundPatch(4, 3 * C, 2 * C), 1);
    cairo_paint(cr);
    // Low courtyard wall round the top row (shells fly over it).
    Image grain = Grain(64, 8, 4, 0.6, 421, 1.2);
    // The wall outline runs down to C + 8, beyond the house's top edge at C + 2. The house is
    // painted later and hides that lower side, so the wall appears to join it.
    RoundRect(cr, 4, 4, 3 * C - 8, C + 4, 3);
    cairo_set_line_width(cr, 5);
    art::SetRgb(cr, Hex(0xc8a06a));
    // Keeping the path lets the thin dark line run along the middle of the same wall.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1);
    art::SetRgb(cr, Hex(0x6a4a28), 0.6);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
      cairo_arc(cr, 20 + k * 12, 22, 3.8, 0, 2 * kPi);
      art::Dome(cr, Hex(0xb0603a), 0.45, 0.45);
      cairo_new_path(cr);
    }
    RoundRect(cr, 92, 14, 20, 16, 1);
    art::Shade(cr, Hex(0x9a7040), 0.3, 0.4);
    art::Rim(cr, 0.8, 0.6);
    cairo_new_path(cr);
    // The house along the bottom row.
    auto path = [&] { RoundRect(cr, 3, C + 2, 3 * C - 6, C - 5, 3); };
    // Drawn after the yard so that its contact shade and roof lie over the wall.
    FlatRoof(cr, path, Hex(0xb88e5a), 43);
    AirCon(cr, 100, C + 12, 16, 12, 0.4);
    (void)grain;
  });
}

}  // namespace

// Set and index are joined into a two-digit number, so set 3, index 1 is case 31, the cabin. The
// ranges are the same as for StructureCells.
Image Structure(int set, int index) {
  switch (set * 10 + index) {
    case 11: return CityBlock();
    case 12: return CityCorner();
    case 21: return JungleRuin();
    case 22: return JunglePyramid();
    case 31: return WinterCabin();
    case 32: return WinterFountain();
    case 41: return DesertHouse();
    // Stands for 42, and any other unmatched pair ends up here too.
    default: return DesertCourtyard();
  }
}

}  // namespace battle
