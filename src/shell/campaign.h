#pragma once
// Campaign state shared by the menus and the battle: where the player is, with how many
// lives and stars, and the options that the battle reads. The campaign loop itself comes
// with the menu work; until then this holds the state and the progress hooks.
#include "platform/image.h"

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

// After a won level: remembers it in "save.dat" (the campaign work writes the file).
int SaveProgress();
// Called when a game ends; does nothing.
int GameEndHook();
