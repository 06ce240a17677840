// The campaign loop: level after level, chapter after chapter, until the game is over.
#include <memory>

#include "battle/level/level_run.h"
#include "battle/level/level_state.h"
#include "battle/map/map.h"
#include "core/campaign.h"
#include "front/main_menu.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

int TMainMenu::StartGame(int continueSaved) {
  // Nothing of the last game reaches this one: it starts as the run's first game did.
  ResetLevelState(TLevelReset::kNewGame);
  gNewTopScore = gP1Stars = gP2Stars = gScorePlayer1 = gScorePlayer2 = 0;
  HideMouseCursor();
  click = 0;
  FadeOut();
  page = targetPage = slidePhase = kNoPage;

  gResourceCache->ResetProgress();
  gResourceCache->CountGroup(u"Game");
  gResourceCache->CountGroup(u"TileSet1");
  gResourceCache->LoadGroup(u"Game");
  gHeadlightsImage = gResourceCache->GetImage(u"Headlights");
  CenterImageAnchor(gHeadlightsImage);

  gLives = gTwoPlayers == 1 ? 2 * gStartLives : gStartLives;
  gLevel = 0;
  ClearKeyState();
  gGameOver = 0;
  CountCampaignLevels();
  if (continueSaved == 1) LoadProgress();

  while (gGameOver == 0) {
    if (gChapterLevels == 0) {
      // A chapter without maps cannot be played: back to the menu rather than a run of empty levels.
      PrintLine(u"No maps for chapter " + IntToText(gChapter));
      gGameOver = 1;
      break;
    }
    ++gLevel;
    auto run = std::make_shared<TLevelRun>();
    SetDrawOrigin(0, 0);
    run->Start();
    run->Play();
    TLevelRun::Cleanup();
    // A refused level file was never played: it opens no chapter, and the game is over.
    if (run->loaded == 0) break;
    gResourceCache->ResetProgress();
    gResourceCache->CountGroup(u"TileSet1");
    AdvanceCampaign();
  }

  PlayMusic(1);
  if (gTileSet >= 1 && gTileSet <= 4) gResourceCache->UnloadGroup(u"TileSet" + IntToText(gTileSet));
  gTileSet = 0;
  panelX = kPanelClosed;
  panelRest = 50;
  FadeIn();
  gHeadlightsImage = nullptr;
  ClearKeyState();
  if (gNewTopScore == 1) targetPage = kStatisticsPage;
  tableTwoPlayersBox->checked = gTwoPlayers == 1 ? 1 : 0;
  tableOnePlayerBox->checked = gTwoPlayers == 1 ? 0 : 1;
  return 0;
}
