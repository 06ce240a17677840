#pragma once
// Air raids: a fighter, a bomber or a missile crossing the battlefield now and then.
// A raid of kind 1 (fighter), 2 (bomber) or 3 (missile), appended to gEffects.
int SpawnAircraft(int kind);
