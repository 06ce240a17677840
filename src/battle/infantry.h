#pragma once
// Men on foot scattered over the open cells of a map.
#include "platform/list.h"

// A man on foot, drawn at (x + offsetX, y + offsetY). Blast rings kill him; the rest of
// his life comes with the infantry work.
class TMan {
 public:
  virtual ~TMan() = default;

  int x = 0, y = 0;  // his cell position in pixels
  int offsetX = 0, offsetY = 0;
  int dead = 0;
};
extern TList<TMan> gInfantry;
// 1 when infantry is scattered on this map: the player wants it and the map has room.
extern int gInfantryOnMap;

int ScatterInfantry();
int UpdateInfantry();
