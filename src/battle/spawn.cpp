#include "battle/spawn.h"

// The effects these make come with the effect system; until then they make nothing.

int SpawnSparkBurst(float, float, float, int, int, float, const TColorFadePtr&, int, int, int, int, TUnit*, int) {
  return 0;
}

int SpawnBlast(float, float, float, int, int, float, const TColorFadePtr&, int, int, int, int, TUnit*, int) {
  return 0;
}

int SpawnFireBurst(int, int) { return 0; }

int SpawnFreeFireBurst(int, int) { return 0; }

int SpawnFreeDebrisBurst(int, int) { return 0; }

int SpawnFreeExplosion(float, float, int, float, float, const TColorFadePtr&, int) { return 0; }

int SpawnScreenShake(int, int) { return 0; }

int SpawnNamedDecal(int, int, const Text&, int, int, float) { return 0; }
