// Effects and small battlefield pictures: muzzle flash, shells, rockets and
// their flame, explosions, sparks, smoke, debris, glows, craters, blood,
// track marks, shield bubble, paralysis, headlights, circles and men.
// Pictures the game draws additively are lit on black.
#pragma once

#include <vector>

#include "image.h"

namespace battle {

art::Image MuzzleFlash();                 // "shoot" 48x48, flash above (24, 34)
std::vector<art::Image> Shell();          // "bullet" 5 x 24x24, additive
std::vector<art::Image> Spark();          // "iskra" 19 x 16x16, additive, head at the left
art::Image Missile();                     // "Rocket" 24x72, pointing up
art::Image MissileFlame();                // "Rocket_Fire" 24x72, additive
std::vector<art::Image> Fireball();       // "Explosion" 26 x 64x64, alpha blended
std::vector<art::Image> FirePuff(int size, bool ring);  // "Explosion3" / "Explosion2", additive
std::vector<art::Image> Clod();           // "Particle32" 11 x 32x32
std::vector<art::Image> Shard();          // "Oskolok" 11 x 16x16
art::Image SmokePuff();                   // "Smoke" 64x64
art::Image Glow();                        // "Shadow" 128x128, additive
art::Image TrailDot();                    // "Circ" 64x64, additive (BMP)
art::Image BlastRing();                   // "Circ2" 128x128, additive
art::Image TrackMark(bool across);        // "Track" / "Track90" 48x48, additive
art::Image Headlights();                  // "HeadLights" 192x192
art::Image TeamCircle();                  // "circle" 48x48
art::Image RespawnPad();                  // "respawn" 48x48
std::vector<art::Image> Shield();         // "Cupol" 11 x 48x48, additive
std::vector<art::Image> Paralysis();      // "Paralize" 5 x 48x48, additive
art::Image Crater(int variant);           // "Voronka" / "Voronka2" 64x64
art::Image NukeCrater();                  // "nukeexp" 192x192
art::Image Blood();                       // "blood" 32x32
std::vector<art::Image> Man();            // "man" 9 x 18x18

}  // namespace battle
