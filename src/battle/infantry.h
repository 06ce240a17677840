#pragma once
// Men on foot scattered over the open cells of a map.
#include "platform/list.h"

class TMan;
extern TList<TMan> gInfantry;

int ScatterInfantry();
int UpdateInfantry();
