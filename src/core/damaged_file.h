#pragma once
// The player's own files ("config.cfg", "scores.dat", "save.dat") are replaced whole at the next
// save, so a damaged one would be lost without a word: the game says so in one line and sets
// the damaged file aside as <path>.bad, where it stays when the game writes the file again.
// Set aside, it is said once: the next start finds it no more. So is what cannot be read at all
// (a folder, a named pipe, a device, a link to one): it is moved aside as it stands, and the game
// goes on as without the file. When something other than an older copy holds the name
// <path>.bad, the next of <path>.bad.2 to .9 is taken; nothing of the player's is removed. When
// none can be taken, the damaged file is held: nothing is saved over it until the next start.
#include "platform/text.h"

// `fault` says what is wrong ("cannot be read", "is cut short", ...); `contents` what the file
// keeps ("settings"), for the line of a file that is held.
void ReportDamagedFile(const Text& path, const Text& contents, const Text& fault);
// Something in the file's place that cannot be opened (a folder, a named pipe, a device, a link
// to one, a file out of reach) is named and set aside before the file is read, so the game goes
// on as without the file.
void SetAsideUnreadable(const Text& path, const Text& contents);
// Why a file cannot be opened for reading: missing, a folder, no regular file, or no access.
Text UnreadableFault(const Text& path);
// Whether the file was found damaged and could not be set aside: a save leaves it as it is.
bool DamagedFileHeld(const Text& path);
// Each start checks the files afresh: what an earlier check held is held no more.
void ReleaseDamagedFiles();
