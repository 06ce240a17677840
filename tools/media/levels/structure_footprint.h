// Which cells a structure blocks, by its name and the level's tile set: the game puts hidden
// walls under these cells, so the validator must see them as the game will.
#pragma once

#include <string>
#include <vector>

struct StructureFootprint {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;  // top to bottom; 'X' a blocked cell, '.' a free one
  bool Blocks(int dx, int dy) const { return rows[dy][dx] == 'X'; }
};

// Empty (0 x 0) for an unknown name or tile set.
StructureFootprint FootprintOf(const std::string& name, int tileSet);
