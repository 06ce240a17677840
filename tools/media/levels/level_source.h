// A level as written in its readable source: the grid of cell codes plus the named lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMapColumns = 19;
constexpr int kMapRows = 16;
constexpr int kCellPixels = 48;

// Cell codes of the map file.
enum CellCode : int {
  kCellGround = 0,
  kCellBrick = 1,
  kCellBlock = 2,
  kCellRadar = 3,
  kCellWater = 4,
  kCellIce = 5,
  kCellSwamp = 6,
  kCellWeb = 7,
  kCellHedgehog = 8,
};

// A cell named the way the source and the game's spawn lines name it: 1-based column and row.
struct CellPos {
  int column = 0;
  int row = 0;
  bool operator==(const CellPos&) const = default;
};

struct SourceStructure {
  std::string name;  // "struct01" or "struct02"
  CellPos topLeft;
  int line = 0;
};

struct SourceDecoration {
  int kind = 0;  // object kind of the map file (9..13)
  int x = 0;     // pixel the image is centred on
  int y = 0;
  int line = 0;
};

// A placed thing (gun, respawn point) together with the source line that placed it.
struct SourcePlace {
  CellPos cell;
  int line = 0;
};

// One refusal: which rule, where, and what is wrong.
struct LevelProblem {
  std::string rule;
  int line = 0;  // 0 when the problem is not tied to one line
  std::string message;
};

struct LevelSource {
  std::string title;
  int tileSet = 0;
  // Cell codes and path-cost reductions, indexed [column][row] 0-based like the map file.
  std::array<std::array<int, kMapRows>, kMapColumns> cells{};
  std::array<std::array<int, kMapRows>, kMapColumns> bias{};
  std::vector<SourceStructure> structures;
  std::vector<SourceDecoration> decorations;
  std::vector<SourcePlace> paralysers;
  std::vector<SourcePlace> rockets;
  std::vector<SourcePlace> respawns;
  CellPos player1;  // column 0 while the source names none
  CellPos player2;
  std::array<int, 3> stock{};  // enemy kinds 1, 2, 3
  std::array<int, 4> caps{};   // attackers on player 1, player 2, the guns, the radar
};

// Reads a level source. Syntax faults and grid characters that are no cell code land in
// problems; whatever could be read is still returned.
LevelSource ParseLevelSource(const std::string& text, std::vector<LevelProblem>& problems);

// The source character of each cell code, in code order ("." ground, "#" brick, ...).
char CellCodeChar(int code);
