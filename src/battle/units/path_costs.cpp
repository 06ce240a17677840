/*
 * Rebuilds the tile costs in three passes whose order matters: terrain with bias and the players'
 * lines of fire, then units, then structures. Later passes adjust or overwrite what earlier ones
 * set, and the path finder enters only cells whose cost is below gBlockedCost.
 */
#include "battle/units/path_costs.h"

#include <algorithm>

#include "battle/map/map.h"
#include "battle/map/structure.h"
#include "battle/map/tile.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "platform/bank.h"
#include "platform/mathdeg.h"

namespace {

bool Blocking(int kind) { return kind == gKindBlock || kind == gKindWater || kind == gKindHedgehog; }

}  // namespace

int UpdateCosts(TMap& map) {
  for (int i = 0; i < map.columns; ++i) {
    for (int j = 0; j < map.rows; ++j) {
      TTile& tile = *map.tiles[i][j];
      int cost = 15;
      switch (tile.kind) {
        case gKindBlock:
        case gKindWater:
        case gKindHedgehog: cost = gBlockedCost; break;
        case gKindBrick: cost = 100; break;
        case gKindIce: cost = 10; break;
        case gKindSwamp: cost = 30; break;
        case gKindRadar: cost = 0; break;
        default: cost = 15; break;
      }
      cost -= map.costBias[i][j];
      for (TUnit* player : {static_cast<TUnit*>(gPlayer1.get()), static_cast<TUnit*>(gPlayer2.get())})
        if (player && player->frozen == 0 && player->LineOfFire(i, j) == 1) cost += 35;
      cost = std::clamp(cost, 0, gBlockedCost);
      // A positive bias could bring a blocking tile under the limit and open it to the path
      // finder, so the limit is set again.
      if (Blocking(tile.kind)) cost = gBlockedCost;
      tile.SetCost(cost);
    }
  }
  for (const auto& unit : gUnits) {
    const int c = TruncInt(unit->x / 48.0 - 1.0);
    const int r = TruncInt(unit->y / 48.0 - 1.0);
    if (unit->side == gSideGun) {
      for (int a = std::max(c - 2, 1); a <= std::min(c + 2, map.columns - 1); ++a) {
        for (int b = std::max(r - 2, 1); b <= std::min(r + 2, map.rows - 1); ++b) {
          TTile& tile = *map.tiles[a][b];
          // Stopping one short of the limit keeps ground near guns passable, though dear.
          // Overlapping guns add up: before the cap, 15 becomes 65, then 115.
          tile.SetCost(std::min(tile.cost + 50, gBlockedCost - 1));
          if (Blocking(tile.kind)) tile.SetCost(gBlockedCost);
        }
      }
    }
    TTile* own = map.TileAt(c, r);
    if (!own) continue;
    // FindPath refuses a goal at gBlockedCost, so staying 10 below it leaves an occupied cell
    // usable as a target.
    own->SetCost(gBlockedCost - 10);
    if (unit->side == gSideEnemy && unit->pathStatus == gPathFound) {
      const int n = unit->pathCount;
      auto pairIs = [&](int k) {
        return PeekU16(unit->path, 4 * k) == c && PeekU16(unit->path, 4 * k + 2) == r;
      };
      // The last pair is the goal, so with 6 pairs a tank on pair 4 or 3 is one or two steps away.
      if ((n >= 2 && pairIs(n - 2)) || (n >= 3 && pairIs(n - 3))) own->SetCost(gBlockedCost);
    }
  }
  for (const auto& structure : gStructures) {
    const TFootprint& footprint = structure->footprint;
    for (int a = 0; a < footprint.width; ++a)
      for (int b = 0; b < footprint.height; ++b)
        if (footprint.blocked[a][b])
          if (TTile* tile = map.TileAt(structure->column - 1 + a, structure->row - 1 + b)) tile->SetCost(gBlockedCost);
  }
  return 0;
}
