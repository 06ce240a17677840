#include "battle/level_scores.h"

#include "battle/level_run.h"

Text gEnteredName;

// Scoring, the side panel and the results page come with the campaign work.
int TLevelRun::AddScores(int) { return 0; }

int TLevelRun::DrawPanel() { return 0; }

int TLevelRun::ReadNameKey() { return 0; }

int TLevelRun::SaveScoreEntry() { return 0; }

int TLevelRun::ShowResults() { return 0; }
