#pragma once
// The level frame's passes over gUnits, and the count of enemy tanks alive by kind that the
// occupancy pass takes.

// Enemy tanks of kinds 1, 2 and 3 on the field.
extern int gAliveTank2, gAliveTank3, gAliveTank4;
// The count of the kind (1, 2; any other counts as 3).
int& AliveTanks(int kind);

// Every unit claims its cells; enemies are counted by kind.
int RecountUnits();
// Every unit's update (which moves and draws it) and the radar alarm: on while an enemy stands
// within 6 cells of a radar cell. The attacker counts start again from 0 for the next frame.
int StepUnits();
int DrawUnitOverlays();
