#include "battle/map/level_file.h"

#include <algorithm>

#include "battle/map/structure_footprint.h"

namespace {

// Reads little-endian values from the file's bytes and notes when it runs short.
class TReader {
 public:
  explicit TReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool Has(int64_t n) const { return n >= 0 && static_cast<int64_t>(bytes_.size()) - pos_ >= n; }
  int64_t Left() const { return static_cast<int64_t>(bytes_.size()) - pos_; }
  uint8_t Byte() { return bytes_[pos_++]; }
  // Past the end the missing bytes read as 0.
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4 && Has(1); ++i) v |= static_cast<uint32_t>(bytes_[pos_++]) << (8 * i);
    return static_cast<int32_t>(v);
  }

 private:
  std::vector<uint8_t> bytes_;
  int64_t pos_ = 0;
};

bool Inside0(const TLevelCell& c) { return c.column >= 0 && c.column < gMapColumns && c.row >= 0 && c.row < gMapRows; }
bool Inside1(const TLevelCell& c) { return c.column >= 1 && c.column <= gMapColumns && c.row >= 1 && c.row <= gMapRows; }

// A count of records of `size` bytes each; 0 or less means none. Fails when the file
// cannot hold that many records plus `after` more bytes. A file that ends where the count
// should be counts none when `mayEnd`, else fails.
bool ReadCount(TReader& in, int size, int after, int& count, Text& fault, const char16_t* what, bool mayEnd = false) {
  if (!in.Has(4) && !mayEnd) {
    fault = Text(u"the file ends before the count of ") + what;
    return false;
  }
  const int32_t n = in.Int();
  count = n > 0 ? n : 0;
  if (in.Left() < after || (in.Left() - after) / size < count) {
    fault = Text(u"it counts more ") + what + u" than the file holds";
    return false;
  }
  return true;
}

bool ReadCells(TReader& in, int count, std::vector<TLevelCell>& cells) {
  cells.resize(count);
  for (auto& c : cells) {
    c.column = in.Int();
    c.row = in.Int();
  }
  return true;
}

}  // namespace

bool ReadLevelFile(const TStreamPtr& stream, TLevelFile& level, Text& fault, bool twoPlayers) {
  if (!stream) {
    fault = u"the file is missing";
    return false;
  }
  const int64_t size = StreamSize(stream) - StreamPos(stream);
  if (size > gLevelFileCap) {
    fault = u"it is larger than " + IntToText(gLevelFileCap >> 20) + u" MB";
    return false;
  }
  TReader in(ReadAllBytes(stream, gLevelFileCap));
  // Everything after the counted records: a count, spawns, stock and caps, the last count.
  constexpr int kFixedHead = 1 + 2 * gMapColumns * gMapRows;
  if (!in.Has(kFixedHead)) {
    fault = u"the file is too short for its cells";
    return false;
  }
  level.tileSet = in.Byte();
  if (level.tileSet < 1 || level.tileSet > 4) {
    fault = u"its tile set is " + IntToText(level.tileSet) + u", not 1 to 4";
    return false;
  }
  for (auto& column : level.cells)
    for (auto& cell : column) cell = in.Byte();
  for (auto& column : level.costBias)
    for (auto& bias : column) bias = in.Byte();

  // After the objects come at least: two counts, 16 bytes of spawns and 7 of stock. The
  // rocket-gun count may be missing: a file that ends before it has no rocket guns.
  int count = 0;
  if (!ReadCount(in, 12, 4 + 4 + 16 + 7, count, fault, u"objects")) return false;
  level.objects.resize(count);
  for (auto& object : level.objects) {
    object.a = in.Int();
    object.b = in.Int();
    object.kind = in.Int();
  }
  if (!ReadCount(in, 8, 4 + 16 + 7, count, fault, u"paralysing guns")) return false;
  ReadCells(in, count, level.paralysingGuns);
  if (!ReadCount(in, 8, 16 + 7, count, fault, u"respawn points")) return false;
  ReadCells(in, count, level.respawnPoints);
  level.player1Spawn = {in.Int(), in.Int()};
  level.player2Spawn = {in.Int(), in.Int()};
  for (auto& b : level.stockAndCaps) b = in.Byte();
  if (!ReadCount(in, 8, 0, count, fault, u"rocket guns", true)) return false;
  ReadCells(in, count, level.rocketGuns);

  for (const auto& gun : level.paralysingGuns)
    if (!Inside0(gun)) {
      fault = u"a paralysing gun lies outside the map";
      return false;
    }
  for (const auto& gun : level.rocketGuns)
    if (!Inside0(gun)) {
      fault = u"a rocket gun lies outside the map";
      return false;
    }
  for (const auto& point : level.respawnPoints)
    if (!Inside1(point)) {
      fault = u"a respawn point lies outside the map";
      return false;
    }
  if (!Inside1(level.player1Spawn)) {
    fault = u"player 1's spawn cell lies outside the map";
    return false;
  }
  // Player 2's cell matters only when two play.
  if (twoPlayers && !Inside1(level.player2Spawn)) {
    fault = u"player 2's spawn cell lies outside the map";
    return false;
  }
  for (const auto& object : level.objects) {
    if (object.kind != gObjectStruct01 && object.kind != gObjectStruct02) continue;
    const TFootprint footprint =
        StructureFootprint(object.kind == gObjectStruct01 ? u"struct01" : u"struct02", level.tileSet);
    const TLevelCell topLeft{object.a, object.b};
    // The corner is checked first, so the sums below stay small.
    const bool fits =
        Inside1(topLeft) && Inside1({object.a + std::max(footprint.width, 1) - 1,
                                     object.b + std::max(footprint.height, 1) - 1});
    if (!fits) {
      fault = u"a structure reaches outside the map";
      return false;
    }
  }
  return true;
}
