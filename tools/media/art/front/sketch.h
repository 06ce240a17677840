// Illustrations of the battlefield for the help pictures and emblems: units,
// structures, terrain and bonus symbols, seen from above (pointing up at
// angle 0) and lit from the top left. Sizes are in output pixels.
#pragma once

#include <cairo.h>

#include "kit.h"

namespace front {

enum class TankKind { Player, Light, Medium, Heavy, Rocket };

// A tank centred at (cx, cy), `len` long, turned by `angle` radians clockwise.
void SketchTank(cairo_t* cr, double cx, double cy, double len, double angle, TankKind kind, Rgb paint);
// A fixed gun on its square base; rocket guns carry a launcher.
void SketchGun(cairo_t* cr, double cx, double cy, double size, double angle, bool rocket);
// The radar: a dish on a plinth inside a sandbag ring.
void SketchRadar(cairo_t* cr, double cx, double cy, double size);
// Terrain cells of `size` with the top-left at (x, y).
void SketchBrick(cairo_t* cr, double x, double y, double size, Rgb brick);
void SketchBlock(cairo_t* cr, double x, double y, double size);
void SketchWater(cairo_t* cr, double x, double y, double size);
void SketchSwamp(cairo_t* cr, double x, double y, double size);
void SketchGround(cairo_t* cr, double x, double y, double w, double h, Rgb tone, unsigned seed);
void SketchHedgehog(cairo_t* cr, double cx, double cy, double size);
void SketchWire(cairo_t* cr, double x, double y, double size);
// A bonus symbol 0..8: star, strike, defend, repair, timestop, live, nuke, immort, mines.
void SketchBonus(cairo_t* cr, double cx, double cy, double size, int kind);
// Aircraft and men, pointing up.
void SketchFighter(cairo_t* cr, double cx, double cy, double span);
void SketchBomber(cairo_t* cr, double cx, double cy, double span);
void SketchHelicopter(cairo_t* cr, double cx, double cy, double len);
void SketchMan(cairo_t* cr, double cx, double cy, double size, double angle, Rgb uniform);
// A five-pointed star path.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);

}  // namespace front
