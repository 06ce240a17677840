/*
 * Draws the tanks and the two-part gun emplacements as 48 x 48 pictures seen from above, with the
 * front pointing up. Tank turns a kind and a tile set into a Spec, then DrawTank paints from the
 * tracks up to the turret details and Damage lays burns over the result. GunBody and GunBarrel are
 * separate pictures around the same centre. The helpers share the current path of one cairo
 * context: a shape is laid once, then filled, rimmed and outlined, and cairo_new_path must clear
 * it before the next shape.
 */
#include "vehicles.h"

#include <cmath>
#include <vector>

#include "canvas.h"
#include "noise.h"
#include "paint.h"
#include "shade.h"

namespace battle {

using art::Hex;
using art::Mix;
using art::Rgb;

namespace {

// Measurements of one tank in cell units. turretY moves the turret back from the cell centre,
// barrelTip is the y of the muzzle (smaller reaches further forward), barrelGap is the distance
// between the axes of two barrels and barrelX shifts that pair sideways. The last two are read
// only when barrels is 2.
struct Spec {
  double hullW, hullL, trackW, trackL, chamfer;
  double turretR, turretY;
  int turretShape;  // 0 round, 1 angular, 2 low wedge
  int barrels;
  double barrelW, barrelTip, barrelGap, barrelX;
  bool brake, pods, launcher, skirts, extractor;
  Rgb body, mid, dark, accent;
  bool camo;
  bool player;
};

struct Colours {
  Rgb body, mid, dark, accent;
};

Colours EnemyColours(int set) {
  switch (set) {
    // Each stands out from its tile set's ground: khaki on asphalt, tan in the
    // jungle, steel with white patches on snow, dark brown on sand.
    case 1: return {Hex(0x948c72), Hex(0x6e6a58), Hex(0x3e3c34), Hex(0xc02a1e)};
    case 2: return {Hex(0x9a8656), Hex(0x6a5a34), Hex(0x30291a), Hex(0xc02a1e)};
    case 3: return {Hex(0x76828e), Hex(0xd0d8e2), Hex(0x3c4450), Hex(0xc8281e)};
    // Serves set 4 and also any number outside 1 to 3.
    default: return {Hex(0x6e5a42), Hex(0xa08a5c), Hex(0x3a3024), Hex(0xc02a1e)};
  }
}

// Starts from zeroes, so a case needs to name just the features its tank has. Shared defaults and
// the enemy colours come next, and a case may override a default, as EnemyLight does with its
// chamfer and turretY.
Spec SpecOf(TankKind kind, int set) {
  Spec s{};
  s.turretY = 1.5;
  s.barrels = 1;
  s.chamfer = 4;
  Colours c = EnemyColours(set);
  s.body = c.body;
  s.mid = c.mid;
  s.dark = c.dark;
  s.accent = c.accent;
  s.camo = true;
  switch (kind) {
    case TankKind::PlayerBasic:
      s.hullW = 23; s.hullL = 36; s.trackW = 7; s.trackL = 38;
      s.turretR = 8; s.turretShape = 0; s.barrelW = 3; s.barrelTip = 2;
      break;
    case TankKind::PlayerMedium:
      s.hullW = 25; s.hullL = 38; s.trackW = 7.5; s.trackL = 40;
      s.turretR = 9.5; s.turretShape = 1; s.barrelW = 4.4; s.barrelTip = 1; s.brake = true; s.extractor = true;
      break;
    case TankKind::PlayerBoss:
      s.hullW = 29; s.hullL = 42; s.trackW = 8; s.trackL = 44; s.chamfer = 5;
      s.turretR = 11; s.turretShape = 1; s.barrels = 2; s.barrelW = 3.2; s.barrelTip = 1; s.barrelGap = 10;
      s.barrelX = -1; s.brake = true; s.skirts = true;
      break;
    case TankKind::PlayerRocket:
      s.hullW = 25; s.hullL = 39; s.trackW = 7.5; s.trackL = 40;
      s.turretR = 8.5; s.turretShape = 0; s.barrelW = 3; s.barrelTip = 1.5; s.pods = true;
      break;
    case TankKind::EnemyTwin:
      s.hullW = 27; s.hullL = 38; s.trackW = 8; s.trackL = 40;
      s.turretR = 10; s.turretShape = 1; s.barrels = 2; s.barrelW = 3; s.barrelTip = 2; s.barrelGap = 10;
      s.barrelX = -1;
      break;
    case TankKind::EnemyLight:
      s.hullW = 20; s.hullL = 36; s.trackW = 6; s.trackL = 36; s.chamfer = 7;
      s.turretR = 6.5; s.turretShape = 2; s.turretY = 4; s.barrelW = 2.3; s.barrelTip = 1.5;
      break;
    case TankKind::EnemyHeavy:
      s.hullW = 31; s.hullL = 44; s.trackW = 8.5; s.trackL = 46; s.chamfer = 5;
      s.turretR = 12; s.turretShape = 1; s.turretY = 2.5; s.barrelW = 5.2; s.barrelTip = 0.5; s.brake = true;
      s.extractor = true; s.skirts = true;
      break;
    case TankKind::EnemyRocket:
      s.hullW = 29; s.hullL = 42; s.trackW = 8; s.trackL = 44;
      s.turretR = 8; s.turretShape = 0; s.turretY = 4; s.barrelW = 2.8; s.barrelTip = 2; s.launcher = true;
      break;
  }
  s.player = kind == TankKind::PlayerBasic || kind == TankKind::PlayerMedium || kind == TankKind::PlayerBoss ||
             kind == TankKind::PlayerRocket;
  // Runs after the switch so that it replaces the enemy palette set above. Player tanks therefore
  // have the same colours in each tile set, and without camo FillBody takes its plain shading
  // branch.
  if (s.player) {
    s.body = Hex(0x5a8036);
    s.mid = Hex(0x486a2a);
    s.dark = Hex(0x30461c);
    s.accent = Hex(0xe0b83c);
    s.camo = false;
  }
  return s;
}

constexpr double kC = 24;  // centre

// Draws one belt with its left edge at x, centred vertically in the cell. A nonzero broken leaves
// out two neighbouring links.
void Track(cairo_t* cr, double x, double w, double len, uint32_t seed, int broken) {
  double y0 = kC - len / 2;
  RoundRect(cr, x, y0, w, len, 2.2);
  art::Shade(cr, Hex(0x34332f), 0.2, 0.35);
  // Clipping to the rounded belt lets the links be plain rectangles. cairo_clip consumes the path,
  // which is why the same rounded rectangle is laid again after the restore for the rim and
  // outline.
  cairo_save(cr);
  cairo_clip(cr);
  // Track links: lit ridges across the belt.
  art::Rng rng(seed);
  // Index of the first missing link, kept away from both ends. For len 40 the draw runs from 0 to
  // about 7.4, so the gap starts at link 4 to 11 of about 15. The value -100 lies below any link
  // index, so nothing is skipped.
  int gapAt = broken ? 4 + static_cast<int>(rng.Uniform(0, len / 2.6 - 8)) : -100;
  int i = 0;
  for (double y = y0 + 1; y < y0 + len; y += 2.6, ++i) {
    if (i >= gapAt && i < gapAt + 2) continue;
    cairo_rectangle(cr, x, y, w, 1.1);
    art::SetRgb(cr, Hex(0x5a5852));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, 0.35);
    art::SetRgb(cr, Hex(0x8a877e), 0.7);
    cairo_fill(cr);
  }
  // Centre guide horns.
  cairo_rectangle(cr, x + w / 2 - 0.6, y0, 1.2, len);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  RoundRect(cr, x, y0, w, len, 2.2);
  art::Rim(cr, 0.8, 0.5);
  art::Outline(cr, 0.5, Hex(0x151412), 0.9);
  cairo_new_path(cr);
}

// The front corners are cut by the chamfer and the rear ones by a fixed 1.5, which gives the hull
// a visible direction.
void HullPath(cairo_t* cr, const Spec& s) {
  double x0 = kC - s.hullW / 2, x1 = kC + s.hullW / 2, y0 = kC - s.hullL / 2, y1 = kC + s.hullL / 2;
  double c = s.chamfer, r = 1.5;
  Polygon(cr, {x0 + c, y0, x1 - c, y0, x1, y0 + c, x1, y1 - r, x1 - r, y1, x0 + r, y1, x0, y1 - r, x0, y0 + c});
}

// Fills the path the caller has laid and leaves it in place, since callers go on to rim and
// outline it. The seed picks the camouflage, and seed + 1 the grain.
void FillBody(cairo_t* cr, const Spec& s, uint32_t seed) {
  if (s.camo) {
    Image camo = Camo(48 * art::Canvas::kScale, s.body, s.mid, s.dark, seed, 3);
    cairo_save(cr);
    // The pattern is painted through a clip. The preserve variant is needed because the path is
    // used again below, and cairo_save and cairo_restore do not bring a consumed path back.
    cairo_clip_preserve(cr);
    art::SetSourceImage(cr, camo, art::Canvas::kScale);
    cairo_paint(cr);
    cairo_restore(cr);
    // Volume over the pattern.
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The gradient runs from the top left to the bottom right of the shape's bounds: white fading
    // out by 45%, then black growing to 30%. This matches a light from the top left and adapts to
    // hull and turret sizes alike.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
  } else {
    art::Shade(cr, s.body, 0.25, 0.35);
  }
  Image grain = Grain(48, 10, 3, 0.6, seed + 1, 0.8);
  art::Texture(cr, grain, 1, 0.35);
}

// Draws a barrel pointing up, with its axis at x, the muzzle at tipY and the hidden end at baseY,
// which must be larger than tipY. The wider collars are painted after the main tube so that they
// cover it.
void Barrel(cairo_t* cr, double x, double w, double tipY, double baseY, bool brake, bool extractor, Rgb c) {
  // A cylinder: lit on its left side.
  auto tube = [&](double bx, double by, double bw, double bh, Rgb col) {
    cairo_new_path(cr);
    RoundRect(cr, bx, by, bw, bh, std::min(bw, bh) * 0.3);
    cairo_pattern_t* p = cairo_pattern_create_linear(bx, 0, bx + bw, 0);
    Rgb hi = art::Lighten(col, 0.35), lo = art::Darken(col, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, col.r, col.g, col.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    art::Outline(cr, 0.35, art::Darken(col, 0.6), 0.7);
    cairo_new_path(cr);
  };
  tube(x - w / 2, tipY, w, baseY - tipY, c);
  // The collar is one and a half barrel widths across and starts 45% of the way down from the
  // muzzle. With tipY 1 and baseY 23.5 that is y = 11.125.
  if (extractor) tube(x - w * 0.75, tipY + (baseY - tipY) * 0.45, w * 1.5, 4, c);
  if (brake) tube(x - w * 0.7, tipY, w * 1.4, 3.2, art::Darken(c, 0.1));
  // Bore.
  cairo_rectangle(cr, x - w * 0.25, tipY, w * 0.5, 0.6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
  cairo_fill(cr);
}

// Lays the turret outline around (kC, cy) without painting it, so the same shape can serve for the
// shadow and the turret. Callers clear the path first; otherwise cairo_arc would join the circle
// to a leftover point with a line.
void TurretPath(cairo_t* cr, const Spec& s, double cy) {
  double r = s.turretR;
  switch (s.turretShape) {
    case 0:
      cairo_arc(cr, kC, cy, r, 0, 2 * kPi);
      break;
    case 1:
      Polygon(cr, {kC - r * 0.62, cy - r, kC + r * 0.62, cy - r, kC + r, cy - r * 0.3, kC + r * 0.95, cy + r * 0.75,
                   kC + r * 0.55, cy + r * 1.05, kC - r * 0.55, cy + r * 1.05, kC - r * 0.95, cy + r * 0.75, kC - r,
                   cy - r * 0.3});
      break;
    default:
      Polygon(cr, {kC - r * 0.5, cy - r * 1.1, kC + r * 0.5, cy - r * 1.1, kC + r, cy + r * 0.2, kC + r * 0.8,
                   cy + r * 1.1, kC - r * 0.8, cy + r * 1.1, kC - r, cy + r * 0.2});
      break;
  }
}

void Star(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  std::vector<double> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between the full radius and 0.42 of it. Starting at
    // -90 degrees puts the first tip at the top, because y grows downwards.
    double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.42 : r;
    pts.push_back(cx + std::cos(a) * rr);
    pts.push_back(cy + std::sin(a) * rr);
  }
  cairo_new_path(cr);
  Polygon(cr, pts);
  art::Shade(cr, c, 0.25, 0.25);
  cairo_new_path(cr);
}

// Paints from the lowest part to the highest, so the order of the blocks decides what covers what.
// Missing parts start at stage 2; stage 1 looks the same as stage 0 here and differs only through
// Damage.
void DrawTank(cairo_t* cr, const Spec& s, uint32_t seed, int stage, int stages) {
  // Distance from the centre to the outer edge of a track. With hullW 25 and trackW 7.5 it is
  // 16.625, so 55% of each track shows beside the hull and the remaining 45% lies beneath it.
  double outer = s.hullW / 2 + s.trackW * 0.55;
  int broken = stage >= 2 ? 1 : 0;
  // Tracks.
  Track(cr, kC - outer, s.trackW, s.trackL, seed, broken && (seed & 1));
  // From stage 2 one track is broken, chosen by the parity of the seed. In the seeds Tank builds,
  // only set * 7 can be odd, so odd sets break the left track and even sets this one.
  Track(cr, kC + outer - s.trackW, s.trackW, s.trackL, seed + 5, broken && !(seed & 1));
  // Hull.
  cairo_new_path(cr);
  HullPath(cr, s);
  FillBody(cr, s, seed);
  art::Rim(cr, 1.2, 0.65);
  art::Outline(cr, 0.55, art::Darken(s.body, 0.75), 0.9);
  cairo_new_path(cr);
  double y0 = kC - s.hullL / 2, y1 = kC + s.hullL / 2;
  // Fenders over the track ends.
  for (int side = -1; side <= 1; side += 2) {
    double fx = side < 0 ? kC - outer - 0.3 : kC + outer - s.trackW + 0.3;
    for (int end = 0; end < 2; ++end) {
      // Only the right side can lose a fender: the rear one for an odd seed, the front one for an
      // even seed.
      if (stage >= 2 && end == (int)(seed % 2) && side == 1) continue;  // a fender torn off
      double fy = end ? y1 - 4 : kC - s.trackL / 2 - 0.5;
      cairo_new_path(cr);
      RoundRect(cr, fx, fy, s.trackW, 4.5, 1);
      art::Shade(cr, art::Darken(s.body, 0.05), 0.3, 0.35);
      art::Rim(cr, 0.5, 0.5);
    }
  }
  cairo_new_path(cr);
  if (s.skirts) {
    for (int side = -1; side <= 1; side += 2) {
      double fx = side < 0 ? kC - outer - 0.5 : kC + outer - s.trackW * 0.45 + 0.5;
      for (int k = 0; k < 4; ++k) {
        if (stage >= 3 && k == 2 && side < 0) continue;
        cairo_new_path(cr);
        // Four panels share the track length less 5 units at each end. For trackL 46 they start at
        // y = 6, 15, 24 and 33 and are 8.4 long, leaving gaps of 0.6. From stage 3 the left one at
        // 24 is missing.
        RoundRect(cr, fx, kC - s.trackL / 2 + 5 + k * (s.trackL - 10) / 4, s.trackW * 0.45, (s.trackL - 10) / 4 - 0.6,
                  0.6);
        art::Shade(cr, s.body, 0.3, 0.35);
        art::Rim(cr, 0.4, 0.5);
      }
    }
    cairo_new_path(cr);
  }
  // Engine deck: grille slats at the rear.
  double gw = s.hullW * 0.55;
  cairo_new_path(cr);
  RoundRect(cr, kC - gw / 2, y1 - 8.5, gw, 6.5, 1);
  art::SetRgb(cr, art::Darken(s.body, 0.45));
  cairo_fill(cr);
  for (double gx = kC - gw / 2 + 1.2; gx < kC + gw / 2 - 0.8; gx += 1.8) {
    cairo_rectangle(cr, gx, y1 - 8, 0.9, 5.5);
    art::SetRgb(cr, art::Lighten(s.body, 0.1));
    cairo_fill(cr);
  }
  // Exhausts.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, kC + side * (s.hullW / 2 - 3), y1 - 1.5, 1.3, 0, 2 * kPi);
    art::Dome(cr, Hex(0x3a3632), 0.3, 0.5);
    cairo_new_path(cr);
  }
  // Headlights at the front corners.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    // The lamp sits at the middle of the chamfer cut, moved 1.2 units inwards on both axes, so it
    // follows the corner when the hull size or chamfer changes.
    cairo_arc(cr, kC + side * (s.hullW / 2 - s.chamfer * 0.5 - 1.2), y0 + s.chamfer * 0.5 + 1.2, 1.1, 0, 2 * kPi);
    art::Dome(cr, Hex(0xd8d4b8), 0.6, 0.4);
    cairo_new_path(cr);
  }
  // Driver's hatch on the glacis.
  cairo_new_path(cr);
  RoundRect(cr, kC + s.hullW * 0.12, y0 + 3, 4.5, 3.5, 1);
  art::Shade(cr, art::Darken(s.body, 0.1), 0.3, 0.3);
  art::Rim(cr, 0.5, 0.6);
  cairo_new_path(cr);
  // Glacis seam.
  cairo_move_to(cr, kC - s.hullW / 2 + s.chamfer, y0 + s.chamfer + 1);
  cairo_line_to(cr, kC + s.hullW / 2 - s.chamfer, y0 + s.chamfer + 1);
  cairo_set_line_width(cr, 0.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_stroke(cr);
  // A light line half a unit below the dark one makes the seam look like a groove. It reuses the
  // line width set for the first stroke.
  cairo_move_to(cr, kC - s.hullW / 2 + s.chamfer, y0 + s.chamfer + 1.5);
  cairo_line_to(cr, kC + s.hullW / 2 - s.chamfer, y0 + s.chamfer + 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
  cairo_stroke(cr);

  // Rocket pods either side of the turret (player rocket tank).
  if (s.pods) {
    for (int side = -1; side <= 1; side += 2) {
      // Left edge of a pod 5.6 wide. The left pod gets one extra unit outwards, so the pair spans
      // 10.2 to 15.8 and 31.2 to 36.8. The turret is painted later and overlaps their inner edges.
      double px = kC + side * 10 - 2.8 - (side < 0 ? 1 : 0);
      cairo_new_path(cr);
      RoundRect(cr, px, kC - 9, 5.6, 15, 1.2);
      art::Shade(cr, art::Darken(s.body, 0.1), 0.3, 0.4);
      art::Rim(cr, 0.6, 0.6);
      for (int t = 0; t < 2; ++t) {
        cairo_new_path(cr);
        cairo_arc(cr, px + 1.5 + t * 2.6, kC - 7.8, 1.05, 0, 2 * kPi);
        art::SetRgb(cr, Hex(0x1e1c1a));
        cairo_fill(cr);
        cairo_arc(cr, px + 1.5 + t * 2.6, kC - 8.1, 0.5, 0, 2 * kPi);
        art::SetRgb(cr, Hex(0xc84a2a));
        cairo_fill(cr);
      }
    }
  }

  // Turret: contact darkening on the hull, then the turret itself.
  double ty = kC + s.turretY;
  cairo_new_path(cr);
  // The same outline 0.8 lower leaves a dark sliver behind the turret once the turret is painted
  // over it.
  TurretPath(cr, s, ty + 0.8);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  // Barrels lie under the turret front.
  Rgb gun = art::Darken(s.body, 0.08);
  // Barrels end at ty - 2, inside the turret outline, so the turret painted next hides their
  // square ends. For a gap of 10 and barrelX -1 the axes are at x = 18 and 28.
  if (s.barrels == 2) {
    Barrel(cr, kC + s.barrelX - s.barrelGap / 2, s.barrelW, s.barrelTip, ty - 2, s.brake, false, gun);
    Barrel(cr, kC + s.barrelX + s.barrelGap / 2, s.barrelW, s.barrelTip, ty - 2, s.brake, false, gun);
  } else {
    Barrel(cr, kC, s.barrelW, s.barrelTip, ty - 2, s.brake, s.extractor, gun);
  }
  cairo_new_path(cr);
  TurretPath(cr, s, ty);
  Spec top = s;  // the turret a shade lighter than the hull, so it reads as raised
  top.body = art::Lighten(s.body, 0.1);
  // Plain round turrets get a dome directly. The rest go through FillBody, with another seed so
  // that the camouflage does not simply continue the hull's; a camouflaged round turret then gets
  // its dome shading as a separate overlay.
  if (s.turretShape == 0 && !s.camo) {
    art::Dome(cr, top.body, 0.45, 0.45);
  } else {
    FillBody(cr, top, seed + 11);
    if (s.turretShape == 0) {  // round the painted dome off: light top left, dark rim
      double r = s.turretR;
      cairo_pattern_t* p = cairo_pattern_create_radial(kC - r * 0.35, ty - r * 0.35, r * 0.1, kC, ty, r * 1.05);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.3);
      cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
    }
  }
  art::Rim(cr, 1.2, 0.7);
  art::Outline(cr, 0.6, art::Darken(s.body, 0.75), 0.95);
  cairo_new_path(cr);
  // Mantlet.
  cairo_new_path(cr);
  // Wide enough to cover the barrel roots: 3 units beyond each axis for a pair, 2 beyond each side
  // of a single barrel. With the axes at 18 and 28 it spans 15 to 31.
  double mw = s.barrels == 2 ? s.barrelGap + 6 : s.barrelW + 4;
  RoundRect(cr, kC + (s.barrels == 2 ? s.barrelX : 0) - mw / 2, ty - s.turretR - 1.2, mw, 3.4, 1.2);
  art::Shade(cr, art::Darken(s.body, 0.05), 0.3, 0.4);
  art::Rim(cr, 0.5, 0.6);
  cairo_new_path(cr);
  // Rocket launcher box on the turret (enemy rocket tank).
  if (s.launcher) {
    for (int side = -1; side <= 1; side += 2) {
      // Unlike the pods, these boxes are painted after the turret and so lie on top of it. The
      // left one again sits one unit further out: 9.5 to 16.5 against 30.5 to 37.5.
      double bx = kC + side * 10 - 3.5 - (side < 0 ? 1 : 0);
      cairo_new_path(cr);
      RoundRect(cr, bx, kC - 10, 7, 17, 1);
      art::Shade(cr, art::Darken(s.mid, 0.05), 0.3, 0.4);
      art::Rim(cr, 0.7, 0.6);
      for (int r = 0; r < 2; ++r)
        for (int t = 0; t < 2; ++t) {
          cairo_new_path(cr);
          cairo_arc(cr, bx + 1.9 + t * 3.2, kC - 8.2 + r * 3, 1.2, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0x1e1c1a));
          cairo_fill(cr);
          cairo_arc(cr, bx + 1.9 + t * 3.2, kC - 8.5 + r * 3, 0.55, 0, 2 * kPi);
          art::SetRgb(cr, Hex(0xd05a2a));
          cairo_fill(cr);
        }
    }
  }
  // Commander's hatch, periscope and aerial.
  double hx = kC - s.turretR * 0.35, hy = ty + s.turretR * 0.25;
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, s.turretR * 0.34, 0, 2 * kPi);
  art::Dome(cr, art::Lighten(s.body, 0.05), 0.4, 0.4);
  art::Outline(cr, 0.4, art::Darken(s.body, 0.6), 0.8);
  cairo_new_path(cr);
  // Needs the last stage of a tank with at least three: stage 3 of 3 opens the hatch, stage 2 of 2
  // does not.
  if (stage >= stages && stages >= 3) {  // hatch blown open
    cairo_arc(cr, hx, hy, s.turretR * 0.28, 0, 2 * kPi);
    art::SetRgb(cr, Hex(0x141210));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  RoundRect(cr, kC + s.turretR * 0.25, ty - s.turretR * 0.3, 2.6, 2, 0.5);
  art::Shade(cr, Hex(0x40443e), 0.5, 0.3);
  cairo_new_path(cr);
  // The aerial, its foot and a thin line slanting back to the right, is gone from stage 2 on.
  if (stage < 2) {
    cairo_arc(cr, kC + s.turretR * 0.5, ty + s.turretR * 0.6, 0.8, 0, 2 * kPi);
    art::SetRgb(cr, Hex(0x222220));
    cairo_fill(cr);
    cairo_move_to(cr, kC + s.turretR * 0.5, ty + s.turretR * 0.6);
    cairo_line_to(cr, kC + s.turretR * 0.5 + 5, ty + s.turretR * 0.6 + 9);
    cairo_set_line_width(cr, 0.4);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
    cairo_stroke(cr);
  }
  // Insignia: a gold star for the players, a red one for the enemy.
  Star(cr, kC + s.turretR * 0.32, ty + s.turretR * 0.05 + (s.turretShape == 2 ? 2 : 0), s.turretR * 0.32, s.accent);
  if (s.player) {  // a yellow band across the rear deck
    cairo_rectangle(cr, kC - s.hullW / 2 + 1, y1 - 11, s.hullW - 2, 1.6);
    art::SetRgb(cr, s.accent, 0.85);
    cairo_fill(cr);
  } else {
    // Both squares sit one unit inside the hull edges and are collected in one path, so a single
    // fill paints the pair.
    cairo_rectangle(cr, kC - s.hullW / 2 + 1, y0 + s.chamfer + 3, 2.2, 2.2);
    cairo_rectangle(cr, kC + s.hullW / 2 - 3.2, y0 + s.chamfer + 3, 2.2, 2.2);
    art::SetRgb(cr, s.accent, 0.9);
    cairo_fill(cr);
  }
}

// Overlays burns on a finished tank, so it must run after DrawTank. Stage 0 or below adds nothing,
// and std::max keeps the division valid when stages is 0.
void Damage(cairo_t* cr, const Spec& s, uint32_t seed, int stage, int stages) {
  if (stage <= 0) return;
  double amount = static_cast<double>(stage) / std::max(1, stages);
  // Only on the tank itself: ATOP keeps the silhouette.
  cairo_push_group(cr);
  // The marks are collected in a group and laid on the tank in one step at the end. Including the
  // stage in the seed gives each stage its own scorch pattern.
  Scorch(cr, kC, kC, 16, amount, seed * 7 + stage);
  if (stage >= 2) {  // soot blackening the paint
    art::Glow(cr, kC + 3, kC - 2, 18, Hex(0x1a1814), 0.25 + 0.3 * amount);
  }
  // Depends on the share of damage, not the stage number. Stage 1 of 2 (0.5) has no hole, 2 of 3
  // (0.67) has one, and a last stage (1.0) has two. A tank with a single stage therefore gets two
  // holes at stage 1, without the soot above.
  if (amount >= 0.6) {  // shell holes with glowing edges
    art::Rng rng(seed + stage * 13);
    int holes = amount >= 0.99 ? 2 : 1;
    for (int i = 0; i < holes; ++i) {
      // Keeps the centres of the holes within the middle two thirds of the hull in both
      // directions.
      double x = kC + rng.Uniform(-s.hullW / 3, s.hullW / 3), y = kC + rng.Uniform(-s.hullL / 3, s.hullL / 3);
      art::Glow(cr, x, y, 4, Hex(0xff7a20), 0.7);
      cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
      art::SetRgb(cr, Hex(0x120e0c));
      cairo_fill(cr);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_save(cr);
  // The save and restore around this keep the ATOP operator from leaking into later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// stage runs from 0 (intact) to stages (worst).
Image Tank(TankKind kind, int set, int stage, int stages) {
  Spec s = SpecOf(kind, set);
  // Kinds are 50 apart and the sets add at most 28, so no two pairs of kind and set share a seed.
  // The stage is left out on purpose of continuity: the camouflage stays the same while a tank
  // takes damage.
  uint32_t seed = 1000u + static_cast<uint32_t>(kind) * 50u + set * 7u;
  return art::Render(48, 48, [&](cairo_t* cr) {
    DrawTank(cr, s, seed, stage, stages);
    Damage(cr, s, seed, stage, stages);
  });
}

namespace {

// Used by both GunBody and GunBarrel, so the two pictures match when one is laid over the other.
const Rgb kGunSteel = Hex(0x6c7a86);
const Rgb kGunTrim = Hex(0x48b8d8);

}  // namespace

// Draws the fixed base from the outside in: concrete, bolts, ring, dark well, stripes. rocket
// changes the stripe colour and the damage pattern; the shape stays the same.
Image GunBody(bool rocket, bool damaged) {
  return art::Render(48, 48, [&](cairo_t* cr) {
    // Octagonal concrete emplacement with a steel ring.
    std::vector<double> pts;
    for (int i = 0; i < 8; ++i) {
      // Starting at 22.5 degrees turns flat sides, not corners, to the four cell edges. The sides
      // then lie about 20.8 units from the centre.
      double a = kPi / 8 + i * kPi / 4;
      pts.push_back(kC + std::cos(a) * 22.5);
      pts.push_back(kC + std::sin(a) * 22.5);
    }
    cairo_new_path(cr);
    Polygon(cr, pts);
    art::Shade(cr, Hex(0x8c8a80), 0.25, 0.35);
    art::Texture(cr, Grain(48, 8, 4, 0.6, 71, 1.2), 1, 0.5);
    art::Rim(cr, 1.4, 0.6);
    art::Outline(cr, 0.5, Hex(0x3a3a36), 0.8);
    cairo_new_path(cr);
    // Bolts on the octagon.
    for (int i = 0; i < 8; ++i) {
      // Multiples of 45 degrees put the bolts at the middle of the flat sides, halfway between the
      // corners.
      double a = i * kPi / 4;
      cairo_arc(cr, kC + std::cos(a) * 18.5, kC + std::sin(a) * 18.5, 1.1, 0, 2 * kPi);
      art::Dome(cr, Hex(0x9a9890), 0.5, 0.5);
      cairo_new_path(cr);
    }
    // Turntable ring.
    cairo_arc(cr, kC, kC, 14, 0, 2 * kPi);
    art::Shade(cr, kGunSteel, 0.3, 0.4);
    art::Rim(cr, 1.0, 0.6);
    cairo_new_path(cr);
    // The dark disc leaves the steel visible as a ring from radius 11.5 to 14, and the stripes
    // from 12 to 13.2 fall within it.
    cairo_arc(cr, kC, kC, 11.5, 0, 2 * kPi);
    art::SetRgb(cr, art::Darken(kGunSteel, 0.45));
    cairo_fill(cr);
    // Warning stripes: cyan for the paralysing gun, orange for the rocket gun.
    Rgb trim = rocket ? Hex(0xe08a2a) : kGunTrim;
    for (int i = 0; i < 12; ++i) {
      double a = i * kPi / 6;
      cairo_new_path(cr);
      cairo_arc(cr, kC, kC, 13.2, a, a + kPi / 12);
      // The inner arc runs backwards so that the two arcs close into one curved band. Each band
      // takes 15 of every 30 degrees, leaving equal gaps.
      cairo_arc_negative(cr, kC, kC, 12.0, a + kPi / 12, a);
      cairo_close_path(cr);
      art::SetRgb(cr, trim, 0.9);
      cairo_fill(cr);
    }
    if (damaged) {
      cairo_push_group(cr);
      Scorch(cr, kC, kC, 20, 0.9, rocket ? 19 : 23);
      art::Rng rng(rocket ? 5 : 6);
      for (int i = 0; i < 4; ++i) {
        double x = kC + rng.Uniform(-18, 18), y = kC + rng.Uniform(-18, 18), a = rng.Uniform(0, 2 * kPi);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * 7, y + std::sin(a) * 7);
        // Both offsets are measured from the starting point, so the crack runs 7 units out and
        // then bends towards a point 11 units away, about 29 degrees further round.
        cairo_line_to(cr, x + std::cos(a + 0.5) * 11, y + std::sin(a + 0.5) * 11);
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.05, 0.04, 0.03, 0.8);
        cairo_stroke(cr);
      }
      cairo_pop_group_to_source(cr);
      // ATOP keeps the marks on the emplacement and the corners of the cell transparent. It is not
      // reset, so anything drawn after this block would inherit it.
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      cairo_paint(cr);
    }
  });
}

// Draws the turning part pointing up. The rails or the emitter come first because the head, a disc
// of radius 9.5, has to cover their lower ends.
Image GunBarrel(bool rocket, bool damaged) {
  return art::Render(48, 48, [&](cairo_t* cr) {
    Rgb steel = damaged ? art::Darken(kGunSteel, 0.25) : kGunSteel;
    if (rocket) {
      // Two rocket rails either side of the head.
      for (int side = -1; side <= 1; side += 2) {
        // The rails span x = 12.5 to 18.5 and 29.5 to 35.5. The head reaches from 14.5 to 33.5 and
        // so overlaps the inner part of both.
        double x = kC + side * 8.5 - 3;
        cairo_new_path(cr);
        RoundRect(cr, x, 6, 6, 22, 1.2);
        art::Shade(cr, steel, 0.3, 0.4);
        art::Rim(cr, 0.6, 0.6);
        cairo_new_path(cr);
        // A rocket lying on the rail.
        RoundRect(cr, x + 1.6, 4.5, 2.8, 16, 1.4);
        art::Shade(cr, Hex(0xc8c4b8), 0.3, 0.35);
        cairo_new_path(cr);
        cairo_move_to(cr, x + 1.6, 6.5);
        cairo_line_to(cr, x + 3, 3.2);
        cairo_line_to(cr, x + 4.4, 6.5);
        cairo_close_path(cr);
        art::SetRgb(cr, Hex(0xc83a22));
        cairo_fill(cr);
      }
    } else {
      // Paralysing emitter: a barrel wound with glowing coils.
      cairo_new_path(cr);
      RoundRect(cr, kC - 2.2, 3.5, 4.4, 20, 1.2);
      art::Shade(cr, steel, 0.3, 0.45);
      art::Rim(cr, 0.5, 0.6);
      for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // Coils start at y = 6, 9.6, 13.2 and 16.8. The top of the head is at 14.5, so it cuts
        // into the third and hides the fourth.
        RoundRect(cr, kC - 3.6, 6 + i * 3.6, 7.2, 1.8, 0.8);
        art::Shade(cr, damaged ? Hex(0x4a5a60) : Hex(0x5ac8e8), 0.4, 0.3);
      }
      cairo_new_path(cr);
      // A damaged emitter loses this glow, and its coils turn from bright cyan to dull grey-blue.
      if (!damaged) art::Glow(cr, kC, 4, 4, Hex(0x9af0ff), 0.8);
      cairo_new_path(cr);
      RoundRect(cr, kC - 3.2, 2.5, 6.4, 2.2, 1);
      art::Shade(cr, art::Lighten(steel, 0.1), 0.3, 0.4);
    }
    cairo_new_path(cr);
    // The turning head.
    cairo_arc(cr, kC, kC, 9.5, 0, 2 * kPi);
    art::Dome(cr, steel, 0.4, 0.45);
    art::Rim(cr, 0.8, 0.5);
    art::Outline(cr, 0.5, art::Darken(steel, 0.6), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, kC - 2.5, kC + 2, 3, 0, 2 * kPi);
    art::Dome(cr, art::Lighten(steel, 0.08), 0.4, 0.4);
    cairo_new_path(cr);
    RoundRect(cr, kC + 2, kC - 5, 3.5, 2.4, 0.6);
    art::SetRgb(cr, rocket ? Hex(0xe08a2a) : kGunTrim);
    cairo_fill(cr);
    if (damaged) {
      cairo_push_group(cr);
      // Centred 3 units above the head's centre so that the burn also reaches the barrels; ATOP
      // then drops whatever falls on the transparent part of the cell.
      Scorch(cr, kC, kC - 3, 12, 1.0, rocket ? 41 : 43);
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      cairo_paint(cr);
    }
  });
}

}  // namespace battle
