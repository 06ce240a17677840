#include "shell/campaign.h"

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

int SaveProgress() { return 0; }

int GameEndHook() { return 0; }
