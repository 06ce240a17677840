#pragma once
// The pack "media/media.pak" and OpenResource, the one way images and maps are opened:
// the loose file beside the executable wins, else the pack entry of the same name.
//
// Pack layout, little-endian: a signed 32-bit entry count, then 108-byte entries (a
// 100-character name, the data size, the data offset from the file start), then the data.
// Names are lower-case paths padded with spaces, every byte stored plus gPakNameShift.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/list.h"
#include "platform/stream.h"
#include "platform/text.h"

struct TPakEntry {
  Text name;           // exactly 100 characters, padding kept, shift undone
  int32_t size = 0;    // as stored
  int32_t offset = 0;  // as stored
};

constexpr uint8_t gPakNameShift = 0x2A;  // the pack writer adds the same value
constexpr int gPakNameLength = 100;
constexpr int gPakEntrySize = 108;
// The game's pack holds some 300 entries; a directory counting more is damaged, and reading
// all it claims would cost memory and time for nothing.
constexpr int gPakEntryCap = 65536;

extern const Text gPakPath;  // "media/media.pak"
extern TList<TPakEntry> gPakDirectory;
extern int gPakLoaded;  // 1 once the directory has been read (or found missing)

// A stream at the resource's first byte, or none when neither disk nor pack has it.
// The first call of a run reads the pack directory, whether or not the file is on disk.
TStreamPtr OpenResource(const Text& path);
// Reads the directory into gPakDirectory (replacing what it held) and sets gPakLoaded.
// Only entries wholly inside the file are taken, whatever count the file claims, and no more
// than gPakEntryCap.
void LoadPakDirectory();
// What is wrong when the images at `failed` (paths as asked for, none loaded) cannot be loaded:
// the pack is missing, cannot be read, has no usable directory, lacks them or holds them
// damaged, or a loose file in the way is damaged. One sentence naming the file.
Text DescribePakFault(const std::vector<Text>& failed);
// n bytes of the stream as characters, each with the name shift undone.
Text ReadPakName(const TStreamPtr& stream, int n);
