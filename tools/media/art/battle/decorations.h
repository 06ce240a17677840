// The five ground decorations of each tile set ("env01".."env05"): small
// objects the map scatters on the ground, drawn centred at a random turn.
#pragma once

#include "image.h"

namespace battle {

// Canvas size of decoration `index` (1..5) of tile set `set`.
int DecorationSize(int set, int index);
art::Image Decoration(int set, int index);

}  // namespace battle
