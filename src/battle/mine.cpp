#include "battle/mine.h"

TList<TMine> gMines;

// Mines come with the mine and time-stop work.
int UpdateMines() { return 0; }
