#pragma once
// The player's own files ("config.cfg", "scores.dat", "save.dat") are replaced whole at the next
// save, so a damaged one would be lost without a word: the game says so in one line and sets
// the damaged file aside as <path>.bad, where it stays when the game writes the file again.
// Set aside, it is said once: the next start finds it no more.
#include "platform/text.h"

// `fault` says what is wrong ("cannot be read", "is cut short", ...).
void ReportDamagedFile(const Text& path, const Text& fault);
// Why a file cannot be opened for reading: missing, a folder, no regular file, or no access.
Text UnreadableFault(const Text& path);
