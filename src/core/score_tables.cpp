/*
 * Turns the two score tables into salted texts in scores.dat and back. A save goes through
 * WriteTables and WriteRow to WriteSaltedString, and a load goes through ReadScoreStream to
 * ReadSaltedString, so the writer and the checks in the reader must change together. The readers
 * hand back a fault text, empty when all is well, which LoadScores reports once the stream is
 * closed.
 */
#include "core/score_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/damaged_file.h"
#include "core/string_table.h"
#include "platform/files.h"
#include "platform/mathdeg.h"
#include "platform/random.h"
#include "platform/system.h"

TScoreTable gScoresOnePlayer;
TScoreTable gScoresTwoPlayers;
const Text gScoresPath = u"scores.dat";
int gNewRowOnePlayer = 0;
int gNewRowTwoPlayers = 0;

namespace {

constexpr int kSaltLow = 3;
constexpr int kSaltHigh = 97;
constexpr int64_t kMultiplier = 13;
// One salt byte and a four-byte value.
constexpr int64_t kBytesPerChar = 5;

void WriteRow(const TStreamPtr& stream, const TScoreTable& one, const TScoreTable& two, int row) {
  WriteSaltedString(stream, one[row][1]);
  WriteSaltedString(stream, one[row][2]);
  WriteSaltedString(stream, two[row][1]);
  WriteSaltedString(stream, two[row][2]);
}

bool WriteTables(const TScoreTable& one, const TScoreTable& two, int rows) {
  if (DamagedFileHeld(gScoresPath)) return true;  // left as the start found it, and said so
  TStreamPtr stream = OpenFileWrite(gScoresPath);
  if (!stream) return false;
  for (int row = 1; row <= rows; ++row) WriteRow(stream, one, two, row);
  return CloseDataStream(stream);
}

}  // namespace

// Example: "250" gives 0, then 50, then 250. A minus sign is no sign here: in "-5" its code 45
// counts as -3 tens, so the result is -25. An empty text gives 0.
int32_t ParseDecimal(const Text& text) {
  double value = 0.0;
  int k = 0;
  for (auto it = text.rbegin(); it != text.rend(); ++it, ++k) {
    const int digit = static_cast<int>(*it) - 48;
    // Every step is clamped to 32 bits, so no place value can overflow the sum.
    if (digit != 0) value = TruncInt(value + digit * std::pow(10.0, std::min(k, 20)));
  }
  return static_cast<int32_t>(value);
}

int WriteSaltedString(const TStreamPtr& stream, const Text& text) {
  WriteI32(stream, static_cast<int32_t>(text.size()));
  for (char16_t c : text) {
    const int32_t salt = RandomInt(kSaltLow, kSaltHigh);
    WriteU8(stream, static_cast<uint8_t>(salt));
    // Example: code 65 with salt 40 is stored as 65 * 13 - 40 = 805; the reader adds 40 back, gets
    // 845 and divides by 13.
    WriteI32(stream, static_cast<int32_t>(c * kMultiplier - salt));
  }
  return 0;
}

Text ReadSaltedString(const TStreamPtr& stream, Text& text) {
  text.clear();
  const int64_t left = StreamSize(stream) - StreamPos(stream);
  if (left < 4) return u"the file ends inside it";
  const int64_t count = ReadI32(stream);
  if (count < 0 || count > gMaxSaltedLength)
    return u"a text of " + IntToText(count) + u" characters, not 0 to " + IntToText(gMaxSaltedLength);
  // Checked before the loop, so no character is read past the end: 10 characters need 50 bytes
  // after the count.
  if (count * kBytesPerChar > left - 4) return u"a text longer than what remains of the file";
  // Collected apart, so that a fault midway leaves the caller's text empty.
  Text read;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t salt = ReadU8(stream);
    // The sum is made in 64 bits, since a damaged value near the 32-bit limit plus its salt would
    // overflow.
    const int64_t value = ReadI32(stream) + salt;
    // The writer's salts lie in their range and every value is a whole multiple of a code.
    if (salt < kSaltLow || salt > kSaltHigh || value < 0 || value % kMultiplier != 0 || value / kMultiplier > 0xFFFF)
      return u"a character no save writes";
    read += static_cast<char16_t>(value / kMultiplier);
  }
  text = std::move(read);
  return Text();
}

Text ReadScoreStream(const TStreamPtr& stream, TScoreTable& one, TScoreTable& two) {
  one = TScoreTable();
  two = TScoreTable();
  // The end is accepted only here, between rows; inside a row it comes back as a fault from
  // ReadSaltedString.
  for (int row = 1; row <= gScoreRows && !AtStreamEnd(stream); ++row) {
    // An entry is a name with its score; only whole entries are kept.
    for (TScoreTable* table : {&one, &two}) {
      Text name, score;
      Text fault = ReadSaltedString(stream, name);
      if (fault.empty()) fault = ReadSaltedString(stream, score);
      if (!fault.empty()) return u"is damaged in row " + IntToText(row) + u" (" + fault + u"); what came before is kept";
      (*table)[row][1] = std::move(name);
      (*table)[row][2] = std::move(score);
    }
  }
  return Text();
}

int LoadScores() {
  SetAsideUnreadable(gScoresPath, u"scores");
  if (!PathExists(gScoresPath)) {
    // The new file gets row 1 only. It is then read back like any other, and the stream's end
    // leaves rows 2 to 8 empty.
    TScoreTable one, two;
    one[1] = {Text(), StringTableText(40), u"10"};
    two[1] = {Text(), StringTableText(41), u"20"};
    if (!WriteTables(one, two, 1)) PrintLine("Could not write scores.dat");
  }
  Text fault;
  if (TStreamPtr stream = OpenFileRead(gScoresPath)) {
    fault = ReadScoreStream(stream, gScoresOnePlayer, gScoresTwoPlayers);
    CloseDataStream(stream);
  } else {
    // Without a file to read, no rows from an earlier load may linger.
    gScoresOnePlayer = TScoreTable();
    gScoresTwoPlayers = TScoreTable();
  }
  if (!fault.empty()) ReportDamagedFile(gScoresPath, u"scores", fault);
  return 0;
}

int SaveScores() {
  if (!WriteTables(gScoresOnePlayer, gScoresTwoPlayers, gScoreRows)) PrintLine("Could not write scores.dat");
  return 0;
}
