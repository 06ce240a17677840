#include "battle/bomb.h"

// Bombs come with the bonus bomber; until then none falls.
int UpdateBombs() { return 0; }
