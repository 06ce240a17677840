/*
 * Turns a structure's name and tile set into the grid of cells it blocks, from small text drawings
 * parsed row by row.
 */
#include "battle/map/structure_footprint.h"

#include <initializer_list>
#include <string_view>

#include "battle/map/tile.h"

namespace {

// Rows top to bottom: 'B' a block, 'H' a hedgehog, '.' a free cell.
TFootprint FromRows(std::initializer_list<std::string_view> rows) {
  TFootprint footprint;
  footprint.height = static_cast<int>(rows.size());
  int b = 0;
  for (std::string_view line : rows) {
    // The last row sets the width, so the rows of a drawing must be equally long, and neither side
    // may exceed the 4 cells of the arrays.
    footprint.width = static_cast<int>(line.size());
    for (int a = 0; a < footprint.width; ++a) {
      if (line[a] == '.') continue;
      footprint.blocked[a][b] = 1;
      footprint.cellKinds[a][b] = line[a] == 'H' ? gKindHedgehog : gKindBlock;
    }
    ++b;
  }
  return footprint;
}

}  // namespace

TFootprint StructureFootprint(const Text& name, int tileSet) {
  const Text lower = ToLowerCase(name);
  if (lower == u"struct01") {
    switch (tileSet) {
      case 1: return FromRows({"BBB", "BBB"});
      // Gives a 3 x 3 footprint whose column 0 and row 2 stay free.
      case 2: return FromRows({".HH", ".HH", "..."});
      case 3: return FromRows({"BB", "BB", "BB", "BB"});
      case 4: return FromRows({"BBB", "BBB", "BBB"});
    }
  } else if (lower == u"struct02") {
    switch (tileSet) {
      case 1: return FromRows({"BB.", "BBB", ".B."});
      case 2: return FromRows({".BB.", "BBBB", "BBBB", ".BB."});
      case 3: return FromRows({"...", ".H.", "..."});
      case 4: return FromRows({"HHH", "BBB"});
    }
  }
  // An unknown name or a tile set outside 1..4 ends here with size 0 x 0, so TStructure::Init
  // places no cell.
  return {};
}
