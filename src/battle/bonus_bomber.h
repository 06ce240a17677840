#pragma once
// The bomber that bonuses call in, flying in gCarriers.
// Steps every bomber and takes out those that have left.
int UpdateBonusBombers();
// A bomber of `count` bombs (nuclear when nuke is 1) whose drops begin after `delay` ms.
int SpawnBonusBomber(int delay, int count, int nuke);
