#include "battle/decal.h"

#include "battle/mine.h"

TList<TDecal> gDecals;

// Decals come with the effect system; the mines are drawn after them.
int UpdateDecals() { return UpdateMines(); }
