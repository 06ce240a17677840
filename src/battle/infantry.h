#pragma once
// Men on foot scattered over the open cells of a map.
#include "platform/list.h"

class TMan;
extern TList<TMan> gInfantry;
// 1 when infantry is scattered on this map: the player wants it and the map has room.
extern int gInfantryOnMap;

int ScatterInfantry();
int UpdateInfantry();
