#include "core/damaged_file.h"

#include "platform/files.h"
#include "platform/stream.h"
#include "platform/system.h"

void ReportDamagedFile(const Text& path, const Text& fault) {
  const Text aside = path + u".bad";
  const bool older = PathExists(aside);
  Text kept = u"; no copy of it could be kept";
  if (SetFileAside(path, aside))
    kept = u"; the damaged file is kept as " + aside + (older ? u", in place of an older one" : u"");
  PrintLine(path + u" " + fault + kept);
}

Text UnreadableFault(const Text& path) {
  if (!PathExists(path)) return u"is missing";
  if (PathKind(path) == 2) return u"cannot be read: it is a folder";
  if (PathKind(path) == 0) return u"cannot be read: it is not a regular file";
  return u"cannot be read";
}
