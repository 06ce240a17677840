#include "core/pack_file.h"

#include <algorithm>
#include <vector>

#include "core/damaged_file.h"
#include "core/media_file.h"
#include "platform/files.h"

const Text gPakPath = u"media/media.pak";
TList<TPakEntry> gPakDirectory;
int gPakLoaded = 0;

namespace {
// The pack's size when its directory was read; entry offsets are checked against it.
int64_t gPakFileSize = 0;
// What the directory read found, for DescribePakFault.
bool gPakOpened = false;
int32_t gPakClaimed = 0;

bool InDirectory(const Text& key) {
  for (const auto& entry : gPakDirectory)
    if (entry->name == key) return true;
  return false;
}

Text PakKey(const Text& path) { return ToLowerCase(FitToWidth(ReplaceAll(path, u"\\", u"/"), gPakNameLength)); }

TStreamPtr OpenPakEntry(const TPakEntry& entry) {
  if (entry.offset < 0 || entry.offset > gPakFileSize) return nullptr;
  const int64_t rest = gPakFileSize - entry.offset;
  // A stored size that does not fit the file runs the entry to the file's end; the
  // entry's own format tells its reader where it stops.
  const int64_t length = entry.size >= 0 && entry.size <= rest ? entry.size : rest;
  return OpenWindowStream(gPakPath, entry.offset, length);
}
}  // namespace

Text ReadPakName(const TStreamPtr& stream, int n) {
  if (n <= 0) return Text();
  std::vector<uint8_t> bytes(static_cast<size_t>(n), 0);
  ReadBytes(stream, bytes.data(), n);  // a short read leaves zeros, as reads past the end give
  Text name;
  name.reserve(bytes.size());
  for (uint8_t b : bytes) name.push_back(static_cast<char16_t>(static_cast<uint8_t>(b - gPakNameShift)));
  return name;
}

void LoadPakDirectory() {
  ListClear(gPakDirectory);
  gPakLoaded = 1;
  gPakFileSize = 0;
  gPakClaimed = 0;
  const TStreamPtr stream = OpenFileRead(gPakPath);
  gPakOpened = stream != nullptr;
  if (!stream) return;
  gPakFileSize = StreamSize(stream);
  gPakClaimed = ReadI32(stream);
  // A huge, negative or damaged count reads no further than the entries the file can hold, and
  // never more than a pack may hold.
  const int64_t room = gPakFileSize >= 4 ? (gPakFileSize - 4) / gPakEntrySize : 0;
  const int64_t count = std::clamp<int64_t>(gPakClaimed, 0, std::min<int64_t>(room, gPakEntryCap));
  for (int64_t i = 0; i < count; ++i) {
    SetStreamPos(stream, 4 + gPakEntrySize * i);
    auto entry = std::make_shared<TPakEntry>();
    entry->name = ReadPakName(stream, gPakNameLength);
    entry->size = ReadI32(stream);
    entry->offset = ReadI32(stream);
    ListAppend(gPakDirectory, entry);
  }
  CloseDataStream(stream);
}

TStreamPtr OpenResource(const Text& path) {
  if (!gPakLoaded) LoadPakDirectory();
  // Only a file counts: anything else of that name (a folder, a named pipe, a device) is named
  // once and passed over for the pack entry. Each reader caps what it reads of the file.
  if (TStreamPtr file = OpenMediaFile(path, gNoSizeCap)) return file;
  const Text key = PakKey(path);
  for (const auto& entry : gPakDirectory)
    if (entry->name == key) return OpenPakEntry(*entry);
  return nullptr;
}

Text DescribePakFault(const std::vector<Text>& failed) {
  if (!gPakLoaded) LoadPakDirectory();
  if (!gPakOpened) return gPakPath + u" " + UnreadableFault(gPakPath);
  const int64_t held = ListCount(gPakDirectory);
  if (gPakClaimed <= 0 || held < gPakClaimed)
    return gPakPath + u" has no usable directory: it counts " + IntToText(gPakClaimed) + u" entries and holds " +
           IntToText(held);
  if (failed.empty()) return Text();
  const Text& first = failed.front();
  const Text others = failed.size() > 1 ? u" and " + IntToText(static_cast<int64_t>(failed.size()) - 1) + u" more"
                                        : Text();
  // A loose file takes the place of its pack entry.
  if (PathKind(first) == 1) return first + others + u" cannot be loaded: the loose file is damaged";
  if (!InDirectory(PakKey(first))) return gPakPath + u" lacks " + ToLowerCase(first) + others;
  return gPakPath + u" has damaged entries: " + ToLowerCase(first) + others + u" cannot be loaded";
}
