// gm_text_tool SOURCE TARGET [SOURCE TARGET ...]
// Turns the UTF-8 text sources into the game's 8-bit Latin-1 files with LF line ends.
// A character outside Latin-1, a control character or broken UTF-8 stops the build with
// the file and line, so no text reaches the game that its font cannot show. A target is
// rewritten only when its bytes change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool Fail(const std::string& where, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", where.c_str(), line, what.c_str());
  return false;
}

bool ToLatin1(const std::string& file, const std::string& utf8, std::string& out) {
  out.clear();
  int line = 1;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = 0;
    size_t length = 1;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      length = 2;
      if (code < 0x80) return Fail(file, line, "overlong UTF-8");
    } else if ((c & 0xF0) == 0xE0 || (c & 0xF8) == 0xF0) {
      return Fail(file, line, "character outside Latin-1");
    } else {
      return Fail(file, line, "broken UTF-8");
    }
    i += length;
    if (code == '\r') continue;  // line ends are LF alone
    if (code == '\n') {
      out.push_back('\n');
      ++line;
      continue;
    }
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return Fail(file, line, "control character");
    out.push_back(static_cast<char>(code));
  }
  if (!out.empty() && out.back() != '\n') out.push_back('\n');
  return true;
}

bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
  std::ifstream old(path, std::ios::binary);
  if (old && std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()) == bytes) return true;
  old.close();
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) return Fail(temp.string(), 0, "cannot write");
  }
  fs::rename(temp, path, ec);
  if (ec) return Fail(path.string(), 0, "cannot replace: " + ec.message());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s SOURCE TARGET [SOURCE TARGET ...]\n", argv[0]);
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      Fail(argv[i], 0, "cannot read");
      return 1;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string latin1;
    if (!ToLatin1(argv[i], utf8, latin1) || !WriteIfChanged(argv[i + 1], latin1)) return 1;
  }
  return 0;
}
