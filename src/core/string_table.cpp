#include "core/string_table.h"

#include <algorithm>

#include "platform/stream.h"

std::vector<Text> gStringTable(1);

namespace {

// A line ends at LF, a zero byte or the end; CR vanishes wherever it stands.
bool ReadTableLine(const TStreamPtr& stream, Text& line) {
  line.clear();
  if (AtStreamEnd(stream)) return false;
  while (!AtStreamEnd(stream)) {
    const uint8_t c = ReadU8(stream);
    if (c == 10 || c == 0) break;
    if (c != 13) line.push_back(c);
  }
  return true;
}

// Characters 1 to 3 hold the index; the text starts at character 5.
int LineIndex(const Text& line) { return TextToInt(LeftChars(line, 3)); }

// Walks every line after the header.
template <class Visit>
void ForEachEntry(const Text& path, Visit visit) {
  TStreamPtr stream = OpenFileRead(path);
  if (!stream) return;
  Text line;
  ReadTableLine(stream, line);  // the header
  while (ReadTableLine(stream, line)) {
    const int index = LineIndex(line);
    if (index >= 0) visit(index, line);
  }
  CloseDataStream(stream);
}

}  // namespace

int LoadStringTable() {
  const Text path = u"media/StringE.dat";
  int highest = 0;
  ForEachEntry(path, [&](int index, const Text&) { highest = std::max(highest, index); });
  gStringTable.assign(static_cast<size_t>(highest) + 1, Text());
  ForEachEntry(path, [&](int index, const Text& line) {
    gStringTable[index] = line.size() < 5 ? Text() : TrimSpace(SubstringAt(line, 5));
  });
  return 0;
}

const Text& StringTableText(int index) {
  static const Text empty;
  if (index < 0 || static_cast<size_t>(index) >= gStringTable.size()) return empty;
  return gStringTable[index];
}
