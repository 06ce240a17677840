#pragma once
// Command words typed during a level.
#include "platform/text.h"

class TLevelRun;

extern Text gTypedWord;
// 1: the frame counter shows in every level frame.
extern int gFpsVisible;

int CheckTypedWords(TLevelRun& run);
