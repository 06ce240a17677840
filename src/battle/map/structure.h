#pragma once
// Buildings and other large objects: one picture over several cells, with a footprint of
// hidden blocking cells under it. What each looks like and blocks depends on the tile set.
#include <array>
#include <memory>

#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

// Up to 4 x 4 cells, [column offset][row offset] from the top-left cell.
struct TFootprint {
  int width = 0, height = 0;
  std::array<std::array<int, 4>, 4> blocked{};  // 1: the structure blocks the cell
  std::array<std::array<int, 4>, 4> cellKinds{};  // the blocking cell's kind number
};

// The footprint of "struct01" or "struct02" in the tile set; empty for anything else.
TFootprint StructureFootprint(const Text& name, int tileSet);

class TStructure {
 public:
  virtual ~TStructure() = default;
  // Stores the 1-based top-left cell and the picture, and puts hidden blocking cells
  // into gMap under the footprint.
  virtual int Init(const Text& name, int column, int row);
  virtual int Draw();

  TImagePtr image;
  TFootprint footprint;
  int column = 0, row = 0;
};

extern TList<TStructure> gStructures;

int AddStructure(const Text& name, int column, int row);
int DrawStructures();
