#pragma once
// Bonuses: what may drop in a level, and the ones lying on the map.
#include "platform/list.h"
#include "platform/text.h"

class TBonus;
extern TList<TBonus> gBonuses;

// How many of each kind may drop in this level, and how many did.
extern int gDropCapStar, gDropCapStrike, gDropCapDefend, gDropCapRepair, gDropCapTimestop, gDropCapLive,
    gDropCapNuke, gDropCapImmort, gDropCapMines;
extern int gDropCountStar, gDropCountStrike, gDropCountDefend, gDropCountRepair, gDropCountTimestop,
    gDropCountLive, gDropCountNuke, gDropCountImmort, gDropCountMines;
// 1 while the radar's walls are fortified.
extern int gBaseFortified;

// A bonus of the kind ("star", "strike", ...) lying at pixel (x, y).
int SpawnBonus(const Text& kind, int x, int y);
// Steps and draws the bonuses; called after the walls.
int UpdateBonuses();
