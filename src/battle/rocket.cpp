/*
 * Defines the one global list of rockets.
 */
#include "battle/rocket.h"

TList<TRocket> gRockets;
