#pragma once
// The bonus bomber's bombs, falling in gDrops.
// Steps every bomb and takes out those that have finished.
int UpdateBombs();
