#pragma once
// The player's own files ("config.cfg", "scores.dat", "save.dat") are replaced whole at the next
// save, so a damaged one would be lost without a word: the game says so in one line and keeps
// the damaged file beside it as <path>.bad before it is first overwritten.
#include "platform/text.h"

// `fault` says what is wrong ("cannot be read", "is cut short", ...).
void ReportDamagedFile(const Text& path, const Text& fault);
// The fault of a file that exists but cannot be opened for reading.
Text UnreadableFault(const Text& path);
