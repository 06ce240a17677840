/*
 * Looks up a structure's blocked cells in a fixed table keyed by name and tile set.
 */
#include "structure_footprint.h"

StructureFootprint FootprintOf(const std::string& name, int tileSet) {
  static const struct {
    const char* name;
    int tileSet;
    std::vector<std::string> rows;
  } kTable[] = {
      {"struct01", 1, {"XXX", "XXX"}},
      {"struct01", 2, {".XX", ".XX", "..."}},
      {"struct01", 3, {"XX", "XX", "XX", "XX"}},
      {"struct01", 4, {"XXX", "XXX", "XXX"}},
      {"struct02", 1, {"XX.", "XXX", ".X."}},
      {"struct02", 2, {".XX.", "XXXX", "XXXX", ".XX."}},
      {"struct02", 3, {"...", ".X.", "..."}},
      {"struct02", 4, {"XXX", "XXX"}},
  };
  for (const auto& e : kTable) {
    if (name == e.name && tileSet == e.tileSet) {
      // The width is taken from the first row alone, so all rows of an entry must be equally long.
      return {static_cast<int>(e.rows[0].size()), static_cast<int>(e.rows.size()), e.rows};
    }
  }
  return {};
}
