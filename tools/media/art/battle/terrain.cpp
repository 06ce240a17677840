/*
 * Paints the terrain cells of four tile sets as images: water, swamp and ice that merge with their
 * neighbours, and walls, rubble, blocks, netting and beam obstacles. A merging kind is built in
 * two stages: a per-pixel noise texture is computed first, then a frame function lays it through
 * an outline for each of the 16 masks, with edge bands, depth and small details on top. The single
 * pieces are drawn straight onto a canvas in layers, from the bottom up. Variation comes from
 * generators with fixed seeds, so a call gives the same picture again, but adding, dropping or
 * reordering a random draw changes whatever is drawn after it. Literal coordinates such as 24 for
 * the centre and 48 for the far edge assume a cell of 48 units.
 */
#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "ground.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Palette;

namespace {

// Shared by MaskRing and Surface, so bands and fills follow the same outline and meet without a
// gap when they use the same offset.
constexpr double kInset = 6, kRound = 14, kBite = 6;

// Ring along the closed edges of a merging cell between the offsets `outer`
// and `inner` (negative grows the surface outwards).
void MaskRing(cairo_t* cr, int mask, double outer, double inner) {
  // Two nested outlines go into one path, and the even-odd rule then fills only the band between
  // them. The rule stays set on the context, so whoever draws rings has to put back the winding
  // rule before filling ordinary shapes.
  cairo_new_path(cr);
  MaskPathOffset(cr, mask, kCell, kInset, kRound, kBite, outer);
  MaskPathOffset(cr, mask, kCell, kInset, kRound, kBite, inner);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// Only builds the path and leaves painting or clipping to the caller. A positive `by` shrinks the
// outline along its closed edges, a negative one grows it. The winding rule is set here because an
// earlier ring may have left even-odd behind.
void Surface(cairo_t* cr, int mask, double by = 0) {
  cairo_new_path(cr);
  MaskPathOffset(cr, mask, kCell, kInset, kRound, kBite, by);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Fills the ring between `outer` and `inner` in one colour.
void FillRing(cairo_t* cr, int mask, double outer, double inner, art::Rgb c, double alpha) {
  MaskRing(cr, mask, outer, inner);
  art::SetRgb(cr, c, alpha);
  cairo_fill(cr);
}

// Clips to the surface shrunk by `by` along its closed edges, for details that must
// stay clear of the cell border; the caller restores.
void ClipToSurface(cairo_t* cr, int mask, double by) {
  // The outline is set before the save, so the winding rule outlives the restore while the clip
  // does not. cairo_clip also consumes the path, so details start with an empty one.
  Surface(cr, mask, by);
  cairo_save(cr);
  cairo_clip(cr);
}

// Calls `f` once per pixel of an n by n image, row by row. Alpha starts at 1, so a callback that
// writes only three channels gives an opaque texture.
Image ToRgba(int n, const std::function<void(int, int, double*)>& f) {
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double c[4] = {0, 0, 0, 1};
      f(x, y, c);
      uint8_t* p = img.At(x, y);
      // The clamp keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 becomes 128
      // and 1.2 becomes 255.
      for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0, 1.0) * 255 + 0.5);
    }
  return img;
}

// ---------------------------------------------------------------- water

Palette WaterPalette(int set) {
  switch (set) {
    case 1: return {{0, Hex(0x17303c)}, {0.5, Hex(0x27505e)}, {1, Hex(0x4c7c88)}};
    case 2: return {{0, Hex(0x22321a)}, {0.5, Hex(0x36502a)}, {1, Hex(0x60743c)}};
    case 3: return {{0, Hex(0x1a3350)}, {0.5, Hex(0x2a547a)}, {1, Hex(0x5c8ab0)}};
    default: return {{0, Hex(0x176070)}, {0.5, Hex(0x239097)}, {1, Hex(0x62c8c2)}};
  }
}

// Full-resolution water surface for one animation step; tiles every cell.
Image WaterTexture(int set, int step) {
  // One texture pixel per canvas pixel. The frame functions hand the same kScale to
  // SetSourceImage, which brings the texture back to one cell.
  const int n = kCell * art::Canvas::kScale;
  Palette pal = WaterPalette(set);
  // Each step is a quarter turn, so the offset visits (16, 0), (0, 16), (-16, 0) and (0, -16), and
  // a step 4 would land on step 0 again. That closes the animation loop without a jump.
  double t = step * kPi / 2;
  double ox = std::cos(t) * 16, oy = std::sin(t) * 16;
  // The step is left out of the seed on purpose: the frames must sample the same noise at shifted
  // places, or the water would flicker instead of flowing.
  uint32_t seed = 300u + set;
  return ToRgba(n, [&](int x, int y, double* c) {
    double a = art::Fbm(x + ox, y + oy, n, 3, 4, 0.5, seed);
    // The second layer moves at right angles to the first and a little less far, so the two slide
    // across each other and the pattern changes shape instead of drifting as one sheet.
    double b = art::Fbm(x - oy * 0.8, y + ox * 0.8, n, 4, 3, 0.5, seed + 7);
    double v = a * 0.6 + b * 0.4;
    art::Rgb col = pal.At(0.5 + (v - 0.5) * 1.1);
    // Light lines appear where the two layers nearly agree. A difference of 0.2 or more gives
    // nothing, 0.05 gives about 0.08 of highlight, and equal values give the full 0.25.
    double ridge = 1 - std::fabs(a - b) * 5;
    double h = ridge > 0 ? std::pow(ridge, 4) * 0.25 : 0;
    col = Mix(col, {0.9, 0.97, 1.0}, h);
    c[0] = col.r;
    c[1] = col.g;
    c[2] = col.b;
  });
}

// Draws the bank just outside the surface, using negative offsets up to the outline at 0. It must
// run before the surface is painted, so the water covers the inner edge of the bank cleanly.
void WaterShore(cairo_t* cr, int set, int mask) {
  switch (set) {
    case 1: {  // stone kerb of a city canal
      MaskRing(cr, mask, -4, 0);
      art::Shade(cr, Hex(0x8e8c84), 0.25, 0.3);
      cairo_new_path(cr);
      FillRing(cr, mask, -4, -3.2, Hex(0xc4c2b8), 0.6);
      FillRing(cr, mask, -0.8, 0, Hex(0x26282a), 0.8);
      break;
    }
    case 2:
    case 4: {  // wet ground darkening towards the water
      art::Rgb wet = set == 2 ? Hex(0x2a2412) : Hex(0x8a6a3c);
      // The rings all end at the water but start 0.9 closer each time, so their tints pile up. The
      // outermost strip gets one coat of 16 percent, the strip beside the water all five, about 58
      // percent.
      for (int i = 0; i < 5; ++i) {
        FillRing(cr, mask, -4.5 + i * 0.9, 0, wet, 0.16);
      }
      break;
    }
    default: {  // a blue-shadowed snow bank
      // The same stacking with four coats of 15 percent, reaching about 48 percent beside the
      // water. This branch also serves as the fallback for a set without a case of its own.
      for (int i = 0; i < 4; ++i) {
        FillRing(cr, mask, -3.5 + i * 0.9, 0, Hex(0x7f96bb), 0.15);
      }
      break;
    }
  }
  // Undoes the even-odd rule left by the rings.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Layers go down in a fixed order: ground, bank, textured surface, depth, rim, foam, floating
// details. `step` affects the foam and details here, while the flow itself is already in `tex`.
void WaterFrame(cairo_t* cr, int set, int mask, int step, const Image& ground, const Image& tex) {
  // Set 1 gets no ground, so the area beyond its kerb stays as the canvas was. The other sets
  // cover the whole cell.
  if (set != 1) {
    art::SetSourceImage(cr, ground, 1);
    cairo_paint(cr);
  }
  WaterShore(cr, set, mask);
  // The surface, deepening away from the closed edges.
  Surface(cr, mask);
  art::SetSourceImage(cr, tex, art::Canvas::kScale);
  cairo_fill(cr);
  art::Rgb deep = WaterPalette(set).At(0);
  // Six thin coats, each starting 1.5 further in, make a stepped gradient. Water more than 9 units
  // from a closed edge takes all six, about 57 percent of the deep colour. Open edges are not
  // inset, so the depth carries on into the neighbouring cell.
  for (int i = 1; i <= 6; ++i) {
    Surface(cr, mask, i * 1.5);
    art::SetRgb(cr, deep, 0.13);
    cairo_fill(cr);
  }
  // Shallow rim and a moving line of foam along the shore.
  art::Rgb shallow = set == 4 ? Hex(0x9ad8c0) : set == 3 ? Hex(0xe8f2fa) : set == 2 ? Hex(0x7a7a48) : Hex(0x6a8c90);
  FillRing(cr, mask, 0, 2.2, shallow, set == 3 ? 0.9 : set == 2 ? 0.2 : set == 1 ? 0.35 : 0.45);
  // The foam line sits at 2.6, 3.3, 2.6 and 1.9 over the four steps, so it washes in and out and
  // ends where the loop begins.
  double foam = 2.6 + 0.7 * std::sin(step * kPi / 2);
  FillRing(cr, mask, foam, foam + 0.7, {0.92, 0.96, 0.98}, set == 3 ? 0.55 : 0.35);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  // Floating details that stay clear of the cell border.
  art::Rng rng(500u + set * 40u + mask);
  // The generator above is seeded from set and mask but not from step, so details keep their place
  // through the animation. Masks stay below 16 and sets are 40 apart, so no two combinations share
  // a seed. For that to hold, no branch below may let `step` change how many numbers are drawn.
  ClipToSurface(cr, mask, 4);
  if (set == 2) {  // lily pads
    // None, one or two pads. With centres from 13 to 35 and radii up to 5.5, a pad stays at least
    // 7.5 units from the cell border.
    int pads = static_cast<int>(rng.Next() % 3);
    for (int i = 0; i < pads; ++i) {
      double x = rng.Uniform(13, 35), y = rng.Uniform(13, 35), r = rng.Uniform(3.5, 5.5);
      double a = rng.Uniform(0, 2 * kPi) + step * 0.05;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      // The arc stops half a radian short of a full circle, and the lines to the centre turn that
      // gap into the pad's notch.
      cairo_arc(cr, x, y, r, a + 0.5, a + 2 * kPi);
      cairo_close_path(cr);
      art::Shade(cr, Hex(0x4f7a2a), 0.35, 0.3);
      art::Outline(cr, 0.3, Hex(0x20300f), 0.6);
      cairo_new_path(cr);
      if (rng.Uniform() < 0.4) {
        art::Glow(cr, x + 1, y - 1, 1.3, Hex(0xf0d0e0), 0.9);
      }
    }
  } else if (set == 3) {  // ice floes
    int floes = rng.Uniform() < 0.4 ? 1 : 0;
    for (int i = 0; i < floes; ++i) {
      double x = rng.Uniform(12, 36), y = rng.Uniform(12, 36), r = rng.Uniform(2, 4);
      // Sideways drift of 0, 0.6, 0 and -0.6 over the steps, back at the start when the loop
      // repeats.
      double drift = std::sin(step * kPi / 2 + i) * 0.6;
      std::vector<double> pts;
      int k = 5 + rng.Next() % 3;
      for (int j = 0; j < k; ++j) {
        // Corners are evenly spaced and then nudged. Even with seven corners, about 0.9 radian
        // apart, two nudges of 0.3 cannot swap neighbours, so the outline does not cross itself.
        double a = j * 2 * kPi / k + rng.Uniform(-0.3, 0.3), rr = r * rng.Uniform(0.7, 1.2);
        pts.push_back(x + drift + std::cos(a) * rr);
        pts.push_back(y + std::sin(a) * rr);
      }
      cairo_new_path(cr);
      Polygon(cr, pts);
      art::Shade(cr, Hex(0xdce8f4), 0.3, 0.25);
      art::Rim(cr, 0.6, 0.5);
      cairo_new_path(cr);
    }
  } else {  // sun glints
    int glints = 1 + rng.Next() % 2;
    for (int i = 0; i < glints; ++i) {
      double x = rng.Uniform(10, 38), y = rng.Uniform(10, 38);
      // Brightness swings between 0 and 1. The first glint runs through 0.5, 1, 0.5 and 0, and the
      // shift of 1.7 radians keeps a second one from blinking in time with it.
      double a = 0.5 + 0.5 * std::sin(step * kPi / 2 + i * 1.7);
      art::Glow(cr, x, y, 1.6, {1, 1, 1}, 0.5 * a);
    }
  }
  // Pairs with the save inside ClipToSurface.
  cairo_restore(cr);
}

// ---------------------------------------------------------------- swamp

Image SwampTexture(int set) {
  // Built like the water texture but without a step, since the swamp is not animated. `a` gives
  // the broad tone, and `b`, a finer layer, places the patches on top.
  const int n = kCell * art::Canvas::kScale;
  uint32_t seed = 700u + set;
  return ToRgba(n, [&](int x, int y, double* c) {
    double a = art::Fbm(x, y, n, 3, 5, 0.55, seed);
    double b = art::Fbm(x, y, n, 6, 3, 0.5, seed + 3);
    art::Rgb col;
    switch (set) {
      case 1: {  // oily mud with a faint sheen
        col = Mix(Hex(0x2a241c), Hex(0x4e4434), a);
        // Three sine waves about a third of a turn apart give the colour channels, so the tint
        // runs through the rainbow as `b` changes.
        double hue = b * 6;
        art::Rgb sheen{0.5 + 0.5 * std::sin(hue), 0.5 + 0.5 * std::sin(hue + 2.1), 0.5 + 0.5 * std::sin(hue + 4.2)};
        // The sheen shows only where `a` is within 0.1 of 0.55, as thin contour bands. It peaks at
        // a tenth: `a` = 0.6 gives 0.05.
        double s = std::max(0.0, 1 - std::fabs(a - 0.55) * 10) * 0.1;
        col = Mix(col, sheen, s);
        break;
      }
      case 2: {  // murky water under a skin of duckweed
        col = Mix(Hex(0x262c16), Hex(0x3a4020), a);
        double weed = art::Fbm(x, y, n, 24, 2, 0.5, seed + 5);
        // Two tests shape the duckweed. `b` above 0.5 opens a patch that thickens inwards, 0.5
        // cover at `b` = 0.6 and the cap of 0.75 from 0.65 on. The comparison at the end counts as
        // 0 or 1 and punches holes where the fine noise is low.
        if (b > 0.5) col = Mix(col, Mix(Hex(0x4e6424), Hex(0x6e8434), weed), std::min(0.75, (b - 0.5) * 5) * (weed > 0.45));
        break;
      }
      case 3: {  // grey slush with clumps of snow
        col = Mix(Hex(0x7f90a4), Hex(0xaab8c8), a);
        // Clumps fade in over a narrow range, from nothing at 0.56 to full snow at about 0.64,
        // which gives them a soft but definite edge.
        if (b > 0.56) col = Mix(col, Hex(0xe8eef6), std::min(1.0, (b - 0.56) * 12));
        break;
      }
      default: {  // quicksand with rings of wet sand
        // The sine completes a cycle each time a * 4 + b grows by 0.5, so the rings follow the
        // height lines of the noise. With `b` steady, a rise of 0.125 in `a` makes one ring.
        double ring = 0.5 + 0.5 * std::sin((a * 4 + b) * 2 * kPi * 2);
        col = Mix(Hex(0x8a6a3c), Hex(0xa8844e), a * 0.7 + ring * 0.3);
        break;
      }
    }
    c[0] = col.r;
    c[1] = col.g;
    c[2] = col.b;
  });
}

// Follows the order of WaterFrame, with a darker band just inside the edge in place of foam and
// depth. Set 1 again leaves the area outside uncovered.
void SwampFrame(cairo_t* cr, int set, int mask, const Image& ground, const Image& tex) {
  if (set != 1) {
    art::SetSourceImage(cr, ground, 1);
    cairo_paint(cr);
  }
  art::Rgb edge = set == 1 ? Hex(0x3a3328) : set == 2 ? Hex(0x2c2a12) : set == 3 ? Hex(0x8898b0) : Hex(0x8a6a3c);
  for (int i = 0; i < 4; ++i) {
    FillRing(cr, mask, -3.5 + i * 0.9, 0, edge, set == 1 ? 0.3 : 0.2);
  }
  Surface(cr, mask);
  art::SetSourceImage(cr, tex, art::Canvas::kScale);
  cairo_fill(cr);
  FillRing(cr, mask, 0, 1.5, Mix(edge, {0, 0, 0}, 0.3), 0.35);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  // The base differs from the ones used for water and ice, so a mask does not repeat their random
  // layout.
  art::Rng rng(900u + set * 40u + mask);
  ClipToSurface(cr, mask, 3);
  if (set == 2) {  // reeds
    int clumps = 1 + rng.Next() % 3;
    for (int i = 0; i < clumps; ++i) {
      double x = rng.Uniform(10, 38), y = rng.Uniform(10, 38);
      // Seven blades fan out from one root and are gathered in a single path, so one stroke call
      // draws the clump. The stroke empties the path for the next clump.
      for (int k = 0; k < 7; ++k) {
        double a = rng.Uniform(0, 2 * kPi), l = rng.Uniform(2.5, 5.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * l, y + std::sin(a) * l);
      }
      cairo_set_line_width(cr, 0.8);
      art::SetRgb(cr, Hex(0x8a9a3a));
      cairo_stroke(cr);
      art::Glow(cr, x, y, 1.2, Hex(0x5a4a20), 0.8);
    }
  }
  // Bubbles.
  int bubbles = 2 + rng.Next() % 4;
  for (int i = 0; i < bubbles; ++i) {
    double x = rng.Uniform(9, 39), y = rng.Uniform(9, 39), r = rng.Uniform(0.5, 1.3);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    art::SetRgb(cr, set == 3 ? Hex(0xf0f6ff) : Hex(0x000000), set == 3 ? 0.5 : 0.3);
    cairo_fill(cr);
    // A small highlight towards the top left, in line with the light used elsewhere. The fill
    // before it cleared the path, so no line joins the two circles.
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.35, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- walls

struct BrickLook {
  // Each brick takes a random blend between `brick` and `alt`, and `mortar` is what shows through
  // the joints. Row height and brick width are in cell units and must divide the cell, with an
  // even number of rows, for the bond to carry on into the next cell: 8 by 16 gives six rows of
  // three, 12 by 24 four rows of two.
  art::Rgb brick, alt, mortar;
  double rowH, brickW;
};

// Sets 1 and 3 look the same for both variants. Set 2 changes only its main stone colour, while
// the fallback also changes the block size.
BrickLook LookOf(int set, int variant) {
  switch (set) {
    case 1: return {Hex(0x9a4a34), Hex(0x7e3a2a), Hex(0x8a857a), 8, 16};
    case 2: return {variant ? Hex(0x6e6a52) : Hex(0x7a7560), Hex(0x5e5c48), Hex(0x3a3a2a), 12, 24};
    case 3: return {Hex(0x8a4636), Hex(0x6e3a30), Hex(0x9aa2ac), 8, 16};
    default:  // adobe: big sun-dried blocks, or small pale fired bricks
      return variant ? BrickLook{Hex(0xd2b282), Hex(0xb89464), Hex(0x8a7050), 8, 16}
                     : BrickLook{Hex(0xb48a56), Hex(0xa07848), Hex(0x7a6040), 12, 24};
  }
}

// Mortar covers the whole cell first and bricks are laid over it, so joints are simply what the
// bricks leave free. Weathering follows, and the rim around the cell comes last so that nothing
// covers it.
void BrickWall(cairo_t* cr, int set, int variant, uint32_t seed) {
  BrickLook look = LookOf(set, variant);
  art::Rng rng(seed);
  Image grain = Grain(64, 8, 4, 0.6, seed, 1.2);
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  art::SetRgb(cr, look.mortar);
  cairo_fill(cr);
  int rows = static_cast<int>(kCell / look.rowH);
  for (int r = 0; r < rows; ++r) {
    double y = r * look.rowH;
    // Odd rows start half a brick to the left, outside the cell, which makes the running bond.
    double shift = (r % 2) ? look.brickW / 2 : 0;
    for (double x = -shift; x < kCell; x += look.brickW) {
      // Bricks are cut at the cell border and inset by 0.6 for the joint. With 16-wide bricks, an
      // odd row begins with a piece from 0.6 to 7.4 and ends with one from 40.6 to 47.4.
      double x0 = std::max(0.0, x) + 0.6, x1 = std::min<double>(kCell, x + look.brickW) - 0.6;
      // Guards against slivers. The sizes in LookOf never trigger it, as their narrowest piece is
      // 6.8 wide.
      if (x1 - x0 < 2) continue;
      art::Rgb c = Mix(look.brick, look.alt, rng.Uniform());
      c = Mix(c, {0, 0, 0}, rng.Uniform(0, 0.12));
      cairo_new_path(cr);
      RoundRect(cr, x0, y + 0.6, x1 - x0, look.rowH - 1.2, set == 2 || set == 4 ? 2.2 : 1.0);
      art::Shade(cr, c, 0.22, 0.3);
      art::Texture(cr, grain, 1, 0.5);
      art::Rim(cr, 0.8, 0.55);
      cairo_new_path(cr);
    }
  }
  if (set == 2) {  // moss in the joints and over the stones, vines on the second look
    Image moss = Grain(48, 4, 4, 0.55, seed + 3, 1.5);
    cairo_save(cr);
    for (int i = 0; i < 6; ++i) {
      double x = rng.Uniform(0, kCell), y = rng.Uniform(0, kCell), r = rng.Uniform(3, 8);
      // Position and size are drawn before the lambda, so however often Wrapped runs it, the patch
      // is the same. Draws inside would make the copies differ.
      Wrapped(cr, kCell, [&] { art::Glow(cr, x, y, r, Hex(0x4a6a20), 0.7); });
    }
    cairo_restore(cr);
    (void)moss;
    if (variant == 1) {
      for (int v = 0; v < 3; ++v) {
        double x = rng.Uniform(4, 44), y = 0;
        cairo_move_to(cr, x, y);
        std::vector<std::pair<double, double>> leaves;
        // Each segment drops 5 to 9 units, so a vine takes six to ten of them, and the last ends
        // at or past the bottom edge.
        while (y < kCell) {
          double nx = x + rng.Uniform(-5, 5), ny = y + rng.Uniform(5, 9);
          cairo_curve_to(cr, x + 3, y + 2, nx - 3, ny - 2, nx, ny);
          // Leaf positions are kept for later, because drawing a leaf now would replace the stem
          // path that is still being built.
          leaves.push_back({nx, ny});
          x = nx;
          y = ny;
        }
        cairo_set_line_width(cr, 0.9);
        art::SetRgb(cr, Hex(0x3a5a18));
        cairo_stroke(cr);
        for (auto& l : leaves) {
          cairo_new_path(cr);
          Ellipse(cr, l.first + 1.5, l.second, 2.2, 1.2);
          art::Shade(cr, Hex(0x5a8a28), 0.35, 0.3);
          cairo_new_path(cr);
        }
      }
    }
  }
  if (set == 3) {  // a thin crust of snow on each course and frost over the face
    int courses = static_cast<int>(kCell / look.rowH);
    for (int r = 0; r < courses; ++r) {
      double y = r * look.rowH + 0.6;
      cairo_new_path(cr);
      cairo_move_to(cr, 0, y);
      // The lower edge of the snow hangs 1.2 to 2.8 units below the top of the course, with a new
      // depth every 3 units. The line back along the top closes the strip.
      for (double x = 0; x <= kCell; x += 3) cairo_line_to(cr, x, y + 1.2 + rng.Uniform(0, 1.6));
      cairo_line_to(cr, kCell, y);
      cairo_close_path(cr);
      art::SetRgb(cr, Hex(0xeef3f8), 0.92);
      cairo_fill(cr);
    }
    cairo_pattern_t* frost = cairo_pattern_create_linear(0, 0, kCell, kCell);
    cairo_pattern_add_color_stop_rgba(frost, 0, 0.9, 0.95, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(frost, 0.6, 0.9, 0.95, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(frost, 1, 0.9, 0.95, 1, 0.0);
    cairo_set_source(cr, frost);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(frost);
  }
  // The wall top as one raised block.
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  art::Rim(cr, 1.6, 0.45);
  cairo_new_path(cr);
}

// `amount` sets the number of pits and cracks, cut down to whole numbers: the 0.7 passed by Brick
// gives three pits and four cracks.
void Cracks(cairo_t* cr, uint32_t seed, double amount) {
  art::Rng rng(seed);
  // Chipped-out pits: their inner wall is dark under the lit top-left edge
  // and catches the light on the far side.
  int holes = 2 + static_cast<int>(amount * 2);
  for (int i = 0; i < holes; ++i) {
    double x = rng.Uniform(8, 40), y = rng.Uniform(8, 40), r = rng.Uniform(2.5, 5);
    std::vector<double> pts;
    for (int k = 0; k < 7; ++k) {
      double a = k * 2 * kPi / 7, rr = r * rng.Uniform(0.6, 1.2);
      pts.push_back(x + std::cos(a) * rr);
      pts.push_back(y + std::sin(a) * rr);
    }
    cairo_new_path(cr);
    Polygon(cr, pts);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - r, y - r, x + r, y + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.09, 0.07);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.3, 0.22, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.45, 0.36);
    cairo_set_source(cr, p);
    // The path has to survive the fill, because the outline is drawn along it next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    art::Outline(cr, 0.4, {0.1, 0.07, 0.05}, 0.6);
    cairo_new_path(cr);
  }
  // Hairline cracks running from the pits.
  int cracks = 3 + static_cast<int>(amount * 2);
  for (int i = 0; i < cracks; ++i) {
    // Each crack has a random start and heading of its own, then bends by up to 0.8 radian at each
    // of five steps.
    double x = rng.Uniform(10, 38), y = rng.Uniform(10, 38), a = rng.Uniform(0, 2 * kPi);
    std::vector<std::pair<double, double>> pts{{x, y}};
    for (int s = 0; s < 5; ++s) {
      a += rng.Uniform(-0.8, 0.8);
      x += std::cos(a) * rng.Uniform(2.5, 4.5);
      y += std::sin(a) * rng.Uniform(2.5, 4.5);
      pts.push_back({x, y});
    }
    // The first pass is the dark cut. The second is a thinner light line shifted to the lower
    // right, which reads as the far edge catching the light.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move
      // and needs no special case.
      for (auto& p : pts) cairo_line_to(cr, p.first + pass * 0.45, p.second + pass * 0.45);
      cairo_set_line_width(cr, pass ? 0.35 : 0.6);
      if (pass)
        cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.3);
      else
        cairo_set_source_rgba(cr, 0.1, 0.07, 0.05, 0.75);
      cairo_stroke(cr);
    }
  }
}

// Uses variant 0 whichever wall was destroyed, so a set has one kind of rubble.
art::Rgb RubbleColour(int set) { return LookOf(set, 0).brick; }

// ---------------------------------------------------------------- ice

// From the deep colour seen through the ice to its frosted white; each set's
// ice stays bluer and glossier than the ground around it.
Palette IcePalette(int set) {
  switch (set) {
    case 1: return {{0, Hex(0x46688a)}, {0.5, Hex(0x8fb2cf)}, {1, Hex(0xdeedf8)}};
    case 2: return {{0, Hex(0x3f6f88)}, {0.5, Hex(0x88b6cc)}, {1, Hex(0xdcf0f6)}};
    case 3: return {{0, Hex(0x2f5f96)}, {0.5, Hex(0x6e9fd4)}, {1, Hex(0xcfe4fa)}};
    default: return {{0, Hex(0x4a7ea4)}, {0.5, Hex(0x98c4dc)}, {1, Hex(0xe4f2fa)}};
  }
}

// Full-resolution ice: clouded depth under soft diagonal gloss from the
// top-left light, each band with a sharp bright core; tiles every cell.
Image IceTexture(int set) {
  const int n = kCell * art::Canvas::kScale;
  const Palette pal = IcePalette(set);
  const uint32_t seed = 1100u + set;
  return ToRgba(n, [&](int x, int y, double* c) {
    double cloud = art::Fbm(x, y, n, 2, 4, 0.55, seed);
    double fine = art::Fbm(x, y, n, 12, 2, 0.5, seed + 3);
    // The diagonal wave completes one whole cycle across the tile in each direction, so opposite
    // edges match. The cloud noise bends it by up to 1.5 radians, and cutting off the negative
    // half leaves plain ice between the bands.
    double band = std::max(0.0, std::sin(2 * kPi * (x + y) / n + cloud * 1.5));
    // The low power gives a wide soft glow and the high one a thin core. At a band value of 0.95
    // the glow is still about 0.13, while the core has dropped below 5 percent of its peak.
    double gloss = std::pow(band, 4) * 0.16 + std::pow(band, 60) * (0.2 + 0.3 * fine);
    // Noise between 0 and 1 maps to 0.25 to 0.85, which keeps the ice off both ends of the
    // palette. The deepest colour is left for the overlays in IceFrame.
    art::Rgb col = pal.At(0.3 + cloud * 0.5 + (fine - 0.5) * 0.1);
    col = Mix(col, {1, 1, 1}, gloss);
    c[0] = col.r;
    c[1] = col.g;
    c[2] = col.b;
  });
}

// A crack from (x, y): a few nearly straight steps, a dark cut with a bright edge.
void IceCrack(cairo_t* cr, art::Rng& rng, double x, double y, double a, art::Rgb deep) {
  std::vector<std::pair<double, double>> pts{{x, y}};
  const int steps = 2 + static_cast<int>(rng.Next() % 2);
  for (int i = 0; i < steps; ++i) {
    a += rng.Uniform(-0.4, 0.4);
    const double l = rng.Uniform(4, 7);
    // The clamp stops a crack 8 units short of the cell border, so it never appears cut off where
    // two cells meet. The start point is not clamped, so the caller must choose it inside that
    // range.
    x = std::clamp(x + std::cos(a) * l, 8.0, 40.0);
    y = std::clamp(y + std::sin(a) * l, 8.0, 40.0);
    pts.push_back({x, y});
  }
  // The wide dark line goes first, shifted to the lower right. The narrow bright one then covers
  // part of it from the upper left, leaving a cut with one lit side.
  const struct {
    double offset, width, alpha;
    art::Rgb colour;
  } passes[] = {{0.3, 0.8, 0.5, deep}, {-0.2, 0.5, 0.85, {0.97, 0.99, 1.0}}};
  for (const auto& pass : passes) {
    cairo_new_path(cr);
    for (const auto& [px, py] : pts) cairo_line_to(cr, px + pass.offset, py + pass.offset);
    cairo_set_line_width(cr, pass.width);
    art::SetRgb(cr, pass.colour, pass.alpha);
    cairo_stroke(cr);
  }
}

// Takes no ground image: for each set, what lies beyond the frost stays uncovered, unlike most
// water and swamp frames.
void IceFrame(cairo_t* cr, int set, int mask, const Image& tex) {
  const Palette pal = IcePalette(set);
  const art::Rgb deep = pal.At(0);
  // Ice reaches nearer the cell border than water, so a lane one cell wide reads
  // as a run of slabs rather than a row of puddles.
  const double edge = -4;
  // Frost on the ground around the sheet; on snow a blue shadow marks its edge instead.
  for (int i = 0; i < 3; ++i)
    FillRing(cr, mask, edge - 2 + i * 0.7, edge, set == 3 ? Hex(0x6f8cb8) : art::Rgb{0.93, 0.97, 1.0},
             set == 3 ? 0.18 : 0.2);
  Surface(cr, mask, edge);
  art::SetSourceImage(cr, tex, art::Canvas::kScale);
  cairo_fill(cr);
  // Deeper towards the middle of the sheet.
  for (int i = 1; i <= 4; ++i) {
    // The offsets are -0.5, 1.5, 3.5 and 5.5, and the innermost area ends up with about 25 percent
    // of the deep colour.
    Surface(cr, mask, edge + 1.5 + i * 2.0);
    art::SetRgb(cr, deep, 0.07);
    cairo_fill(cr);
  }
  // The sheet's edge: a frosted white lip, then the shade of its thickness.
  FillRing(cr, mask, edge, edge + 1.3, {0.95, 0.98, 1.0}, 0.75);
  FillRing(cr, mask, edge + 1.3, edge + 2.4, deep, 0.3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

  art::Rng rng(1300u + set * 40u + mask);
  // An offset of 0 here, so cracks and bubbles stay 4 units inside the enlarged sheet and clear of
  // its lip.
  ClipToSurface(cr, mask, edge + 4);
  // A star of cracks from one struck point.
  const double x = rng.Uniform(16, 32), y = rng.Uniform(16, 32), turn = rng.Uniform(0, 2 * kPi);
  const int rays = 2 + static_cast<int>(rng.Next() % 3);
  // Two to four rays, evenly spread from a random first angle, such as 120 degrees apart for
  // three.
  for (int i = 0; i < rays; ++i) IceCrack(cr, rng, x, y, turn + i * 2 * kPi / rays, deep);
  // Trapped air and a glint of the light.
  const int bubbles = static_cast<int>(rng.Next() % 3);
  for (int i = 0; i < bubbles; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, rng.Uniform(11, 37), rng.Uniform(11, 37), rng.Uniform(0.5, 1.0), 0, 2 * kPi);
    art::SetRgb(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
  }
  art::Glow(cr, rng.Uniform(14, 22), rng.Uniform(14, 22), 3.5, {1, 1, 1}, 0.45);
  cairo_restore(cr);
}

}  // namespace

Image Brick(int set, int variant, bool cracked) {
  return art::Render(kCell, kCell, [&](cairo_t* cr) {
    // The seed ignores `cracked`, so the damaged tile shows the very same bricks as the whole one
    // and only gains soot and cracks on top.
    BrickWall(cr, set, variant, 40u + set * 7u + variant);
    if (cracked) {
      Scorch(cr, 24, 24, 20, 0.5, 77u + set + variant * 13u);
      Cracks(cr, 91u + set * 5u + variant * 31u, 0.7);
    }
  });
}

// Paints no ground of its own: the fragments lie on a soft patch of dust.
Image Rubble(int set) {
  return art::Render(kCell, kCell, [&](cairo_t* cr) {
    art::Rng rng(60u + set);
    // Dust and grit under the fragments.
    art::Glow(cr, 24, 24, 22, Mix(GroundTone(set), {0.1, 0.08, 0.06}, 0.4), 0.55);
    art::Rgb base = RubbleColour(set);
    for (int i = 0; i < 22; ++i) {
      // The square root spreads fragments evenly over the disc. Without it they would crowd the
      // centre: a draw of 0.25 gives a distance of 8.5, half the radius for a quarter of the area.
      double a = rng.Uniform(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * 17;
      // The last factor shrinks fragments outwards, from 1.2 times at the centre to about 0.63 at
      // the rim, so the heap thins out.
      double x = 24 + std::cos(a) * d, y = 24 + std::sin(a) * d, r = rng.Uniform(1.2, 3.6) * (1.2 - d / 30);
      std::vector<double> pts;
      int k = 4 + rng.Next() % 2;
      double rot = rng.Uniform(0, kPi);
      for (int j = 0; j < k; ++j) {
        double aa = rot + j * 2 * kPi / k, rr = r * rng.Uniform(0.7, 1.2);
        pts.push_back(x + std::cos(aa) * rr);
        pts.push_back(y + std::sin(aa) * rr * 0.8);
      }
      cairo_new_path(cr);
      Polygon(cr, pts);
      // About three fragments in ten lean towards the mortar colour. For the rest the blend is of
      // `base` with itself and changes nothing.
      art::Rgb c = Mix(base, rng.Uniform() < 0.3 ? LookOf(set, 0).mortar : base, 0.6);
      art::Shade(cr, Mix(c, {0, 0, 0}, rng.Uniform(0, 0.3)), 0.3, 0.35);
      art::Rim(cr, 0.5, 0.5);
      cairo_new_path(cr);
    }
    Scorch(cr, 24, 24, 12, 0.3, 5u + set);
  });
}

// Each case draws a complete block with its own palette and details. There is no default, so a set
// other than 1 to 4 gives an untouched canvas.
Image Block(int set) {
  return art::Render(kCell, kCell, [&](cairo_t* cr) {
    art::Rng rng(120u + set);
    switch (set) {
      case 1: {  // riveted armour plate
        Image grain = Grain(64, 6, 4, 0.6, 11, 1.0);
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        art::Shade(cr, Hex(0x6e767c), 0.3, 0.35);
        art::Texture(cr, grain, 1, 0.45);
        art::Rim(cr, 2.2, 0.7);
        cairo_new_path(cr);
        RoundRect(cr, 7, 7, 34, 34, 2);
        art::Shade(cr, Hex(0x5c6268), 0.0, 0.1);
        cairo_new_path(cr);
        // Inset panel: dark on the top-left inner edge, lit on the bottom-right.
        RoundRect(cr, 7, 7, 34, 34, 2);
        cairo_save(cr);
        // With the clip on the panel's own outline, only the inner half of the 2.4-wide stroke
        // shows. The path is preserved because that stroke needs it.
        cairo_clip_preserve(cr);
        cairo_set_line_width(cr, 2.4);
        cairo_pattern_t* p = cairo_pattern_create_linear(7, 7, 41, 41);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.35);
        cairo_set_source(cr, p);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
        cairo_new_path(cr);
        // Cross brace.
        for (int d = 0; d < 2; ++d) {
          cairo_save(cr);
          cairo_translate(cr, 24, 24);
          cairo_rotate(cr, d ? kPi / 4 : -kPi / 4);
          cairo_new_path(cr);
          RoundRect(cr, -22, -2.6, 44, 5.2, 1);
          art::Shade(cr, Hex(0x7c848a), 0.3, 0.35);
          art::Rim(cr, 0.8, 0.6);
          cairo_restore(cr);
          cairo_new_path(cr);
        }
        for (int i = 0; i < 4; ++i) {
          // Bit arithmetic on `i` picks the four corners: 0 is top left, 1 top right, 2 bottom
          // left and 3 bottom right.
          double x = i % 2 ? 42.5 : 5.5, y = i / 2 ? 42.5 : 5.5;
          cairo_arc(cr, x, y, 1.7, 0, 2 * kPi);
          art::Dome(cr, Hex(0x8a9298), 0.5, 0.5);
          cairo_new_path(cr);
        }
        cairo_arc(cr, 24, 24, 3.2, 0, 2 * kPi);
        art::Dome(cr, Hex(0x8a9298), 0.5, 0.5);
        cairo_new_path(cr);
        // Rust runs.
        for (int i = 0; i < 3; ++i) {
          // The start stops at 30 because a run is 10 long, so it fades out by 40 and stays on the
          // plate.
          double x = rng.Uniform(8, 40), y = rng.Uniform(8, 30);
          cairo_pattern_t* r = cairo_pattern_create_linear(x, y, x, y + 10);
          cairo_pattern_add_color_stop_rgba(r, 0, 0.45, 0.22, 0.1, 0.45);
          cairo_pattern_add_color_stop_rgba(r, 1, 0.45, 0.22, 0.1, 0);
          cairo_set_source(cr, r);
          cairo_rectangle(cr, x, y, 1.4, 10);
          cairo_fill(cr);
          cairo_pattern_destroy(r);
        }
        break;
      }
      case 2: {  // carved temple stone
        Image grain = Grain(64, 5, 5, 0.6, 21, 1.3);
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        art::Shade(cr, Hex(0x7c7a66), 0.3, 0.35);
        art::Texture(cr, grain, 1, 0.7);
        art::Rim(cr, 2.4, 0.7);
        cairo_new_path(cr);
        // Carved spiral glyph.
        cairo_save(cr);
        cairo_translate(cr, 24, 24);
        for (int pass = 0; pass < 2; ++pass) {
          cairo_new_path(cr);
          // Two full turns, with the radius growing from 2 to about 15.8, so the glyph stays well
          // inside the frame line drawn after it.
          for (double t = 0; t < 4 * kPi; t += 0.1) {
            double r = 2 + t * 1.1;
            cairo_line_to(cr, std::cos(t) * r + pass * 0.6, std::sin(t) * r + pass * 0.6);
          }
          cairo_set_line_width(cr, 1.6);
          if (pass)
            cairo_set_source_rgba(cr, 1, 1, 0.9, 0.25);
          else
            cairo_set_source_rgba(cr, 0.1, 0.1, 0.05, 0.55);
          cairo_stroke(cr);
        }
        cairo_restore(cr);
        RoundRect(cr, 4, 4, 40, 40, 2);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.05, 0.4);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
          double x = rng.Uniform(0, kCell), y = rng.Uniform(0, kCell);
          double r = rng.Uniform(3, 7);
          // Moss that falls in the middle columns is moved to the top or bottom edge, so the glyph
          // stays readable. At the sides it keeps its height.
          if (x > 8 && x < 40) y = rng.Uniform() < 0.5 ? rng.Uniform(0, 6) : rng.Uniform(42, 48);
          art::Glow(cr, x, y, r, Hex(0x4a6a20), 0.8);
        }
        break;
      }
      case 3:
      case 4: {  // a boulder: ice in winter, sandstone in the desert
        std::vector<double> pts;
        int k = 9;
        for (int j = 0; j < k; ++j) {
          // Nine corners, about 0.7 radian apart with a nudge of at most 0.15, stay in order. A
          // radius of at most 23.5 leaves half a unit to the cell edge.
          double a = j * 2 * kPi / k + rng.Uniform(-0.15, 0.15), r = rng.Uniform(20, 23.5);
          pts.push_back(24 + std::cos(a) * r);
          pts.push_back(24 + std::sin(a) * r);
        }
        art::Rgb base = set == 3 ? Hex(0xa8c4dc) : Hex(0xb07a48);
        cairo_new_path(cr);
        Polygon(cr, pts);
        art::Shade(cr, base, 0.3, 0.35);
        Image grain = Grain(64, 5, 5, 0.6, 31u + set, 1.2);
        art::Texture(cr, grain, 1, set == 3 ? 0.3 : 0.6);
        cairo_save(cr);
        cairo_clip(cr);
        // Facets: each sector lit by how much it faces the top left.
        for (int j = 0; j < k; ++j) {
          // `pts` holds x and y in turn, so corner j sits at j * 2. The modulo joins the last
          // sector to the first corner: for j = 8, indices 18 and 19 wrap to 0 and 1.
          double ax = pts[j * 2], ay = pts[j * 2 + 1], bx = pts[(j * 2 + 2) % pts.size()],
                 by = pts[(j * 2 + 3) % pts.size()];
          double mx = (ax + bx) / 2 - 24, my = (ay + by) / 2 - 24;
          // The cosine between the sector's outward direction and the top-left diagonal. A middle
          // at (-10, -10) from the centre gives 1, (10, -10) gives 0 and (10, 10) gives -1, and
          // the sign picks light or shade below.
          double facing = -(mx + my) / (std::hypot(mx, my) * std::sqrt(2.0));
          cairo_new_path(cr);
          // Each sector gets its own slightly shifted hub, so facets overlap or leave slivers of
          // the base colour and the rock looks less regular.
          double cx = 24 + rng.Uniform(-4, 4), cy = 24 + rng.Uniform(-4, 4);
          cairo_move_to(cr, cx, cy);
          cairo_line_to(cr, ax, ay);
          cairo_line_to(cr, bx, by);
          cairo_close_path(cr);
          if (facing > 0)
            cairo_set_source_rgba(cr, 1, 1, 1, facing * 0.3);
          else
            cairo_set_source_rgba(cr, 0, 0, 0.05, -facing * 0.3);
          cairo_fill(cr);
        }
        if (set == 3) {  // cracks inside the ice and a snow cap
          cairo_set_line_width(cr, 0.5);
          for (int i = 0; i < 5; ++i) {
            double x = rng.Uniform(10, 38), y = rng.Uniform(10, 38), a = rng.Uniform(0, kPi);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + std::cos(a) * 8, y + std::sin(a) * 8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
            cairo_stroke(cr);
          }
          cairo_new_path(cr);
          Ellipse(cr, 18, 15, 12, 7);
          art::Shade(cr, Hex(0xf4f8fc), 0.2, 0.12);
          cairo_new_path(cr);
        } else {  // layered strata
          cairo_set_line_width(cr, 0.8);
          for (int i = 0; i < 6; ++i) {
            // Six layers from about 8 to 40.5, each moved by up to 1. They run the full width and
            // rely on the clip to end at the rock's outline.
            double y = 8 + i * 6.5 + rng.Uniform(-1, 1);
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, 16, y + rng.Uniform(-3, 3), 32, y + rng.Uniform(-3, 3), 48, y);
            cairo_set_source_rgba(cr, 0.35, 0.18, 0.08, 0.35);
            cairo_stroke(cr);
          }
        }
        cairo_restore(cr);
        cairo_new_path(cr);
        // cairo_clip used up the outline, so it is built again. Drawing the rim after the restore
        // keeps its outer half from being cut off.
        Polygon(cr, pts);
        art::Rim(cr, 1.5, 0.6);
        art::Outline(cr, 0.6, Mix(base, {0, 0, 0}, 0.6), 0.8);
        cairo_new_path(cr);
        break;
      }
    }
  });
}

Image Web(int set) {
  return art::Render(kCell, kCell, [&](cairo_t* cr) {
    art::Rng rng(150u + set);
    if (set == 2) {  // a canopy of vines and leaves
      for (int v = 0; v < 4; ++v) {
        double x = rng.Uniform(0, kCell), y = rng.Uniform(0, kCell), a = rng.Uniform(0, 2 * kPi);
        std::vector<std::pair<double, double>> pts{{x, y}};
        // Eight steps of 6 units make a vine about one cell long. The points are collected first,
        // so the lambda can redraw the same line.
        for (int s = 0; s < 8; ++s) {
          a += rng.Uniform(-0.6, 0.6);
          x += std::cos(a) * 6;
          y += std::sin(a) * 6;
          pts.push_back({x, y});
        }
        Wrapped(cr, kCell, [&] {
          cairo_new_path(cr);
          for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
          cairo_set_line_width(cr, 1.1);
          art::SetRgb(cr, Hex(0x3a4a18), 0.95);
          cairo_stroke(cr);
        });
      }
      for (int i = 0; i < 26; ++i) {
        double x = rng.Uniform(0, kCell), y = rng.Uniform(0, kCell), a = rng.Uniform(0, 2 * kPi);
        double l = rng.Uniform(3.5, 6.5);
        art::Rgb c = Mix(Hex(0x3e6a1e), Hex(0x7aa03a), rng.Uniform());
        Wrapped(cr, kCell, [&] {
          cairo_save(cr);
          cairo_translate(cr, x, y);
          cairo_rotate(cr, a);
          cairo_new_path(cr);
          cairo_move_to(cr, -l, 0);
          cairo_curve_to(cr, -l * 0.3, -l * 0.55, l * 0.5, -l * 0.45, l, 0);
          cairo_curve_to(cr, l * 0.5, l * 0.45, -l * 0.3, l * 0.55, -l, 0);
          art::Shade(cr, c, 0.3, 0.35);
          cairo_new_path(cr);
          cairo_move_to(cr, -l, 0);
          cairo_line_to(cr, l * 0.8, 0);
          cairo_set_line_width(cr, 0.3);
          cairo_set_source_rgba(cr, 0.15, 0.25, 0.05, 0.7);
          cairo_stroke(cr);
          cairo_restore(cr);
        });
      }
      // This returns from the drawing lambda, not from Web: the leafy canopy is complete and the
      // netting below is skipped.
      return;
    }
    // Camouflage netting: a diamond mesh that tiles every cell, with cloth strips.
    art::Rgb cord = set == 1 ? Hex(0x2e3424) : set == 3 ? Hex(0x8a949e) : Hex(0x6a5634);
    cairo_set_line_width(cr, 0.55);
    art::SetRgb(cr, cord, 0.9);
    // Start points run from -48 to 96 because the lines slant by a whole cell: the outermost ones
    // only touch a corner. The spacing of 6 goes eight times into the cell, so the mesh meets
    // itself at the borders.
    for (int i = -8; i <= 16; ++i) {
      cairo_move_to(cr, i * 6, 0);
      cairo_line_to(cr, i * 6 + kCell, kCell);
      cairo_move_to(cr, i * 6, 0);
      cairo_line_to(cr, i * 6 - kCell, kCell);
    }
    cairo_stroke(cr);
    // Must have at least one colour before the modulo by its size below, so a further set drawn as
    // netting needs its own line here.
    std::vector<art::Rgb> cloth;
    if (set == 1) cloth = {Hex(0x4a5a30), Hex(0x5e6a3a), Hex(0x3a4228), Hex(0x6a6a5a)};
    if (set == 3) cloth = {Hex(0xf0f4f8), Hex(0xd8e0ea), Hex(0xb8c4d0), Hex(0x8a96a4)};
    if (set == 4) cloth = {Hex(0xc8a870), Hex(0xa88a58), Hex(0x8a7048), Hex(0xd8c090)};
    for (int i = 0; i < 30; ++i) {
      double x = rng.Uniform(0, kCell), y = rng.Uniform(0, kCell), a = rng.Uniform(0, 2 * kPi);
      double l = rng.Uniform(2.5, 5), w = rng.Uniform(1.2, 2.4);
      art::Rgb c = cloth[rng.Next() % cloth.size()];
      Wrapped(cr, kCell, [&] {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, -l, 0);
        cairo_line_to(cr, -l * 0.2, -w);
        cairo_line_to(cr, l, -w * 0.3);
        cairo_line_to(cr, l * 0.4, w);
        cairo_close_path(cr);
        art::Shade(cr, c, 0.25, 0.3);
        cairo_restore(cr);
        cairo_new_path(cr);
      });
    }
  });
}

Image Hedgehog(int set) {
  return art::Render(kCell, kCell, [&](cairo_t* cr) {
    art::Rgb steel = set == 1 ? Hex(0x6a7078) : set == 2 ? Hex(0x6a4a2a) : set == 3 ? Hex(0x5e666e) : Hex(0x8a5a36);
    // 30, 90 and 150 degrees, so the three beams cross evenly. Later ones lie on top, and each is
    // drawn slightly lighter than the one below.
    static const double kAngles[3] = {kPi / 6, kPi / 2, 5 * kPi / 6};
    for (int b = 0; b < 3; ++b) {
      cairo_save(cr);
      cairo_translate(cr, 24, 24);
      cairo_rotate(cr, kAngles[b]);
      double len = 21, w = set == 2 ? 5.5 : 4.6;
      // Contact shadow where this beam crosses the ones under it.
      if (b > 0) {
        cairo_new_path(cr);
        // The offset is in the beam's rotated frame, so the shadow shows along one long side of
        // the beam, whichever way that side faces.
        RoundRect(cr, -len, -w / 2 + 1.2, 2 * len, w, 1.5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
      }
      cairo_new_path(cr);
      RoundRect(cr, -len, -w / 2, 2 * len, w, set == 2 ? 2.5 : 0.8);
      art::Shade(cr, Mix(steel, {1, 1, 1}, b * 0.04), 0.3, 0.4);
      art::Rim(cr, 0.9, 0.6);
      cairo_new_path(cr);
      if (set == 2) {  // bark rings on the logs
        for (double x = -len + 3; x < len; x += 4.5) {
          cairo_move_to(cr, x, -w / 2 + 0.5);
          cairo_line_to(cr, x + 0.8, w / 2 - 0.5);
        }
        cairo_set_line_width(cr, 0.4);
        cairo_set_source_rgba(cr, 0.15, 0.08, 0.03, 0.6);
        cairo_stroke(cr);
      } else {  // the flange of an I-beam
        cairo_move_to(cr, -len + 1, 0);
        cairo_line_to(cr, len - 1, 0);
        cairo_set_line_width(cr, 0.7);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_stroke(cr);
        cairo_move_to(cr, -len + 1, -0.7);
        cairo_line_to(cr, len - 1, -0.7);
        cairo_set_line_width(cr, 0.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
        cairo_stroke(cr);
      }
      if (set == 3) {  // snow along the top of the beam
        cairo_new_path(cr);
        // Also placed in rotated coordinates, so the snow follows the same long side of each beam
        // and stops short of both ends.
        RoundRect(cr, -len * 0.7, -w / 2 - 0.4, len * 1.3, w * 0.55, 1.5);
        art::Shade(cr, Hex(0xf0f4fa), 0.15, 0.15);
        cairo_new_path(cr);
      }
      cairo_restore(cr);
    }
    // Binding at the crossing.
    cairo_arc(cr, 24, 24, set == 2 ? 4.5 : 3.6, 0, 2 * kPi);
    art::Dome(cr, set == 2 ? Hex(0x9a8a5a) : Mix(steel, {1, 1, 1}, 0.15), 0.45, 0.45);
    cairo_new_path(cr);
    if (set == 4 || set == 1) Scorch(cr, 24, 24, 16, 0.15, 33u + set);
  });
}

// Returns 64 frames, with the 16 masks of a step side by side: step * 16 + mask is the index, so
// step 2 with mask 5 is frame 37. The ground is made once for all, which keeps the bank still
// while the water moves, and the texture once per step.
std::vector<Image> Water(int set) {
  Image ground = GroundPatch(set, kCell, kCell);
  std::vector<Image> frames;
  for (int step = 0; step < 4; ++step) {
    Image tex = WaterTexture(set, step);
    for (int mask = 0; mask < 16; ++mask)
      frames.push_back(art::Render(kCell, kCell, [&](cairo_t* cr) { WaterFrame(cr, set, mask, step, ground, tex); }));
  }
  return frames;
}

// Returns 16 frames indexed by mask, all cut from one ground and one texture.
std::vector<Image> Swamp(int set) {
  Image ground = GroundPatch(set, kCell, kCell);
  Image tex = SwampTexture(set);
  std::vector<Image> frames;
  for (int mask = 0; mask < 16; ++mask)
    frames.push_back(art::Render(kCell, kCell, [&](cairo_t* cr) { SwampFrame(cr, set, mask, ground, tex); }));
  return frames;
}

// Indexed by mask like the swamp. Neighbouring cells share one texture, so gloss bands run on
// across open edges.
std::vector<Image> Ice(int set) {
  const Image tex = IceTexture(set);
  std::vector<Image> frames;
  for (int mask = 0; mask < 16; ++mask)
    frames.push_back(art::Render(kCell, kCell, [&](cairo_t* cr) { IceFrame(cr, set, mask, tex); }));
  return frames;
}

Image WallShadow() {
  return art::Render(kCell, kCell, [](cairo_t* cr) {
    // Eight white rectangles, each inset 0.6 further, build a soft edge. The outermost strip has
    // an alpha of 0.125, and the area covered by all eight, from 4.2 units inwards, reaches about
    // 0.66.
    for (int i = 0; i < 8; ++i) {
      RoundRect(cr, i * 0.6, i * 0.6, kCell - i * 1.2, kCell - i * 1.2, 3);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.125);
      cairo_fill(cr);
    }
  });
}

}  // namespace battle
