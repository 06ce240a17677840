#include "shell/campaign.h"

#include <algorithm>

#include "battle/level_run.h"
#include "battle/map.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "shell/main_menu.h"
#include "shell/resource_cache.h"
#include "shell/sound.h"

int gChapter = 1;
int gLevel = 1;
int gChapterLevels = 0;
int gChapterReached = 1;
int gLives = gStartLives;
int gTwoPlayers = 0;
int gDifficulty = 2;
int gGameOver = 0;
int gNewTopScore = 0;
int gP1Stars = 0;
int gP2Stars = 0;
int gScorePlayer1 = 0;
int gScorePlayer2 = 0;
int gInfantryOption = 0;
TImagePtr gHeadlightsImage;
const Text gSavePath = u"save.dat";

namespace {

int LevelsOf(int chapter) {
  const int keep = gChapter;
  gChapter = chapter;
  CountChapterMaps();
  const int levels = std::min(gChapterLevels, gMaxChapterLevels);
  gChapter = keep;
  return levels;
}

// The chapter with maps nearest to `chapter` (the later one on a tie), or 0 when none has any.
int NearestPlayableChapter(int chapter) {
  chapter = std::clamp(chapter, 1, gChapterLimit);
  for (int distance = 0; distance < gChapterLimit; ++distance)
    for (int c : {chapter + distance, chapter - distance})
      if (c >= 1 && c <= gChapterLimit && LevelsOf(c) > 0) return c;
  return 0;
}

}  // namespace

int CountCampaignLevels() {
  CountChapterMaps();
  gChapterLevels = std::clamp(gChapterLevels, 0, gMaxChapterLevels);
  return 0;
}

void ReachChapter(int chapter) { gChapterReached = std::max(gChapterReached, std::min(chapter, gChapterLimit + 1)); }

int AdvanceCampaign() {
  // A typed word may skip beyond the chapter's last level; the campaign never runs past it.
  // A lost or abandoned last level ends the game without unlocking the next chapter.
  if (gLevel < gChapterLevels || gGameOver != 0) return 0;
  ++gChapter;
  ReachChapter(gChapter);
  if (gChapter > gChapterLimit)
    gGameOver = 1;
  else
    CountCampaignLevels();
  gLevel = 0;
  return 0;
}

int SaveProgress() {
  if (gLevel == gMaxChapterLevels && gChapter == gChapterLimit) return GameEndHook();
  TStreamPtr stream = OpenFileWrite(gSavePath);
  if (!stream) {
    PrintLine("Could not write save.dat");
    return 0;
  }
  WriteI32(stream, gLevel);
  WriteI32(stream, gChapter);
  if (!CloseDataStream(stream)) PrintLine("Could not write save.dat");
  return 0;
}

int LoadProgress() {
  if (PathKind(gSavePath) != 1) return 0;
  TStreamPtr stream = OpenFileRead(gSavePath);
  if (!stream) return 0;
  int level = ReadI32(stream);
  const int savedChapter = ReadI32(stream);
  CloseDataStream(stream);

  int chapter = NearestPlayableChapter(savedChapter);
  if (chapter == 0) return 0;  // no maps at all: the campaign refuses to start
  if (chapter != savedChapter) level = 0;
  const int levels = LevelsOf(chapter);
  // The saved level is the last one won. Beyond the chapter's maps (or beyond the last
  // chapter) the play goes on at the nearest level there is: the chapter's last.
  if (level > levels || savedChapter > gChapterLimit) level = levels - 1;
  level = std::max(level, 0);
  if (level == levels) {
    const int next = chapter + 1;
    if (next <= gChapterLimit && LevelsOf(next) > 0) {
      chapter = next;
      ReachChapter(chapter);
      level = 0;
    } else {
      level = levels - 1;  // the game's last chapter was won: its last level stays to be replayed
    }
  }
  gChapter = chapter;
  gLevel = level;
  CountCampaignLevels();
  return 0;
}

int TMainMenu::StartGame(int continueSaved) {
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

int SaveExists() { return PathKind(gSavePath) == 1 ? 1 : 0; }

int GameEndHook() { return 0; }
