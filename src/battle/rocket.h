#pragma once
// Rockets in flight.
#include "platform/list.h"

class TRocket;
extern TList<TRocket> gRockets;
