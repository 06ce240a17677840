#include "core/settings_files.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/campaign.h"
#include "core/damaged_file.h"
#include "platform/files.h"
#include "platform/stream.h"

const Text gConfigPath = u"config.cfg";
int gMedalChapter1 = 0;
int gMedalChapter2 = 0;
int gMedalChapter3 = 0;
int gMedalComplete = 0;

namespace {

constexpr int64_t kConfigSize = 52;

// Reads the fields in file order, as far as the file holds: a field it does not hold wholly
// keeps its default, and so does every field from the first one out of its range on, since
// what follows damage cannot be trusted either. The first fault found is the file's.
class TFieldReader {
 public:
  explicit TFieldReader(const TStreamPtr& stream) : stream_(stream), size_(StreamSize(stream)) {
    if (size_ < kConfigSize)
      fault = u"is cut short (" + IntToText(size_) + u" of " + IntToText(kConfigSize) + u" bytes)";
  }

  bool Present() const { return !damaged_ && StreamPos(stream_) + 4 <= size_; }

  void Flag(int& field) {
    if (Present()) field = ReadI32(stream_) != 0 ? 1 : 0;
  }
  void Unit(float& field, const char16_t* name) {
    if (!Present()) return;
    const float value = ReadF32(stream_);
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f)
      field = value;
    else
      Fault(Text(u"holds ") + name + u" out of 0 to 1");
  }
  void Ranged(int& field, int low, int high, const char16_t* name) {
    if (!Present()) return;
    const int value = ReadI32(stream_);
    if (value >= low && value <= high)
      field = value;
    else
      Fault(Text(u"holds ") + name + u" " + IntToText(value) + u", not " + IntToText(low) + u" to " +
            IntToText(high));
  }

  Text fault;

 private:
  void Fault(const Text& what) {
    damaged_ = true;
    if (fault.empty()) fault = what;
  }
  TStreamPtr stream_;
  int64_t size_;
  bool damaged_ = false;
};

// Whether the fields the stream holds are nothing but zero bytes. Zero bytes are the commonest
// damage, and no save is all zeros (it would hold difficulty 0): read as far as they hold, they
// would keep the volumes, the brightness and the density at 0, a dark and silent game.
bool OnlyZeroBytes(const TStreamPtr& stream) {
  const int64_t start = StreamPos(stream);
  std::array<uint8_t, kConfigSize> bytes{};
  const int64_t got = ReadBytes(stream, bytes.data(), kConfigSize);
  SetStreamPos(stream, start);
  return got > 0 && std::all_of(bytes.begin(), bytes.begin() + got, [](uint8_t b) { return b == 0; });
}

}  // namespace

int ReadWindowedFlag() {
  if (PathKind(gConfigPath) == 0) return 0;
  return ReadSettings().windowed;
}

Text ReadSettingsStream(const TStreamPtr& stream, TSettings& s) {
  s = TSettings();
  if (OnlyZeroBytes(stream)) return u"holds only zero bytes";
  TFieldReader read(stream);
  // 0 is the game's own: the typed word that resets the progress sets it.
  read.Ranged(s.chapterReached, 0, gChapterLimit + 1, u"chapter reached");
  read.Unit(s.musicVolume, u"a music volume");
  read.Unit(s.effectsVolume, u"an effects volume");
  read.Unit(s.brightness, u"a brightness");
  read.Unit(s.density, u"an effects density");
  read.Flag(s.talk);
  read.Flag(s.infantry);
  read.Flag(s.windowed);
  read.Ranged(s.difficulty, 1, 4, u"difficulty");
  read.Flag(s.medalChapter1);
  read.Flag(s.medalChapter2);
  read.Flag(s.medalChapter3);
  read.Flag(s.medalComplete);
  return read.fault;
}

TSettings ReadSettings(Text* fault) {
  TSettings s;
  Text found;
  if (TStreamPtr stream = OpenFileRead(gConfigPath)) {
    found = ReadSettingsStream(stream, s);
    CloseDataStream(stream);
  }
  if (fault) *fault = found;
  return s;
}

bool WriteSettings(const TSettings& s) {
  if (DamagedFileHeld(gConfigPath)) return true;  // left as the start found it, and said so
  TStreamPtr stream = OpenFileWrite(gConfigPath);
  if (!stream) return false;
  WriteI32(stream, s.chapterReached);
  for (float value : {s.musicVolume, s.effectsVolume, s.brightness, s.density}) WriteF32(stream, value);
  for (int value : {s.talk, s.infantry, s.windowed, s.difficulty, s.medalChapter1, s.medalChapter2, s.medalChapter3,
                    s.medalComplete})
    WriteI32(stream, value);
  return CloseDataStream(stream);
}
