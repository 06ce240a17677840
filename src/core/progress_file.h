#pragma once
// "save.dat": the level and the chapter of the last level won, two little-endian 32-bit
// integers, written after each won level.
#include "platform/stream.h"
#include "platform/text.h"

extern const Text gSavePath;  // "save.dat"

struct TProgress {
  int level = 0;
  int chapter = 0;
};

// The two values as they stand (a short stream gives 0 for what it lacks); answers the fault:
// a stream cut short, a level outside 1..10 or a chapter outside 1..4. Empty when sound.
Text ReadProgressStream(const TStreamPtr& stream, TProgress& progress);
// The file's values; false when it is missing or cannot be read. `fault` as above.
bool ReadProgressFile(TProgress& progress, Text* fault = nullptr);
// A damaged file the start could not set aside is left as it is (damaged_file.h).
bool WriteProgressFile(const TProgress& progress);
// 1 when "save.dat" exists as a file.
int SaveExists();
// Reports a damaged "save.dat", or anything in its place that cannot be read, and sets it
// aside, so the game goes on as without one.
void CheckProgressFile();
