#pragma once
// Every text the player reads comes from "media/StringE.dat", by number.
#include <vector>

#include "platform/text.h"

extern std::vector<Text> gStringTable;
extern const Text gStringTablePath;  // "media/StringE.dat"

int LoadStringTable();
// Element i of the table; "" for an index the table does not hold.
const Text& StringTableText(int index);
