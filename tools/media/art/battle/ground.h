// The ground of each tile set (1 city, 2 jungle, 3 winter, 4 desert): the
// tiled battlefield backdrop, and patches of the same ground for the opaque
// pictures (structures, water and swamp cells) that must sit on it.
#pragma once

#include "image.h"

namespace battle {

constexpr int kBackdrop = 512;  // size of the tiled backdrop

// size x size ground that tiles; `details` adds the tile set's scattered
// features (cracks, leaves, sparkles, ripples).
art::Image Ground(int set, int size, bool details);

// A w x h window of the tile set's backdrop (its top-left corner), for the
// ground around opaque pictures: it is the backdrop itself, so only the fine
// grain changes where the picture meets it.
art::Image GroundPatch(int set, int w, int h);

// Average colour of the ground, for shore bands and dust.
art::Rgb GroundTone(int set);

}  // namespace battle
