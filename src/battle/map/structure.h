#pragma once
// Buildings and other large objects: one picture over several cells, with a footprint of
// hidden blocking cells under it. What each looks like and blocks depends on the tile set.
#include <memory>

#include "battle/map/structure_footprint.h"
#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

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
