#include "battle/bonus_bomber.h"

// The bomber comes with its own work; until then none flies.
int UpdateBonusBombers() { return 0; }

int SpawnBonusBomber(int, int, int) { return 0; }
