#pragma once
// Shells and rockets in flight, as one pass of the effect pass: the tests between them, then
// each flies a frame.

// The tests between projectiles run on the positions of the previous frame: shell against
// shell, rocket against rocket, rocket against shell. Then every shell, then every rocket,
// tests its cell, moves and draws; one that stopped or left the field is taken out.
int UpdateProjectiles();
