/*
 * Reads, checks and writes the saved level and chapter, with ReadProgressStream as the one place
 * that judges the values, both for ordinary reads and for the check that reports damage.
 */
#include "core/progress_file.h"

#include "core/campaign.h"
#include "core/damaged_file.h"
#include "platform/files.h"

const Text gSavePath = u"save.dat";

namespace {
// Worded to follow a file name, as in "holds level 12, not 1 to 10".
Text RangeFault(const char16_t* name, int value, int high) {
  return Text(u"holds ") + name + u" " + IntToText(value) + u", not 1 to " + IntToText(high);
}
}  // namespace

Text ReadProgressStream(const TStreamPtr& stream, TProgress& progress) {
  const int64_t size = StreamSize(stream);
  progress.level = ReadI32(stream);
  progress.chapter = ReadI32(stream);
  // Tested after the reads, so the caller still gets what a short file held. Bytes past the eighth
  // are ignored.
  if (size < 8) return u"is cut short (" + IntToText(size) + u" of 8 bytes)";
  if (progress.level < 1 || progress.level > gMaxChapterLevels)
    return RangeFault(u"level", progress.level, gMaxChapterLevels);
  if (progress.chapter < 1 || progress.chapter > gChapterLimit)
    return RangeFault(u"chapter", progress.chapter, gChapterLimit);
  return Text();
}

bool ReadProgressFile(TProgress& progress, Text* fault) {
  // Cleared first, so a missing file leaves zeros. A damaged one still answers true, and only
  // `fault` tells it apart.
  progress = TProgress();
  Text found;
  const TStreamPtr stream = OpenFileRead(gSavePath);
  if (stream) {
    found = ReadProgressStream(stream, progress);
    CloseDataStream(stream);
  }
  if (fault) *fault = found;
  return stream != nullptr;
}

bool WriteProgressFile(const TProgress& progress) {
  if (DamagedFileHeld(gSavePath)) return true;  // left as the start found it, and said so
  TStreamPtr stream = OpenFileWrite(gSavePath);
  if (!stream) return false;
  WriteI32(stream, progress.level);
  WriteI32(stream, progress.chapter);
  return CloseDataStream(stream);
}

int SaveExists() { return PathKind(gSavePath) == 1 ? 1 : 0; }

void CheckProgressFile() {
  // Anything unreadable is moved away before the read below; a missing file then gives an empty
  // fault and no report.
  SetAsideUnreadable(gSavePath, u"progress");
  TProgress progress;
  Text fault;
  ReadProgressFile(progress, &fault);
  if (!fault.empty()) ReportDamagedFile(gSavePath, u"progress", fault);
}
