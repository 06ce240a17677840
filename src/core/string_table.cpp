#include "core/string_table.h"

#include "core/text_file.h"
#include "platform/stream.h"

std::vector<Text> gStringTable(1);
const Text gStringTablePath = u"media/StringE.dat";

namespace {
// Characters 1 to 3 hold the index; the text starts at character 5.
int LineIndex(const Text& line) { return TextToInt(LeftChars(line, 3)); }

// Every text the game shows: 1 to 42 but 29, 30 and 37, which nothing reads.
constexpr int kLastShownText = 42;
bool Shown(int index) { return index >= 1 && index <= kLastShownText && index != 29 && index != 30 && index != 37; }
}  // namespace

int LoadStringTable() {
  // One pass: an index of three characters is at most 999, so the table grows as lines come.
  std::vector<Text> table(1);
  if (const TStreamPtr stream = OpenTextFile(gStringTablePath)) {
    ReadTextLine(stream);  // the header
    while (!AtStreamEnd(stream)) {
      const Text line = ReadTextLine(stream);
      const int index = LineIndex(line);
      if (index < 0) continue;
      if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1);
      table[index] = line.size() < 5 ? Text() : TrimSpace(SubstringAt(line, 5));
    }
  }
  gStringTable = std::move(table);
  return 0;
}

const Text& StringTableText(int index) {
  static const Text empty;
  if (index < 0 || static_cast<size_t>(index) >= gStringTable.size()) return empty;
  return gStringTable[index];
}

Text MissingTexts() {
  std::vector<Text> ranges;
  for (int first = 1; first <= kLastShownText; ++first) {
    if (!Shown(first) || !StringTableText(first).empty()) continue;
    int last = first;
    while (Shown(last + 1) && StringTableText(last + 1).empty()) ++last;
    if (last == first + 1) ranges.push_back(IntToText(first));  // "40 and 41", not "40 to 41"
    ranges.push_back(last > first + 1 ? IntToText(first) + u" to " + IntToText(last) : IntToText(last));
    first = last;
  }
  Text said;
  for (size_t i = 0; i < ranges.size(); ++i)
    said += (i == 0 ? Text() : i + 1 == ranges.size() ? Text(u" and ") : Text(u", ")) + ranges[i];
  return said;
}
