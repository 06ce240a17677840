/*
 * Gives the list of shells in flight its one definition.
 */
#include "battle/bullet.h"

TList<TBullet> gBullets;
