/*
 * Turns the game's paths into names the disk knows and asks the file system about them. Functions
 * that take a path to the disk go through ResolvePath, which looks a missing name up in its
 * folder's listing whatever the case. StripExtension, BaseName and ExtensionOf work on the text
 * alone. Nothing is cached, so each call sees the disk as it is then.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// A link counts by its own name even when its target is gone, so ResolvePath keeps that name
// instead of searching for another.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Folds A to Z only; other UTF-8 bytes must match exactly, so an accented capital differs from its
// small letter.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // readdir promises no order; sorted by bytes, ResolvePath picks the same match each time,
  // "FONT.TTF" before "Font.ttf".
  std::sort(names.begin(), names.end());
  return names;
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

std::string ResolvePath(const Text& path) {
  std::string p = ToUtf8(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || Exists(p)) return p;

  // Walk the components; the first one missing under any case ends the search.
  std::string done = p[0] == '/' ? "/" : "";
  size_t at = p[0] == '/' ? 1 : 0;
  bool searching = true;
  // With media/font.ttf on disk, "Media/Font.ttf" grows as "media/", then "media/font.ttf". A
  // trailing slash gives one last empty part, which adds nothing.
  while (at <= p.size()) {
    size_t slash = p.find('/', at);
    if (slash == std::string::npos) slash = p.size();
    std::string part = p.substr(at, slash - at);
    if (searching && !part.empty() && part != "." && part != ".." && !Exists(done + part)) {
      std::string found;
      for (const std::string& name : Entries(done))
        if (SameIgnoringCase(name, part)) {
          found = name;
          break;
        }
      if (found.empty())
        searching = false;
      else
        part = found;
    }
    done += part;
    if (slash < p.size()) done += '/';
    at = slash + 1;
  }
  return done;
}

int PathKind(const Text& path) {
  struct stat st;
  if (path.empty() || stat(ResolvePath(path).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  return S_ISREG(st.st_mode) ? 1 : 0;
}

bool PathExists(const Text& path) {
  struct stat st;
  return !path.empty() && stat(ResolvePath(path).c_str(), &st) == 0;
}

bool MakeDirectory(const Text& path) {
  if (path.empty()) return false;
  const std::string p = ResolvePath(path);
  if (mkdir(p.c_str(), 0777) == 0) return true;
  // errno is tested first, as PathKind makes calls that may change it. An existing folder counts
  // as success, a file of that name does not.
  return errno == EEXIST && PathKind(path) == 2;
}

Text CurrentDirectory() {
  std::string buf(4096, '\0');
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return Text();
    buf.resize(buf.size() * 2);
  }
  return FromUtf8(buf.c_str());
}

bool ChangeDirectory(const Text& path) { return !path.empty() && chdir(ResolvePath(path).c_str()) == 0; }

std::vector<Text> ListDirectory(const Text& path) {
  std::vector<Text> out;
  // Also stops an empty path, for which Entries would list the current folder.
  if (PathKind(path) != 2) return out;
  for (const std::string& name : Entries(ResolvePath(path))) out.push_back(FromUtf8(name));
  return out;
}

namespace {
// Index just after the last separator (0 when none).
size_t LastComponentStart(const Text& path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i;
  return 0;
}
}  // namespace

Text StripExtension(const Text& path) {
  const size_t dot = path.rfind(u'.');
  // A dot before the last component belongs to a folder: "maps.v2/readme" comes back unchanged.
  if (dot == Text::npos || dot < LastComponentStart(path)) return path;
  return path.substr(0, dot);
}

Text BaseName(const Text& path) { return path.substr(LastComponentStart(path)); }

Text ExtensionOf(const Text& path) {
  const size_t dot = path.rfind(u'.');
  if (dot == Text::npos || dot < LastComponentStart(path)) return Text();
  return path.substr(dot + 1);
}
