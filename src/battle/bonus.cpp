/*
 * Defines the bonus list and each kind's drop cap and count, none of which spawning or updating
 * touches here.
 */
#include "battle/bonus.h"

TList<TBonus> gBonuses;

// Kinds that start at 0 may not drop until their cap is raised.
int gDropCapStar = 1, gDropCapStrike = 2, gDropCapDefend = 2, gDropCapRepair = 2, gDropCapTimestop = 2,
    gDropCapLive = 1, gDropCapNuke = 0, gDropCapImmort = 0, gDropCapMines = 0;
int gDropCountStar = 0, gDropCountStrike = 0, gDropCountDefend = 0, gDropCountRepair = 0, gDropCountTimestop = 0,
    gDropCountLive = 0, gDropCountNuke = 0, gDropCountImmort = 0, gDropCountMines = 0;
int gBaseFortified = 0;

// Bonuses come later; nothing lies on the map yet.
int SpawnBonus(const Text&, int, int) { return 0; }

int UpdateBonuses() { return 0; }
