#pragma once
// The battle's part of the level frame, read in one place (level_frame.cpp): every room's
// pass in the order they draw. TLevelRun::Play runs it 40 times a second between the clear and
// the loss test; the fades, the messages, the tutorial and the pause menu run it (or its ground
// pass) under their overlays. Each phase is the pass of the room that owns its list; where a
// pass draws the lists of rooms above its own inside its drawing, they are handed to it here.
#include "battle/effects/effect.h"
#include "battle/map/map.h"

// What the ground pass draws over the structures (respawn marks, decals, mines, track marks),
// then the path costs.
extern const TNestedGroundPasses gLevelGroundPasses;
// What the effect pass runs inside itself: the projectiles; blast rings on the infantry, bombs,
// crates, bombers and helicopters; air raids, speech bubbles and the time stop's timer.
extern const TNestedEffectPasses gLevelEffectPasses;

// The tutorial counter, the infantry, every unit's update with the radar alarm, and the
// reinforcement queue.
int UpdateUnits();
// Ground, occupancy, units, walls, unit overlays and effects: the battle passes of one frame.
int StepBattle();
