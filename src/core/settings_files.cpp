#include "core/settings_files.h"

#include <cmath>

#include "core/campaign.h"
#include "core/main_menu_state.h"
#include "core/score_tables.h"
#include "core/sound.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "squall/squall.h"

const Text gConfigPath = u"config.cfg";
int gMedalChapter1 = 0;
int gMedalChapter2 = 0;
int gMedalChapter3 = 0;
int gMedalComplete = 0;

namespace {

// Reads the fields in file order; a field the file does not hold wholly keeps its default.
class TFieldReader {
 public:
  explicit TFieldReader(const TStreamPtr& stream) : stream_(stream), size_(StreamSize(stream)) {}

  bool Present() const { return StreamPos(stream_) + 4 <= size_; }

  void Int(int& field) {
    if (Present()) field = ReadI32(stream_);
  }
  void Flag(int& field) {
    if (Present()) field = ReadI32(stream_) != 0 ? 1 : 0;
  }
  void Unit(float& field) {
    if (!Present()) return;
    const float value = ReadF32(stream_);
    if (std::isfinite(value) && value >= 0.0f && value <= 1.0f) field = value;
  }
  void Ranged(int& field, int low, int high) {
    if (!Present()) return;
    const int value = ReadI32(stream_);
    if (value >= low && value <= high) field = value;
  }

 private:
  TStreamPtr stream_;
  int64_t size_;
};

}  // namespace

int ReadWindowedFlag() {
  if (PathKind(gConfigPath) == 0) return 0;
  return ReadSettings().windowed;
}

TSettings ReadSettings() {
  TSettings s;
  TStreamPtr stream = OpenFileRead(gConfigPath);
  if (!stream) return s;
  TFieldReader read(stream);
  read.Ranged(s.chapterReached, 1, gChapterLimit + 1);
  read.Unit(s.musicVolume);
  read.Unit(s.effectsVolume);
  read.Unit(s.brightness);
  read.Unit(s.density);
  read.Flag(s.talk);
  read.Flag(s.infantry);
  read.Flag(s.windowed);
  read.Ranged(s.difficulty, 1, 4);
  read.Flag(s.medalChapter1);
  read.Flag(s.medalChapter2);
  read.Flag(s.medalChapter3);
  read.Flag(s.medalComplete);
  CloseDataStream(stream);
  return s;
}

bool WriteSettings(const TSettings& s) {
  TStreamPtr stream = OpenFileWrite(gConfigPath);
  if (!stream) return false;
  WriteI32(stream, s.chapterReached);
  for (float value : {s.musicVolume, s.effectsVolume, s.brightness, s.density}) WriteF32(stream, value);
  for (int value : {s.talk, s.infantry, s.windowed, s.difficulty, s.medalChapter1, s.medalChapter2, s.medalChapter3,
                    s.medalComplete})
    WriteI32(stream, value);
  return CloseDataStream(stream);
}

TSettings CurrentSettings() {
  TSettings s;
  s.chapterReached = gChapterReached;
  if (gMainMenu) {
    s.musicVolume = gMainMenu->musicSlider->value;
    s.effectsVolume = gMainMenu->effectsSlider->value;
    s.brightness = gMainMenu->brightnessSlider->value;
    s.density = gMainMenu->densitySlider->value;
    s.talk = gMainMenu->talkBox->checked;
    s.windowed = gMainMenu->windowedBox->checked;
  }
  // A map may switch the infantry box for its own sake; the player's choice is kept apart.
  s.infantry = gInfantryOption;
  s.difficulty = gDifficulty;
  s.medalChapter1 = gMedalChapter1;
  s.medalChapter2 = gMedalChapter2;
  s.medalChapter3 = gMedalChapter3;
  s.medalComplete = gMedalComplete;
  return s;
}

int SaveConfig() {
  if (gMusicChannel != 0) SQUALL_Channel_Stop(gMusicChannel);
  if (!WriteSettings(CurrentSettings())) PrintLine("Could not write config.cfg");
  SaveScores();
  SQUALL_Sample_UnloadAll();
  SQUALL_Free();
  return 0;
}

int OpenUrlFile(const Text& path) {
  if (PathKind(path) != 0) OpenWithSystem(path);
  return 0;
}
