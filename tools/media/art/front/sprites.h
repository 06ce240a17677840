// The battlefield's own sprites, as the battle art program wrote them into the
// pack stage, for pictures that show units to the player (the help cards):
// what the player learns from them then looks exactly like the game.
#pragma once

#include <cairo.h>

#include <string>

#include "image.h"

namespace front {

// The pack stage the sprites are read from.
void SetSpriteStage(const std::string& dir);
// Frame `frame` (cells of cw x ch) of the picture at `path` below the stage;
// an empty image when it is missing or too small.
art::Image LoadSprite(const std::string& path, int cw, int ch, int frame = 0);
// Draws a sprite centred at (cx, cy), scaled and turned clockwise by `angle`
// radians, with a soft shadow down and to the right (light from the top left).
void PutSprite(cairo_t* cr, const art::Image& sprite, double cx, double cy, double scale, double angle = 0,
               double shadow = 3);

}  // namespace front
