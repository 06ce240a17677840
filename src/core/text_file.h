#pragma once
// The game's text files (the text table, the phrases, the help pages) are read whole, but never
// more than gTextFileCap bytes of one: no real one comes near, and a huge file would cost
// memory and time at every start.
#include <cstdint>

#include "platform/stream.h"
#include "platform/text.h"

constexpr int64_t gTextFileCap = int64_t(1) << 20;

// A stream over the file's first gTextFileCap bytes, read in one go; none when the file cannot
// be read. A longer file is cut there, with one line saying so.
TStreamPtr OpenTextFile(const Text& path);
