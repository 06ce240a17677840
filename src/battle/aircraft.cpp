#include "battle/aircraft.h"

// Raids come with the air-raid work; until then the sky stays empty.
int SpawnAircraft(int) { return 0; }
