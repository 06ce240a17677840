// The two multi-cell structures of each tile set, drawn over their
// footprint's whole rectangle (the files are opaque JPEG, so free cells of
// the rectangle show the tile set's ground).
#pragma once

#include "image.h"

namespace battle {

// Size in cells of structure `index` (1 or 2) of tile set `set`.
void StructureCells(int set, int index, int& columns, int& rows);
art::Image Structure(int set, int index);

}  // namespace battle
