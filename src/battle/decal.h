#pragma once
// Craters, rubble and blood on the ground, drawn under the units.
#include "platform/list.h"

class TDecal;
extern TList<TDecal> gDecals;

// Draws the decals, then the mines.
int UpdateDecals();
