/*
 * Fixes the order in which the battle is stepped and drawn in one frame. Passes draw as they
 * update, so the order of calls is also the order of layers, and moving one changes both what
 * covers what and what a later pass finds. The two tables hand passes to the ground and effect
 * drawing, which run them inside their own.
 */
#include "battle/level/level_frame.h"

#include "battle/effects/decal.h"
#include "battle/effects/track_mark.h"
#include "battle/events/aircraft.h"
#include "battle/events/bomb.h"
#include "battle/events/bonus.h"
#include "battle/events/bonus_bomber.h"
#include "battle/events/helicopter.h"
#include "battle/events/infantry.h"
#include "battle/events/mine.h"
#include "battle/events/supply_crate.h"
#include "battle/events/time_stop.h"
#include "battle/level/controls_hint.h"
#include "battle/level/reinforcements.h"
#include "battle/map/map.h"
#include "battle/units/path_costs.h"
#include "battle/units/projectile.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit_passes.h"

const TNestedGroundPasses gLevelGroundPasses = {
    .overStructures =
        [] {
          DrawRespawnPoints();
          UpdateDecals();
          UpdateMines();
          return UpdateTrackMarks();
        },
    .pathCosts = UpdateCosts,
};

const TNestedEffectPasses gLevelEffectPasses = {
    .projectiles = UpdateProjectiles,
    .underScreenFlash =
        [] {
          BlastInfantry();
          UpdateBombs();
          UpdateSupplyCrates();
          UpdateBonusBombers();
          return UpdateHelicopters();
        },
    .overScreenFlash =
        [] {
          // The time stop's timer runs last, so a stop that ends in this frame still held for the
          // passes before it.
          CallAirRaid();
          UpdateSpeechBubbles();
          return gTimeStop->Update();
        },
};

int UpdateUnits() {
  // The first level's tutorial counts on from the first enemy's placement.
  if (gTutorialFrames > 0 && gTutorialFrames < 40) ++gTutorialFrames;
  UpdateInfantry();
  StepUnits();
  return UpdateReinforcements();
}

// Needs a loaded gMap. Units are recounted before they are updated, so their updates work with
// this frame's counts.
int StepBattle() {
  gMap->DrawGround(gLevelGroundPasses);
  RecountUnits();
  UpdateUnits();
  gMap->DrawWalls(UpdateBonuses);
  DrawUnitOverlays();
  return UpdateEffects(gLevelEffectPasses);
}
