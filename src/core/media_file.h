#pragma once
// The media files the game reads (the text table, the font, phrases, help pages, sounds, music,
// loose images and levels) are the game's own, but anything may stand in their place: a folder,
// a named pipe, a device, a link to one, or a file far larger than any real one. Such a file is
// named in one line, once a run, and the game goes on as without it.
#include <cstdint>

#include "platform/stream.h"
#include "platform/text.h"

// The cap of a file its reader streams rather than reads whole.
constexpr int64_t gNoSizeCap = INT64_MAX;

// What keeps the file at `path` from being read whole: it is missing, it cannot be read (a
// folder, not a regular file, or out of reach), or it is larger than `cap` bytes (a whole number
// of megabytes); empty when it can be read.
Text MediaFileFault(const Text& path, int64_t cap);
// The file opened for reading; none when it cannot be read. One that is there but cannot is
// named with its fault, once a run; a missing one is passed over without a word: each reader
// knows what to do without it.
TStreamPtr OpenMediaFile(const Text& path, int64_t cap);
// The same for a reader that opens the file itself by its path.
bool MediaFileUsable(const Text& path, int64_t cap);
// Names the file at `path` with what is wrong with it, once a run.
void NameMediaFile(const Text& path, const Text& fault);
// A new run names every file again.
void ForgetNamedMediaFiles();
