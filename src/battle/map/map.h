#pragma once
// The battlefield of one level: 19 x 16 cells of 48 pixels read from the level file, with
// the path costs the enemies plan by, the radar cells and the flag that the level is lost.
// Cells are named 0-based (grid, KindAt, HitCell, radar list) or 1-based (SpeedBonusAt,
// CanShootOverAt, IsPassableAt, SetOccupant); each operation says which.
#include <algorithm>
#include <array>
#include <memory>

#include "battle/map/level_file.h"
#include "battle/map/tile.h"
#include "platform/bank.h"
#include "platform/image.h"

class TMap;
class TUnit;

// The passes of other rooms that the ground pass runs at their place, handed in by the level
// frame; a pass left out is skipped.
struct TNestedGroundPasses {
  // Over the structures, under the units: respawn marks, decals, mines, track marks.
  int (*overStructures)() = nullptr;
  // Last: this frame's path costs.
  int (*pathCosts)(TMap& map) = nullptr;
};

class TMap {
 public:
  static constexpr int kCapacity = 50;

  virtual ~TMap();

  // Reads level `level` of gChapter into `file` and builds the map from it: cells, cost
  // bias, radar cells, decorations, structures, spawn cells, corners, tile set and tints.
  // What the file places on the map (guns, respawn points, enemy stock and attack caps) the
  // level's start takes from `file`. Answers 1 when built; 0 when the file is missing or
  // broken, after one line on standard output (the map then stays empty).
  virtual int Load(int level, TLevelFile& file);
  virtual int ComputeCorners();
  // 0-based: the kind of a water, ice or swamp cell, 0 for any other cell or outside.
  virtual int KindAt(int i, int j);
  // 0-based: answers 1 while the cell still stands, 0 when it was destroyed or is outside.
  virtual int HitCell(int i, int j, int power);
  virtual float SpeedBonusAt(int i, int j);
  virtual int CanShootOverAt(int i, int j);
  virtual int IsPassableAt(int i, int j);
  // The ground layer, decorations, water, structures, then the nested passes; every cell's
  // occupant is cleared.
  virtual int DrawGround(const TNestedGroundPasses& nested);
  // The wall layer, then what is drawn over it (the bonuses).
  virtual int DrawWalls(int (*overWalls)());
  virtual int SetOccupant(int i, int j, const std::shared_ptr<TUnit>& unit);

  // The 0-based cell, or null outside the map. Inline: the path costs and the units ask for
  // cells many times a frame from their own rooms.
  TTile* TileAt(int i, int j) const {
    if (i < 0 || j < 0 || i >= columns || j >= rows) return nullptr;
    return tiles[i][j].get();
  }
  // Replaces the 0-based cell; answers the new cell, or null outside the map.
  TTile* PutTile(int i, int j, TTilePtr tile);

  // [column][row], 0-based.
  std::array<std::array<TTilePtr, kCapacity>, kCapacity> tiles;
  std::array<std::array<int32_t, kCapacity>, kCapacity> costBias{};
  int columns = 0;
  int rows = 0;
  TImagePtr background;
  // "rect", the soft shadow under bricks and blocks.
  TImagePtr rectImage;
  int lost = 0;
  // 0-based (column, row) of each radar cell, two 16-bit values each, in file order.
  TBankPtr radarCells = CreateByteBuffer(0);

 private:
  bool InsideOneBased(int i, int j) const { return i >= 1 && j >= 1 && i <= columns && j <= rows; }
  void DrawBorderWater();
};

// The side panel covers the screen from this x: the battlefield a player sees ends here.
constexpr int gSidePanelX = 896;
// The left x of a line `width` pixels wide meant to start at `x`, moved only as far as it takes
// to keep it whole inside the visible battlefield, `margin` pixels from its edges.
inline int KeepInsideField(int x, int width, int margin) {
  return std::max(margin, std::min(x, gSidePanelX - margin - width));
}

extern std::shared_ptr<TMap> gMap;
// The tile set whose resource group is loaded, 1..4; 0 when none.
extern int gTileSet;
// 1 when infantry is scattered on this map: the player wants it and the map has room.
extern int gInfantryOnMap;
// 1-based cells where the player tanks appear: column, row.
extern std::array<int, 2> gP1Spawn;
extern std::array<int, 2> gP2Spawn;

// The least distance in cells from the point to a radar cell of gMap; 9999 without radar.
float DistanceToRadar(int cellX, int cellY);

// Whether the chapter and level are one of the five whose water runs off the map's edges.
bool IsBorderWaterLevel(int chapter, int level);
