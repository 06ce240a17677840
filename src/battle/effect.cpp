#include "battle/effect.h"

TList<TEffect> gEffects;
TList<TGameObject> gDrops;
TList<TGameObject> gCarriers;

// The effect passes come with the effect system; nothing is spawned before it.
int UpdateEffects() { return 0; }
