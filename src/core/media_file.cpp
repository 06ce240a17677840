#include "core/media_file.h"

#include <set>
#include <string>

#include "core/damaged_file.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

// The files named this run, by their place on disk.
std::set<std::string>& Named() {
  static std::set<std::string> named;
  return named;
}

// What keeps the file at `path`, opened as `file` (none when it could not be), from being read.
Text Fault(const Text& path, const TStreamPtr& file, int64_t cap) {
  if (!file) return UnreadableFault(path);
  if (StreamSize(file) > cap) return u"cannot be read: it is larger than " + IntToText(cap >> 20) + u" MB";
  return Text();
}

}  // namespace

Text MediaFileFault(const Text& path, int64_t cap) { return Fault(path, OpenFileRead(path), cap); }

TStreamPtr OpenMediaFile(const Text& path, int64_t cap) {
  if (!PathExists(path)) return nullptr;
  TStreamPtr file = OpenFileRead(path);
  const Text fault = Fault(path, file, cap);
  if (fault.empty()) return file;
  NameMediaFile(path, fault);
  return nullptr;
}

bool MediaFileUsable(const Text& path, int64_t cap) { return OpenMediaFile(path, cap) != nullptr; }

void NameMediaFile(const Text& path, const Text& fault) {
  const Text shown = ToLowerCase(ReplaceAll(path, u"\\", u"/"));
  if (Named().insert(ToUtf8(CurrentDirectory() + u"/" + shown)).second) PrintLine(shown + u" " + fault);
}

void ForgetNamedMediaFiles() { Named().clear(); }
