#pragma once
// Every text the player reads comes from "media/StringE.dat", by number.
#include <vector>

#include "platform/text.h"

extern std::vector<Text> gStringTable;
extern const Text gStringTablePath;  // "media/StringE.dat"

int LoadStringTable();
// Element i of the table; "" for an index the table does not hold.
const Text& StringTableText(int index);
// The numbers of the texts the game shows that the table lacks, as ranges ("12 to 28, 31 and
// 38 to 42"); empty when it holds them all. An empty text counts as lacking: no text the game
// shows is empty, so an empty one is damage.
Text MissingTexts();
