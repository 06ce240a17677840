#pragma once
// The level's scores: the time bonus and the difficulty factor, the side panel, the results
// page and the name entry for the high-score tables (members of TLevelRun, battle/level_run.h).
#include <cstdint>

#include "core/score_tables.h"
#include "platform/text.h"

// The name typed on the results page.
extern Text gEnteredName;

// A level score with the time bonus of a win after `seconds` (at least 1) and the factor of
// the difficulty; never beyond 32 bits.
int32_t ScoreWithBonus(int32_t score, int won, int seconds, int difficulty);
// The best row of the table whose score the total beats, 0 when it beats none.
int TopScoreRow(const TScoreTable& table, int64_t total);
// Moves rows `row`..7 one place down (row 8 drops out) and writes the entry at `row`.
void InsertScoreRow(TScoreTable& table, int row, const Text& name, const Text& score);
// The sum as a decimal text, clamped to 32 bits.
Text ScoreText(int64_t total);
