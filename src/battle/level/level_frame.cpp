#include "battle/level/level_frame.h"

#include "battle/battle_flags.h"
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
#include "battle/level/level_run.h"
#include "battle/level/pause_menu.h"
#include "battle/level/reinforcements.h"
#include "battle/level/typed_words.h"
#include "battle/map/day_night.h"
#include "battle/map/map.h"
#include "battle/units/path_costs.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/projectile.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/unit_passes.h"
#include "core/campaign.h"
#include "core/display.h"
#include "core/fps_counter.h"
#include "core/joystick_keys.h"
#include "core/screenshots.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/timing.h"

namespace {

constexpr int kTextLevelWon = 38;
constexpr int kTextLevelLost = 39;

// The controls hint shows in the first level of tile set 2.
bool ShowsControlsHint() { return gLevel == 1 && gTileSet == 2; }

}  // namespace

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

int StepBattle() {
  gMap->DrawGround(gLevelGroundPasses);
  RecountUnits();
  UpdateUnits();
  gMap->DrawWalls(UpdateBonuses);
  DrawUnitOverlays();
  return UpdateEffects(gLevelEffectPasses);
}

bool TLevelRun::PlayFrameUntilWinTest() {
  ClearScreen();
  StepBattle();
  if (gMap->lost == 1) gGameOver = 1;
  if (gLives < 1) gGameOver = 1;
  CheckTypedWords(*this);
  if (gGameOver == 1) return false;
  UpdateMusic();
  if (gReinforcements + static_cast<int>(ListCount(gSpawnQueue)) <= 0 && gEnemiesActive <= 0) running = 0;
  if (running == 0) gTimeStopActive = 0;
  return true;
}

int TLevelRun::Play() {
  if (loaded == 0) return 0;
  ClearKeyState();
  RearmJoystick(0);
  while (running == 1) {
    if (!PlayFrameUntilWinTest()) {
      GameEndHook();
      gTimeStopActive = 0;
      AddScores(0);
      ShowMessage(StringTableText(kTextLevelLost), 0.01f, 300);
      ShowResults();
      PlayMusic(1);
      return 0;
    }
    DrawPanel();
    if (gFpsVisible == 1 && gFpsCounter) gFpsCounter->Draw(0, 10);
    if (gJoy1Present) RearmJoystick(0);
    if (gJoy2Present) RearmJoystick(1);
    WaitForTicks(gFrameTimer);
    UpdateDayNight();
    CheckSnapshotKeys();
    if (ShowsControlsHint()) DrawControlsHint();
    FlipBuffers();
    UpdateTutorial(*this);
    // While the hint waits, an Esc is its key: the hint takes it in the next frame.
    const bool hintWaits = ShowsControlsHint() && gHintStage == 1 && gHintAlpha > 0.0f;
    if (!hintWaits && KeyPressCount(KeyEscape) != 0) {
      gHintAlpha = 0.0f;  // a fading controls hint must not come back after the pause
      ShowMessage(Text(), 0.2f, 0);
      if (gPauseMenu && gPauseMenu->Run() == 2) {
        PlayMusic(1);
        gGameOver = 1;
        return 0;
      }
      FadeIn();
    }
    HandleFocusLoss();
  }
  ShowMessage(StringTableText(kTextLevelWon), 0.01f, 300);
  AddScores(1);
  SaveProgress();
  ShowResults();
  return 0;
}

int TLevelRun::UpdateScene() {
  ClearScreen();
  SetDrawAlpha(1.0f);
  StepBattle();
  DrawPanel();
  return 0;
}
