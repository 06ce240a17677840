#pragma once
// Tank and gun shells in flight.
#include "platform/list.h"

class TBullet;
extern TList<TBullet> gBullets;
