#pragma once
// The time stop: while active only the players' tanks and shells move.
extern int gTimeStopActive;
extern int gTimeStopStart;  // game time the stop began
