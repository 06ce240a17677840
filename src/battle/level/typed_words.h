#pragma once
// Command words typed during a level, without prompt or echo: each runs its command at once.
#include "platform/text.h"

class TLevelRun;

// The letters typed so far; empty at level start and after every command.
extern Text gTypedWord;
// 1: the frame counter shows in every level frame.
extern int gFpsVisible;

// Collects the letter presses of this frame and runs a command once they form its word.
int CheckTypedWords(TLevelRun& run);
// 1 when text is not empty and begins word; 0 otherwise.
int IsPrefixOf(const Text& text, const Text& word);
