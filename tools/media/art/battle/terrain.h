// Terrain cells of each tile set: walls (brick, cracked brick, block, web,
// hedgehog), the rubble a brick leaves, and the merging water, swamp and ice
// strips. All cells are 48 x 48 and drawn at their top-left corner.
#pragma once

#include <vector>

#include "image.h"

namespace battle {

constexpr int kCell = 48;

// variant 0 or 1 (the tile sets with two brick looks); cracked adds the damage.
art::Image Brick(int set, int variant, bool cracked);
art::Image Rubble(int set);
art::Image Block(int set);
art::Image Web(int set);
art::Image Hedgehog(int set);
// 64 frames: animation step * 16 + corner mask.
std::vector<art::Image> Water(int set);
// 16 frames, one per corner mask.
std::vector<art::Image> Swamp(int set);
// 16 frames, one per corner mask, transparent around the sheet.
std::vector<art::Image> Ice(int set);
// The soft square shadow under walls.
art::Image WallShadow();

}  // namespace battle
