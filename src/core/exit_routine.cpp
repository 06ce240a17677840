/*
 * Collects settings spread over globals and menu widgets into one record and stores it together
 * with the scores before the sound library is shut down. A failed settings write is only reported,
 * so the steps after it still run.
 */
#include "core/exit_routine.h"

#include "core/campaign.h"
#include "core/main_menu_state.h"
#include "core/score_tables.h"
#include "core/sound.h"
#include "platform/files.h"
#include "platform/system.h"
#include "squall/squall.h"

TSettings CurrentSettings() {
  TSettings s;
  s.chapterReached = gChapterReached;
  // Without a menu these fields keep the values a new TSettings starts with.
  if (gMainMenu) {
    s.musicVolume = gMainMenu->musicSlider->value;
    s.effectsVolume = gMainMenu->effectsSlider->value;
    s.brightness = gMainMenu->brightnessSlider->value;
    s.density = gMainMenu->densitySlider->value;
    s.talk = gMainMenu->talkBox->checked;
    s.windowed = gMainMenu->windowedBox->checked;
  }
  // A map may switch the infantry box for its own sake; the player's choice is kept apart.
  s.infantry = gInfantryOption;
  s.difficulty = gDifficulty;
  s.medalChapter1 = gMedalChapter1;
  s.medalChapter2 = gMedalChapter2;
  s.medalChapter3 = gMedalChapter3;
  s.medalComplete = gMedalComplete;
  return s;
}

int SaveConfig() {
  if (gMusicChannel != 0) SQUALL_Channel_Stop(gMusicChannel);
  if (!WriteSettings(CurrentSettings())) PrintLine("Could not write config.cfg");
  SaveScores();
  SQUALL_Sample_UnloadAll();
  SQUALL_Free();
  return 0;
}

int OpenUrlFile(const Text& path) {
  // Kind 0 is passed over silently; a folder, kind 2, is handed on like a file.
  if (PathKind(path) != 0) OpenWithSystem(path);
  return 0;
}
