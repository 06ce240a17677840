#pragma once
// Every text the player reads comes from "media/StringE.dat", by number.
#include <vector>

#include "platform/text.h"

extern std::vector<Text> gStringTable;

int LoadStringTable();
// Element i of the table; "" for an index the table does not hold.
const Text& StringTableText(int index);
