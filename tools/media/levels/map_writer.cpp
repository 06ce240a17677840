// The map file, all integers little-endian (int32 signed, byte unsigned):
//   byte        tile set 1..4
//   304 bytes   cell codes, column by column: byte 1 + 16*column + row (0-based)
//   304 bytes   path-cost bias, same order
//   int32 N     object records, then N times: int32 a, int32 b, int32 kind
//                 kinds 9..13 decorations centred on pixel (a, b),
//                 kinds 16/17 struct01/struct02 with top-left cell (a, b), 1-based
//   int32 G     paralysing guns, then G times int32 column, int32 row (0-based)
//   int32 R     respawn points, then R times int32 column, int32 row (1-based)
//   4 x int32   player 1 column, row, player 2 column, row (1-based)
//   7 bytes     stock of enemy kinds 1, 2, 3; attack caps on player 1, player 2, guns, radar
//   int32 K     rocket guns, then K times int32 column, int32 row (0-based)
// Nothing follows the rocket guns.
#include "map_writer.h"

namespace {

void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

void PutGuns(std::vector<std::uint8_t>& out, const std::vector<SourcePlace>& guns) {
  PutInt(out, static_cast<std::int32_t>(guns.size()));
  for (const SourcePlace& g : guns) {
    // The source names every cell 1-based; gun records are 0-based.
    PutInt(out, g.cell.column - 1);
    PutInt(out, g.cell.row - 1);
  }
}

}  // namespace

std::vector<std::uint8_t> CompileMap(const LevelSource& level) {
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(level.tileSet));
  for (int i = 0; i < kMapColumns; ++i)
    for (int j = 0; j < kMapRows; ++j) out.push_back(static_cast<std::uint8_t>(level.cells[i][j]));
  for (int i = 0; i < kMapColumns; ++i)
    for (int j = 0; j < kMapRows; ++j) out.push_back(static_cast<std::uint8_t>(level.bias[i][j]));

  PutInt(out, static_cast<std::int32_t>(level.decorations.size() + level.structures.size()));
  for (const SourceDecoration& d : level.decorations) {
    PutInt(out, d.x);
    PutInt(out, d.y);
    PutInt(out, d.kind);
  }
  for (const SourceStructure& s : level.structures) {
    PutInt(out, s.topLeft.column);
    PutInt(out, s.topLeft.row);
    PutInt(out, s.name == "struct01" ? 16 : 17);
  }

  PutGuns(out, level.paralysers);

  PutInt(out, static_cast<std::int32_t>(level.respawns.size()));
  for (const SourcePlace& r : level.respawns) {
    PutInt(out, r.cell.column);
    PutInt(out, r.cell.row);
  }

  PutInt(out, level.player1.column);
  PutInt(out, level.player1.row);
  PutInt(out, level.player2.column);
  PutInt(out, level.player2.row);

  for (int s : level.stock) out.push_back(static_cast<std::uint8_t>(s));
  for (int c : level.caps) out.push_back(static_cast<std::uint8_t>(c));

  PutGuns(out, level.rockets);
  return out;
}
