#pragma once
// A music track opened for decoding.
#include <vorbis/vorbisfile.h>

// Opens the track at `path` into `file`; 0 when it opened. Only a regular file is opened: a named
// pipe in a track's place would hold the open until a writer came, and a device may act on being
// opened. Should the name change hands between the look and the open, nothing waits. The
// decoder sees the file only up to where its Ogg pages end.
int OpenTrack(const char* path, OggVorbis_File* file);
