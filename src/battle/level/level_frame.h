#pragma once
// The level frame, read in one place (level_frame.cpp): TLevelRun::Play runs it 40 times a
// second, and StepBattle is its battle part, which the fades, the messages and the tutorial also
// run under their overlays. Each phase is the pass of the room that owns its list; where a pass
// draws the lists of other rooms inside its own drawing, the level hands them to it, in order.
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
