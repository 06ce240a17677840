#include "core/damaged_file.h"

#include "platform/files.h"
#include "platform/stream.h"
#include "platform/system.h"

void ReportDamagedFile(const Text& path, const Text& fault) {
  const Text copy = path + u".bad";
  PrintLine(path + u" " + fault + (KeepFileCopy(path, copy) ? u"; the damaged file is kept as " + copy
                                                             : Text(u"; no copy of it could be kept")));
}

Text UnreadableFault(const Text& path) {
  return PathKind(path) == 2 ? u"cannot be read: it is a folder" : u"cannot be read";
}
