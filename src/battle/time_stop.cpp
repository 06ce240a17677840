/*
 * Holds the time-stop state, off at start, and its timer.
 */
#include "battle/time_stop.h"

int gTimeStopActive = 0;
int gTimeStopStart = 0;
std::shared_ptr<TTimeStop> gTimeStop = std::make_shared<TTimeStop>();
