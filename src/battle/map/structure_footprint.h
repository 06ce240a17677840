#pragma once
// The cells a structure blocks under its picture, by its name and the tile set; the level file
// reader checks with it that a structure lies inside the map.
#include <array>

#include "platform/text.h"

// Up to 4 x 4 cells, [column offset][row offset] from the top-left cell.
struct TFootprint {
  int width = 0, height = 0;
  std::array<std::array<int, 4>, 4> blocked{};  // 1: the structure blocks the cell
  std::array<std::array<int, 4>, 4> cellKinds{};  // the blocking cell's kind number
};

// The footprint of "struct01" or "struct02" in the tile set; empty for anything else.
TFootprint StructureFootprint(const Text& name, int tileSet);
