/*
 * Builds the battlefield from a level file, answers questions about its cells and draws it. Load
 * checks the file, creates a tile per cell, places decorations and structures, and calls
 * ComputeCorners once the grid is full. DrawGround paints the flat layers and DrawWalls the wall
 * tiles over them, so it has to come second. HitCell and PutTile count cells from 0, SetOccupant
 * and the speed, shooting and passability queries from 1; a cell is 48 pixels wide and high.
 */
#include "battle/map/map.h"

#include <algorithm>

#include "battle/map/day_night.h"
#include "battle/map/decoration.h"
#include "battle/map/level_file.h"
#include "battle/map/structure.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/pack_file.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/system.h"

std::shared_ptr<TMap> gMap;
// Stays set between maps, so a level with the same tile set does not load the group again; 0
// before the first load.
int gTileSet = 0;
int gInfantryOnMap = 0;
std::array<int, 2> gP1Spawn{};
std::array<int, 2> gP2Spawn{};

namespace {

struct TTileSetLook {
  int particle[3];
  int dustTo[3];
  float dustToAlpha;
  int dustFrom[3];
  float dustFromAlpha;
  std::array<int, 3> day, night, dusk, dawn;
};

const TTileSetLook kLooks[4] = {
    {{200, 100, 100}, {220, 200, 160}, 0.0f, {182, 166, 136}, 0.35f,
     {230, 230, 230}, {180, 180, 210}, {230, 185, 165}, {230, 185, 165}},
    {{200, 160, 100}, {230, 200, 150}, 0.0f, {192, 166, 126}, 0.35f,
     {255, 255, 255}, {180, 180, 255}, {220, 175, 165}, {220, 175, 165}},
    {{80, 70, 50}, {200, 200, 160}, 0.0f, {172, 166, 126}, 0.35f,
     {210, 210, 210}, {120, 120, 160}, {220, 175, 165}, {220, 175, 165}},
    {{200, 180, 110}, {255, 200, 150}, 0.0f, {255, 200, 150}, 0.35f,
     {255, 255, 255}, {150, 150, 255}, {220, 175, 165}, {220, 175, 165}},
};

// A cell of the level file's code.
TTilePtr NewTileForCode(int code) {
  switch (code) {
    case 1: return NewTileOfKind(gKindBrick);
    case 2: return NewTileOfKind(gKindBlock);
    case 3: return NewTileOfKind(gKindRadar);
    case 4: return NewTileOfKind(gKindWater);
    case 5: return NewTileOfKind(gKindIce);
    case 6: return NewTileOfKind(gKindSwamp);
    case 7: return NewTileOfKind(gKindWeb);
    case 8: return NewTileOfKind(gKindHedgehog);
    default: return NewTileOfKind(gKindGround);
  }
}

void SwitchTileSet(int t) {
  if (gTileSet >= 1 && gTileSet <= 4) gResourceCache->UnloadGroup(u"TileSet" + IntToText(gTileSet));
  gResourceCache->LoadGroup(u"TileSet" + IntToText(t));
  gTileSet = t;
  const TTileSetLook& look = kLooks[t - 1];
  gColorGroundParticle = TColorFade::Create(255, 255, 255);
  gColorGroundParticle->SetTo(look.particle[0], look.particle[1], look.particle[2], 1.0f);
  gColorGroundParticle->SetFrom(look.particle[0], look.particle[1], look.particle[2], 1.0f);
  gColorGroundParticle->useAlpha = 1;
  if (gColorGroundDust) {
    gColorGroundDust->SetTo(look.dustTo[0], look.dustTo[1], look.dustTo[2], look.dustToAlpha);
    gColorGroundDust->SetFrom(look.dustFrom[0], look.dustFrom[1], look.dustFrom[2], look.dustFromAlpha);
    gColorGroundDust->useAlpha = 1;
  }
}

// Runs on each load, even when the tile set stays, so a change of the brightness slider takes
// effect with the next map. At 0.5 a tint of 230 becomes 115; without a main menu the tints stay
// as listed.
void SetTints(int t) {
  const TTileSetLook& look = kLooks[t - 1];
  const float brightness = gMainMenu ? gMainMenu->brightnessSlider->value : 1.0f;
  auto scaled = [brightness](const std::array<int, 3>& tint) {
    std::array<int, 3> out{};
    for (int k = 0; k < 3; ++k) out[k] = TruncInt(static_cast<float>(tint[k]) * brightness);
    return out;
  };
  gDayTint = scaled(look.day);
  gNightTint = scaled(look.night);
  gDuskTint = scaled(look.dusk);
  gDawnTint = scaled(look.dawn);
}

}  // namespace

bool IsBorderWaterLevel(int chapter, int level) {
  return (chapter == 4 && (level == 2 || level == 9 || level == 10)) || (chapter == 2 && level == 4) ||
         (chapter == 3 && level == 10);
}

TMap::~TMap() {
  // Cells and units must not keep each other alive.
  for (auto& column : tiles)
    for (auto& tile : column)
      if (tile) tile->occupant.reset();
}

TTile* TMap::PutTile(int i, int j, TTilePtr tile) {
  if (i < 0 || j < 0 || i >= columns || j >= rows) return nullptr;
  tiles[i][j] = std::move(tile);
  return tiles[i][j].get();
}

// Answers 0 when the file is refused; tiles, size and spawn cells then keep their former values,
// but radarCells is already empty. The caller finds the guns, respawn points and stock in file.
// ComputeCorners goes by gLevel, not by the level passed here, so both must hold the same number.
int TMap::Load(int level, TLevelFile& file) {
  radarCells = CreateByteBuffer(0);
  const Text path = u"Maps/" + IntToText(gChapter) + u"_" + IntToText(level) + u".map";
  file = TLevelFile();
  Text fault;
  if (!ReadLevelFile(OpenResource(path), file, fault, gTwoPlayers == 1)) {
    PrintLine(u"Level file " + path + u" refused: " + fault);
    return 0;
  }
  columns = gMapColumns;
  rows = gMapRows;
  const int t = file.tileSet;
  if (t != gTileSet) SwitchTileSet(t);
  SetTints(t);
  background = gResourceCache->GetImage(u"Sand1");
  rectImage = gResourceCache->GetImage(u"rect");

  int open = 0;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const int code = file.cells[i][j];
      tiles[i][j] = NewTileForCode(code);
      // Each radar takes four bytes, its column and then its row as 16-bit values counted from 0,
      // so the second radar starts at byte 4. DistanceToRadar relies on this layout.
      if (code == 3) {
        const int64_t at = BufferSize(radarCells);
        ResizeBuffer(radarCells, at + 4);
        PokeU16(radarCells, at, static_cast<uint16_t>(i));
        PokeU16(radarCells, at + 2, static_cast<uint16_t>(j));
      }
      // Ground, ice, swamp and web count as open; with fewer than 20 such cells the map gets no
      // infantry, whatever the option says.
      if (code == 0 || (code >= 5 && code <= 7) || code > 8) ++open;
    }
  }
  // The map decides on infantry for this level alone; the player's check box stays as it is.
  gInfantryOnMap = gInfantryOption == 1 && open >= 20 ? 1 : 0;

  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) costBias[i][j] = file.costBias[i][j];

  // Decorations take a and b as pixels, structures as 1-based cells; other kinds are passed over.
  for (const TLevelObject& object : file.objects) {
    switch (object.kind) {
      case gObjectEnv04: SpawnDecoration(u"env04", object.a, object.b); break;
      case gObjectEnv05: SpawnDecoration(u"env05", object.a, object.b); break;
      case gObjectEnv01: SpawnDecoration(u"env01", object.a, object.b); break;
      case gObjectEnv02: SpawnDecoration(u"env02", object.a, object.b); break;
      case gObjectEnv03: SpawnDecoration(u"env03", object.a, object.b); break;
      case gObjectStruct01: AddStructure(u"struct01", object.a, object.b); break;
      case gObjectStruct02: AddStructure(u"struct02", object.a, object.b); break;
      default: break;
    }
  }
  gP1Spawn = {file.player1Spawn.column, file.player1Spawn.row};
  gP2Spawn = {file.player2Spawn.column, file.player2Spawn.row};
  ComputeCorners();
  return 1;
}

// Each bit of the mask stands for one corner of a tile: 1 top left, 2 top right, 4 bottom left, 8
// bottom right. It is set when the three cells touching that corner are of the tile's own kind. In
// a lone 2 by 2 block of merging tiles the top left one gets 8, the top right one 4, the bottom
// left one 2 and the bottom right one 1.
int TMap::ComputeCorners() {
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const int k = KindAt(i, j);
      if (k == 0) continue;
      auto same = [&](int a, int b) { return KindAt(a, b) == k; };
      int mask = 0;
      if (same(i - 1, j - 1) && same(i, j - 1) && same(i - 1, j)) mask |= 1;
      if (same(i, j - 1) && same(i + 1, j - 1) && same(i + 1, j)) mask |= 2;
      if (same(i - 1, j) && same(i - 1, j + 1) && same(i, j + 1)) mask |= 4;
      if (same(i, j + 1) && same(i + 1, j + 1) && same(i + 1, j)) mask |= 8;
      tiles[i][j]->corners = mask;
    }
  }
  if (!IsBorderWaterLevel(gChapter, gLevel)) return 0;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      // Neighbours beyond the map do not match, yet on these levels DrawBorderWater continues the
      // water there, so edge water gets all four corners.
      const bool edge = i == 0 || j == 0 || i == columns - 1 || j == rows - 1;
      if (edge && tiles[i][j]->kind == gKindWater) tiles[i][j]->corners = 15;
    }
  }
  // Exceptions to the 15 just set, so they must follow it: 5 keeps the left corners, 10 the right,
  // 3 the top and 12 the bottom ones.
  auto set = [this](int i, int j, int mask) {
    if (TTile* tile = TileAt(i, j)) tile->corners = mask;
  };
  if (gChapter == 4 && gLevel == 9) {
    set(3, 0, 5);
    set(3, 15, 5);
  } else if (gChapter == 2 && gLevel == 4) {
    set(0, 5, 12);
    set(0, 8, 3);
    set(18, 5, 12);
    set(18, 8, 3);
  } else if (gChapter == 3 && gLevel == 10) {
    set(5, 0, 5);
    set(5, 15, 5);
    set(13, 0, 10);
    set(13, 15, 10);
    set(17, 0, 5);
    set(17, 15, 5);
  }
  return 0;
}

int TMap::KindAt(int i, int j) {
  const TTile* tile = TileAt(i, j);
  return tile && tile->merges ? tile->kind : 0;
}

// Answers 1 while the tile still stands, 0 when there was none or the hit destroyed it. The tile
// gets its position in pixels: cell 2, 3 lies at 96, 144.
int TMap::HitCell(int i, int j, int power) {
  TTile* tile = TileAt(i, j);
  if (!tile) return 0;
  if (tile->Hit(48 * i, 48 * j, power) != 1) return 1;
  // The hit may have replaced the map already; only a live map takes the ground.
  TTile* ground = PutTile(i, j, NewTileOfKind(gKindGround));
  if (ground) ground->cost = 15;
  return 0;
}

// Cells outside the map answer 0 here and in the two queries below, so beyond the edge nothing is
// passable or can be shot over.
float TMap::SpeedBonusAt(int i, int j) {
  return InsideOneBased(i, j) ? tiles[i - 1][j - 1]->SpeedBonus() : 0.0f;
}

int TMap::CanShootOverAt(int i, int j) { return InsideOneBased(i, j) ? tiles[i - 1][j - 1]->CanShootOver() : 0; }

int TMap::IsPassableAt(int i, int j) { return InsideOneBased(i, j) ? tiles[i - 1][j - 1]->IsPassable() : 0; }

// An occupant lasts until the next DrawGround clears it, so it has to be set anew for each frame.
// Cells outside the map are ignored.
int TMap::SetOccupant(int i, int j, const std::shared_ptr<TUnit>& unit) {
  if (InsideOneBased(i, j)) tiles[i - 1][j - 1]->occupant = unit;
  return 0;
}

namespace {

void GroundDrawingState() {
  SetDrawColor(255, 255, 255);
  SetBlendMode(BlendAlpha);
  gColorAmbient->Apply();
  SetDrawAlpha(1.0f);
  SetDrawRotation(0.0f);
  SetDrawScale(1.0f, 1.0f);
}

}  // namespace

// Goes from bottom to top: background, flat tiles, decorations, water, border water, structures
// and then the nested passes, either of which may be empty.
int TMap::DrawGround(const TNestedGroundPasses& nested) {
  GroundDrawingState();
  TileImageOverViewport(background, 0.0f, 0.0f, 0);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      TTile& tile = *tiles[i][j];
      if (tile.wall == 0 && tile.kind != gKindWater) tile.Draw(48 * i, 48 * j);
      tile.occupant.reset();
    }
  }
  DrawDecorations();
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      if (tiles[i][j]->kind == gKindWater) tiles[i][j]->Draw(48 * i, 48 * j);
  if (IsBorderWaterLevel(gChapter, gLevel)) DrawBorderWater();
  DrawStructures();
  if (nested.overStructures) nested.overStructures();
  if (nested.pathCosts) nested.pathCosts(*this);
  return 0;
}

// Repeats the edge water one cell beyond the left, top and bottom and three cells beyond the
// right, at x = 912, 960 and 1008 for 19 columns.
void TMap::DrawBorderWater() {
  auto draw = [this](int i, int j, int x, int y) {
    if (tiles[i][j]->kind == gKindWater) tiles[i][j]->Draw(x, y);
  };
  const int last = columns - 1;
  const int bottom = rows - 1;
  for (int i = 0; i < columns; ++i) {
    draw(i, 0, 48 * i, -48);
    draw(i, bottom, 48 * i, 48 * rows);
  }
  for (int j = 0; j < rows; ++j) {
    draw(0, j, -48, 48 * j);
    for (int k = 0; k < 3; ++k) draw(last, j, 48 * (columns + k), 48 * j);
  }
  // The loops above do not reach the diagonal corners, which repeat the map's corner cells.
  draw(0, 0, -48, -48);
  draw(0, bottom, -48, 48 * rows);
  for (int k = 0; k < 3; ++k) {
    draw(last, 0, 48 * (columns + k), -48);
    draw(last, bottom, 48 * (columns + k), 48 * rows);
  }
}

int TMap::DrawWalls(int (*overWalls)()) {
  GroundDrawingState();
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j)
      if (tiles[i][j]->wall != 0) tiles[i][j]->Draw(48 * i, 48 * j);
  if (overWalls) overWalls();
  return 0;
}

// Gives 9999 when there is no map or no radar. Radar cells are compared as stored, counted from 0.
float DistanceToRadar(int cellX, int cellY) {
  float best = 9999.0f;
  if (!gMap) return best;
  for (int64_t at = 0; at + 4 <= BufferSize(gMap->radarCells); at += 4) {
    const float d = PointDistance(static_cast<float>(PeekU16(gMap->radarCells, at)),
                                  static_cast<float>(PeekU16(gMap->radarCells, at + 2)),
                                  static_cast<float>(cellX), static_cast<float>(cellY));
    if (d < best) best = d;
  }
  return best;
}
