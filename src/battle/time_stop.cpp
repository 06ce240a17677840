#include "battle/time_stop.h"

int gTimeStopActive = 0;
int gTimeStopStart = 0;
