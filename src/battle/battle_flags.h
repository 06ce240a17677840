#pragma once
// Flags of the running level that every room of the battle reads. They sit below the rooms, so
// a cell, a shell or a puff of smoke can ask whether time stands without knowing who stopped
// it. (The game clock's own pause, gClockPaused, lives with the clock in core.)

// 1 while the time stop is on: only the players' tanks and shells move.
inline int gTimeStopActive = 0;
// The game time the time stop began; effects that freeze shift their life by the time since.
inline int gTimeStopStart = 0;

// 1 once the level is won: its outcome is settled, so what still hits a player's tank while the
// battle runs on under the closing message costs it nothing.
inline int gLevelWon = 0;

// 1 while the radar's walls are fortified; the enemies then leave the radar alone.
inline int gBaseFortified = 0;

// The first level's controls hint: 1 at the level's start, fading to 0 after the first input.
// While it shows, the player's circle stays hidden and no enemy is placed.
inline float gHintAlpha = 0.0f;
