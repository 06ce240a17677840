#pragma once
// The spawners of bursts, blasts, explosions, shakes and decals: each makes its objects and
// hands them to the list whose pass owns them; the caller keeps nothing.
#include "platform/text.h"
#include "shell/color_fade.h"

class TUnit;

int SpawnSparkBurst(float x, float y, float scale, int life, int sparkCount, float slowness,
                    const TColorFadePtr& fade, int ringOn, int hasSparks, int flashOn, int follow, TUnit* target,
                    int smoke);
int SpawnBlast(float x, float y, float scale, int life, int sparkCount, float slowness, const TColorFadePtr& fade,
               int ringOn, int hasSparks, int flashOn, int follow, TUnit* target, int smoke);
int SpawnFireBurst(int x, int y);
int SpawnFreeFireBurst(int x, int y);
int SpawnFreeDebrisBurst(int x, int y);
int SpawnFreeExplosion(float x, float y, int maxPuffs, float size, float speed, const TColorFadePtr& fade,
                       int style);
int SpawnScreenShake(int strength, int duration);
int SpawnNamedDecal(int x, int y, const Text& name, int life, int rotation, float scale);
