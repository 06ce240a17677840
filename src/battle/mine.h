#pragma once
// Mines laid on the ground.
#include "platform/list.h"

class TMine;
extern TList<TMine> gMines;

int UpdateMines();
