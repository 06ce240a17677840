#include "core/media_file.h"

#include <set>
#include <string>

#include "core/damaged_file.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/system.h"

namespace {
// The files named this run, by their place on disk.
std::set<std::string>& Named() {
  static std::set<std::string> named;
  return named;
}
}  // namespace

Text MediaFileFault(const Text& path, int64_t cap) {
  const TStreamPtr file = OpenFileRead(path);
  if (!file) return UnreadableFault(path);
  if (StreamSize(file) > cap) return u"cannot be read: it is larger than " + IntToText(cap >> 20) + u" MB";
  return Text();
}

bool MediaFileUsable(const Text& path, int64_t cap) {
  if (!PathExists(path)) return false;
  const Text fault = MediaFileFault(path, cap);
  if (fault.empty()) return true;
  const Text shown = ToLowerCase(ReplaceAll(path, u"\\", u"/"));
  if (Named().insert(ToUtf8(CurrentDirectory() + u"/" + shown)).second) PrintLine(shown + u" " + fault);
  return false;
}

void ForgetNamedMediaFiles() { Named().clear(); }
