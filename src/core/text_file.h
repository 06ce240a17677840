#pragma once
// The game's text files (the text table, the phrases, the help pages) are read whole, and none
// is larger than gTextFileCap: no real one comes near, and a huge one would cost memory and time
// at every start.
#include <cstdint>

#include "platform/stream.h"
#include "platform/text.h"

constexpr int64_t gTextFileCap = int64_t(1) << 20;

// A stream over the whole file, read in one go; none when it cannot be read. One that is there
// but cannot be read (no regular file, or larger than the cap) is named once (media_file.h).
TStreamPtr OpenTextFile(const Text& path);
