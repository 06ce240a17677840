#include "core/damaged_file.h"

#include <cstdint>
#include <set>

#include "platform/files.h"
#include "platform/stream.h"
#include "platform/system.h"

namespace {

// The copy kept of a file behind a link stops here: a player's file is a few hundred bytes,
// and what follows a megabyte of damage tells nothing more.
constexpr int64_t kCopyCap = int64_t(1) << 20;
// "<path>.bad", then, when something other than an older copy holds that name (a player's
// folder, say), "<path>.bad.2" and on up to this number.
constexpr int kAsideNames = 9;

Text AsideName(const Text& path, int n) { return n > 1 ? path + u".bad." + IntToText(n) : path + u".bad"; }

// The damaged files no copy could be kept of.
std::set<Text> gHeldFiles;

}  // namespace

void ReportDamagedFile(const Text& path, const Text& contents, const Text& fault) {
  const bool file = PathKind(path) == 1;  // a file, or a link to one
  Text kept = u"; no copy of it could be kept; this run's " + contents + u" will not be saved over it";
  bool held = true;
  for (int n = 1; n <= kAsideNames; ++n) {
    const Text aside = AsideName(path, n);
    bool older = false;
    const TSetAside done = SetFileAside(path, aside, kCopyCap, older);
    if (done == TSetAside::kFailed) continue;
    held = false;
    if (!file)
      kept = u"; it is moved aside as " + aside;  // as it stood, never opened
    else if (done == TSetAside::kFirstPart)
      kept = u"; its first " + IntToText(kCopyCap >> 20) + u" MB is kept as " + aside;
    else
      kept = u"; the damaged file is kept as " + aside;
    if (older) kept += u", in place of an older one";
    break;
  }
  // Written over, it would be lost without a copy.
  if (held) gHeldFiles.insert(path);
  PrintLine(path + u" " + fault + kept);
}

void SetAsideUnreadable(const Text& path, const Text& contents) {
  if (PathExists(path) && !OpenFileRead(path)) ReportDamagedFile(path, contents, UnreadableFault(path));
}

Text UnreadableFault(const Text& path) {
  if (!PathExists(path)) return u"is missing";
  if (PathKind(path) == 2) return u"cannot be read: it is a folder";
  if (PathKind(path) == 0) return u"cannot be read: it is not a regular file";
  return u"cannot be read";
}

bool DamagedFileHeld(const Text& path) { return gHeldFiles.count(path) != 0; }

void ReleaseDamagedFiles() { gHeldFiles.clear(); }
