#include "core/score_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
constexpr int64_t kBytesPerChar = 5;

void WriteRow(const TStreamPtr& stream, const TScoreTable& one, const TScoreTable& two, int row) {
  WriteSaltedString(stream, one[row][1]);
  WriteSaltedString(stream, one[row][2]);
  WriteSaltedString(stream, two[row][1]);
  WriteSaltedString(stream, two[row][2]);
}

bool WriteTables(const TScoreTable& one, const TScoreTable& two, int rows) {
  TStreamPtr stream = OpenFileWrite(gScoresPath);
  if (!stream) return false;
  for (int row = 1; row <= rows; ++row) WriteRow(stream, one, two, row);
  return CloseDataStream(stream);
}

}  // namespace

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
    WriteI32(stream, static_cast<int32_t>(c * kMultiplier - salt));
  }
  return 0;
}

Text ReadSaltedString(const TStreamPtr& stream) {
  int64_t count = ReadI32(stream);
  const int64_t room = (StreamSize(stream) - StreamPos(stream)) / kBytesPerChar;
  if (count > room) count = room;
  Text text;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t salt = ReadU8(stream);
    const int64_t value = ReadI32(stream);
    text += static_cast<char16_t>((value + salt) / kMultiplier);
  }
  return text;
}

int LoadScores() {
  if (PathKind(gScoresPath) == 0) {
    TScoreTable one, two;
    one[1] = {Text(), StringTableText(40), u"10"};
    two[1] = {Text(), StringTableText(41), u"20"};
    if (!WriteTables(one, two, 1)) PrintLine("Could not write scores.dat");
  }
  gScoresOnePlayer = TScoreTable();
  gScoresTwoPlayers = TScoreTable();
  TStreamPtr stream = OpenFileRead(gScoresPath);
  if (!stream) return 0;
  for (int row = 1; row <= gScoreRows; ++row) {
    gScoresOnePlayer[row][1] = ReadSaltedString(stream);
    gScoresOnePlayer[row][2] = ReadSaltedString(stream);
    gScoresTwoPlayers[row][1] = ReadSaltedString(stream);
    gScoresTwoPlayers[row][2] = ReadSaltedString(stream);
  }
  CloseDataStream(stream);
  return 0;
}

int SaveScores() {
  if (!WriteTables(gScoresOnePlayer, gScoresTwoPlayers, gScoreRows)) PrintLine("Could not write scores.dat");
  return 0;
}
