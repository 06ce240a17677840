/*
 * Places large objects on the map: one picture drawn whole, over cells put into gMap that do the
 * blocking. gMap and gTileSet must be set first, since the footprint depends on the tile set and
 * the cells go straight into the grid.
 */
#include "battle/map/structure.h"

#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "core/color_presets.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"

TList<TStructure> gStructures;

int TStructure::Init(const Text& name, int topColumn, int topRow) {
  column = topColumn;
  row = topRow;
  image = gResourceCache->GetImage(name);
  footprint = StructureFootprint(name, gTileSet);
  if (!gMap) return 0;
  for (int a = 0; a < footprint.width; ++a) {
    for (int b = 0; b < footprint.height; ++b) {
      if (!footprint.blocked[a][b]) continue;
      // PutTile counts cells from 0 while column and row count from 1: column 5 with a = 2 lands
      // on index 6.
      TTile* placed = gMap->PutTile(column - 1 + a, row - 1 + b, NewTileOfKind(footprint.cellKinds[a][b]));
      if (!placed) continue;  // off the map
      if (placed->kind == gKindHedgehog) placed->wall = 0;
      // TBlock::Draw and THedgehog::Draw return at once for a hidden cell, so only the structure's
      // picture shows.
      placed->hidden = 1;
    }
  }
  return 0;
}

int TStructure::Draw() {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.0f, 1.0f);
  gColorAmbient->Apply();
  DrawImageFrame(image, static_cast<float>(48 * (column - 1)), static_cast<float>(48 * (row - 1)), 0);
  return 0;
}

int AddStructure(const Text& name, int column, int row) {
  auto structure = std::make_shared<TStructure>();
  structure->Init(name, column, row);
  ListAppend(gStructures, structure);
  return 0;
}

int DrawStructures() {
  for (const auto& structure : gStructures) structure->Draw();
  return 0;
}
