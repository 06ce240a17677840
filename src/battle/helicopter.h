#pragma once
// The supply helicopter, flying in gCarriers.
// Steps every helicopter and takes out those that have left.
int UpdateHelicopters();
// Sends a helicopter to drop a crate of the bonus kind (1..9) at the pixel position.
int SpawnHelicopter(int x, int y, int kind);
