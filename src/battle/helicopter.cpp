#include "battle/helicopter.h"

// The helicopter comes with the supply drops; until then none flies.
int UpdateHelicopters() { return 0; }
