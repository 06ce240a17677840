#include "core/campaign.h"

#include <algorithm>
#include <vector>

#include "core/pack_file.h"
#include "platform/files.h"
#include "platform/system.h"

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

namespace {

// Whether a level file name counts for the chapter: "<chapter>_<level>.map".
bool CountsForChapter(const Text& name, const Text& chapter) {
  const Text lower = ToLowerCase(name);
  if (ExtensionOf(lower) != u"map") return false;
  const Text base = StripExtension(BaseName(lower));
  const int underscore = FindSubstring(base, u"_");
  if (underscore == 0 || LeftChars(base, underscore - 1) != chapter) return false;
  const Text level = SubstringAt(base, underscore + 1);
  if (level.empty() || level.size() > 2) return false;
  for (char16_t c : level)
    if (c < u'0' || c > u'9') return false;
  return level[0] != u'0';
}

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

int CountChapterMaps() {
  gChapterLevels = 0;
  const Text chapter = IntToText(gChapter);
  std::vector<Text> names = ListDirectory(u"maps/");
  if (names.empty()) {
    if (gPakLoaded == 0) LoadPakDirectory();
    for (const auto& entry : gPakDirectory) names.push_back(ReplaceAll(entry->name, u" ", u""));
  }
  for (const Text& name : names)
    if (CountsForChapter(name, chapter)) ++gChapterLevels;
  return 0;
}

int CountCampaignLevels() {
  CountChapterMaps();
  gChapterLevels = std::clamp(gChapterLevels, 0, gMaxChapterLevels);
  return 0;
}

void ReachChapter(int chapter) { gChapterReached = std::max(gChapterReached, std::min(chapter, gChapterLimit + 1)); }

int AdvanceCampaign() {
  // A typed word may skip beyond the chapter's last level; the campaign never runs past it.
  // The last level played, whatever its outcome, opens the next chapter; a lost or left
  // one still ends the campaign.
  if (gLevel < gChapterLevels) return 0;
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
  if (!WriteProgressFile({gLevel, gChapter})) PrintLine("Could not write save.dat");
  return 0;
}

int LoadProgress() {
  TProgress saved;
  if (SaveExists() == 0 || !ReadProgressFile(saved)) return 0;
  int level = saved.level;
  const int savedChapter = saved.chapter;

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


int GameEndHook() { return 0; }
