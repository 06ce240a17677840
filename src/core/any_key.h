#pragma once
// Any key held (codes 1..191) or the first joystick hit: ends splash and story screens.
int AnyKeyHit();
