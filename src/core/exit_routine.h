#pragma once
// Leaving the game: what the confirmed exit of the main menu or the pause menu runs.
#include "core/settings_files.h"
#include "platform/text.h"

// The settings as the game holds them now: the chapter reached, the menu's widgets, the medals.
TSettings CurrentSettings();
// The exit routine: stops the music, writes "config.cfg" and "scores.dat", frees the music.
int SaveConfig();
// Hands the file to the desktop when it exists.
int OpenUrlFile(const Text& path);
