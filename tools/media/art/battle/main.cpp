// Draws every picture of the battlefield into the pack stage.
//   art_battle <pack stage> <contact sheet folder> <manifest file> [<level sources>]
// With the level sources it also draws a preview frame of a level per tile set.
#include <cstdio>

#include "catalog.h"
#include "gfx.h"
#include "scene.h"
#include "tile_sets.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: art_battle <pack stage> <contact folder> <manifest> [<level sources>]\n");
    return 2;
  }
  art::Catalog catalog;
  battle::AddTileSets(catalog);
  battle::AddGfx(catalog);
  int status = catalog.Run(argv[1], argv[2], argv[3], "Battlefield art");
  if (status == 0 && argc == 5 && !battle::WriteScenes(argv[1], argv[4], argv[2])) status = 1;
  return status;
}
