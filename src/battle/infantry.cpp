#include "battle/infantry.h"

TList<TMan> gInfantry;
int gInfantryOnMap = 0;

// Infantry comes later; a level has none yet.
int ScatterInfantry() { return 0; }

int UpdateInfantry() { return 0; }
