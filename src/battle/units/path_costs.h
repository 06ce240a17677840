#pragma once
// The path costs the enemy tanks plan by, made anew from scratch once a frame at the end of the
// ground pass, after the occupants were cleared and before the units claim their cells: every
// cell's kind less its bias, dearer ahead of a player's gun; around a neutral gun dearer still;
// each unit's own cell nearly blocked, and blocked where an enemy stands next to its goal; every
// structure's footprint blocked.
class TMap;

int UpdateCosts(TMap& map);
