#include "battle/helicopter.h"

// The helicopter comes with the supply drops; until then none flies and none is called.
int UpdateHelicopters() { return 0; }
int SpawnHelicopter(int, int, int) { return 0; }
