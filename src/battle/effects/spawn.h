#pragma once
// Every short-lived object of the battle comes into being through a Spawn function: it makes
// the object, initialises it and appends it to the list whose pass owns it; the caller keeps
// nothing. Bursts scale their particle count by the effects density.
#include "core/color_fade.h"
#include "platform/text.h"

class TBody;

int SpawnMuzzleFlash(TBody* unit, int life, const TColorFadePtr& fade, int handleX, int handleY, float scale);
// Every shake lasts 21 frames; the duration is not used.
int SpawnScreenShake(int strength, int duration);
int SpawnExplosion(float x, float y, int maxPuffs, float size, float speed, const TColorFadePtr& fade, int style);
int SpawnFreeExplosion(float x, float y, int maxPuffs, float size, float speed, const TColorFadePtr& fade,
                       int style);
int SpawnNamedDecal(int x, int y, const Text& name, int life, int rotation, float scale);

// Particle bursts, all from one point.
int SpawnFireBurst(int x, int y);
int SpawnFreeFireBurst(int x, int y);
int SpawnDebrisBurst(int x, int y);
int SpawnFreeDebrisBurst(int x, int y);
int SpawnBombDebris(int x, int y);
int SpawnNukeDebris(int x, int y);
int SpawnFreeRedDebris(int x, int y);
int SpawnBloodBurst(int x, int y);

// Smoke (when smoke is 1), a dust puff and a blast ring.
int SpawnBlast(float x, float y, float scale, int life, int sparkCount, float slowness, const TColorFadePtr& fade,
               int ringOn, int hasSparks, int flashOn, int follow, TBody* target, int smoke);
// Smoke (when smoke is 1) and a spark ring, which ignores the time stop.
int SpawnSparkBurst(float x, float y, float scale, int life, int sparkCount, float slowness,
                    const TColorFadePtr& fade, int ringOn, int hasSparks, int flashOn, int follow, TBody* target,
                    int smoke);
// The nuke's landing: debris, a great ring, a shake and a white flash over the screen.
int SpawnNukeBlast(float x, float y, float scale, int life);

// The sparks of a projectile's hit, in the given colour.
int SpawnHitSparks(float x, float y, const TColorFadePtr& fade);
// A small white explosion, then red debris: where a rocket stops.
int SpawnRocketBurst(float x, float y);
