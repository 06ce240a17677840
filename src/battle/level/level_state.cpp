#include "battle/level/level_state.h"

#include "battle/effects/decal.h"
#include "battle/effects/effect.h"
#include "battle/effects/track_mark.h"
#include "battle/events/aircraft.h"
#include "battle/events/bonus.h"
#include "battle/events/game_object.h"
#include "battle/events/helicopter.h"
#include "battle/events/infantry.h"
#include "battle/events/mine.h"
#include "battle/events/time_stop.h"
#include "battle/level/controls_hint.h"
#include "battle/level/level_run.h"
#include "battle/level/level_scores.h"
#include "battle/level/reinforcements.h"
#include "battle/level/typed_words.h"
#include "battle/map/day_night.h"
#include "battle/map/decoration.h"
#include "battle/map/map.h"
#include "battle/map/structure.h"
#include "battle/units/bullet.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/player_tank.h"
#include "battle/units/rocket.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit_passes.h"
#include "core/alarm.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/sound.h"
#include "core/speech.h"
#include "platform/graphics.h"

namespace {

// The level's sounds end and every battle list empties, in the order the level's cleanup
// has always done it.
void EndTheBattle() {
  if (gAlarm) StopVoice(gAlarm->voice);
  for (const auto& unit : gUnits) {
    if (!unit->engineChannel) continue;
    StopVoice(unit->engineChannel);
    unit->engineChannel = nullptr;
  }
  gPlayer1 = nullptr;
  gPlayer2 = nullptr;
  ListClear(gUnits);
  ListClear(gSpawnQueue);
  ListClear(gStructures);
  ListClear(gBullets);
  ListClear(gRespawnPoints);
  gRespawnPointCount = 0;
  ListClear(gEffects);
  ListClear(gSpeechBubbles);
  ListClear(gDecals);
  ListClear(gDrops);
  ListClear(gCarriers);
  ListClear(gDecorations);
  ListClear(gTrackMarks);
  ListClear(gRockets);
  ListClear(gMines);
  if (gMap) ResizeBuffer(gMap->radarCells, 0);
  gMap = nullptr;
  // The other three caps stay: every map load sets all nine anew.
  gDropCapStar = 1;
  gDropCapStrike = 2;
  gDropCapDefend = 2;
  gDropCapRepair = 2;
  gDropCapTimestop = 2;
  gDropCapLive = 1;
  gTimeStopActive = 0;
  ListClear(gBonuses);
  ListClear(gInfantry);
  SetDrawOrigin(0, 0);
  StopAllSounds();
}

// Every per-level counter, timer and flag as the program starts: the next level starts from
// them, and nothing read between two levels (or by a test) finds the last level's values.
void ClearLevelCounters() {
  gTimeStopStart = 0;
  if (gTimeStop) *gTimeStop = TTimeStop();
  gClockPaused = 0;
  gLastSpawnTime = 0;
  gEnemiesActive = 0;
  gReinforcements = 0;
  for (int* count : {&gDropCountStar, &gDropCountStrike, &gDropCountDefend, &gDropCountRepair, &gDropCountTimestop,
                     &gDropCountLive, &gDropCountNuke, &gDropCountImmort, &gDropCountMines})
    *count = 0;
  gLevelWon = 0;
  gBaseFortified = 0;
  gFortifyEndTime = 0;
  gTypedWord.clear();
  gEnteredName.clear();
  gTutorialFrames = 0;
  gHintStage = 0;
  gHintAlpha = 0.0f;
  gLastScreamTime = 0;
  gLevelStartTime = 0;
}

// What one game carries from level to level.
void ClearGameMemory() {
  if (gAlarm) {
    gAlarm->frame = 0;
    gAlarm->active = 0;
    gAlarm->level = 0.0f;
  }
  gLastBonusCell = {};
  gLastPhrase.clear();
  // The first frame draws before the day and night cycle sets its tint: with the presets as made
  // at start-up, as the run's first game did, not with the tint of the last game's last frame.
  CreateColorPresets();
  gDayPhase = 0;
}

// What the program keeps for its whole run, and what every map load sets anew.
void ClearRunMemory() {
  gLastAirRaidTime = 0;
  gLastAirRaidKind = 0;
  gPrevAirRaidKind = 0;
  gFpsVisible = 0;
  gClockLast = 0;
  gClockGameMs = 0;
  gStockTank2 = gStockTank3 = gStockTank4 = 0;
  gAliveTank2 = gAliveTank3 = gAliveTank4 = 0;
  gAttackCapP1 = gAttackCapP2 = gAttackCapGuns = gAttackCapRadar = 0;
  gAttackersP1 = gAttackersP2 = gAttackersRadar = gAttackersGuns = 0;
  gInfantryOnMap = 0;
  gTileSet = 0;  // no tile set's images are loaded yet
}

}  // namespace

void ResetLevelState(TLevelReset reach) {
  // A new game starts from the main menu, after the last level's cleanup: the battle has ended
  // already, and the menu's own sounds play on.
  if (reach != TLevelReset::kNewGame) EndTheBattle();
  ClearLevelCounters();
  if (reach == TLevelReset::kNextLevel) return;
  ClearGameMemory();
  if (reach == TLevelReset::kNewGame) return;
  ClearRunMemory();
}
