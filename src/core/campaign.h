#pragma once
// The campaign: the state the menus and the battle share (where the player is, with how many
// lives, stars and points), saving and continuing through the progress file "save.dat"
// (progress_file.h). The loop over levels and chapters is TMainMenu::StartGame, in
// front/campaign_loop.cpp.
#include "core/progress_file.h"
#include "platform/image.h"
#include "platform/text.h"

constexpr int gMaxChapterLevels = 10;
constexpr int gChapterLimit = 4;
constexpr int gStartLives = 3;

extern int gChapter;
extern int gLevel;
extern int gChapterLevels;
extern int gChapterReached;
extern int gLives;
extern int gTwoPlayers;
extern int gDifficulty;
extern int gGameOver;
extern int gNewTopScore;
extern int gP1Stars;
extern int gP2Stars;
extern int gScorePlayer1;
extern int gScorePlayer2;
// The player's own infantry setting; a map may change the check box, never this.
extern int gInfantryOption;
// "Headlights", centred, while a campaign runs; none otherwise.
extern TImagePtr gHeadlightsImage;

// After a won level: writes gLevel and gChapter to "save.dat", except after the game's very
// last level, which calls GameEndHook instead.
int SaveProgress();
// Continues from "save.dat" when it exists: the level after the one saved, or the next
// chapter's first after a chapter's last. A chapter or level that does not exist is replaced
// by the nearest one that does.
int LoadProgress();
// Called when a game ends; does nothing.
int GameEndHook();
// Sets gChapterLevels to the number of level files of gChapter, from "maps/" or else the pack.
int CountChapterMaps();
// Counts gChapter's maps into gChapterLevels, at most gMaxChapterLevels.
int CountCampaignLevels();
// After a level: past the chapter's last level of a game still on, the next chapter (the
// game ends after the last one).
int AdvanceCampaign();
// Unlocks the chapter for the play page's icons; never locks one again.
void ReachChapter(int chapter);
