#pragma once
// The two high-score tables and "scores.dat". Rows 1..8 are the places (row 1 the best),
// column 1 the name, column 2 the score as decimal text; row 0 and column 0 are unused.
// The file holds, row by row, the one-player name and score, then the two-player name and
// score, each as a salted text: a count, then per character a random salt byte and the code
// times a multiplier less the salt.
#include <array>
#include <cstdint>

#include "platform/stream.h"
#include "platform/text.h"

constexpr int gScoreRows = 8;
// Names are typed nine characters at most; anything longer than this is damage.
constexpr int gMaxSaltedLength = 255;
using TScoreTable = std::array<std::array<Text, 3>, gScoreRows + 1>;

extern TScoreTable gScoresOnePlayer;
extern TScoreTable gScoresTwoPlayers;
extern const Text gScoresPath;  // "scores.dat"
// The row of each table filled last, which the statistics page highlights; 0 for none.
extern int gNewRowOnePlayer;
extern int gNewRowTwoPlayers;

// The number a score text holds, read digit by digit from the right; a character that is no
// digit adds its code less 48 at its place. Clamped to 32 bits.
int32_t ParseDecimal(const Text& text);
// Makes the file with one row per table when it is missing (or what stood in its place could
// not be read, and is set aside), then reads all 8 rows; a damaged file is reported and kept
// beside it (damaged_file.h).
int LoadScores();
// Writes all 8 rows of both tables (temporary file, then rename); a damaged file the start could
// not set aside is left as it is (damaged_file.h).
int SaveScores();
// Rows from the stream while each holds four plausible salted texts; an entry (a name with its
// score) is kept only whole, and the rows after a damaged one stay empty. A stream that ends at
// a row's start simply has no more rows. Answers the fault, empty when the stream is sound.
Text ReadScoreStream(const TStreamPtr& stream, TScoreTable& one, TScoreTable& two);
int WriteSaltedString(const TStreamPtr& stream, const Text& text);
// One salted text, or the reason it cannot be one the game wrote (text left empty): a count
// below 0 or above gMaxSaltedLength, more characters than the rest of the stream holds, or a
// character whose salt or value no save makes.
Text ReadSaltedString(const TStreamPtr& stream, Text& text);
