#include "battle/supply_crate.h"

// Crates come with the supply drops; until then none falls.
int UpdateSupplyCrates() { return 0; }
