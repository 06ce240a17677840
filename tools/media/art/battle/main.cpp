// Draws every picture of the battlefield into the pack stage.
//   art_battle <pack stage> <contact sheet folder> <manifest file>
#include <cstdio>

#include "catalog.h"
#include "gfx.h"
#include "tile_sets.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: art_battle <pack stage> <contact folder> <manifest>\n");
    return 2;
  }
  art::Catalog catalog;
  battle::AddTileSets(catalog);
  battle::AddGfx(catalog);
  return catalog.Run(argv[1], argv[2], argv[3], "Battlefield art");
}
