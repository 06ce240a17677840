// "config.cfg" on any bytes: every field comes out in its range, a short file is a fault, and
// what was read, written again, reads back the same without a fault.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/settings_files.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  MakeFuzzFolder("config", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TInFuzzFolder inside;
  TSettings s;
  const Text fault = ReadSettingsStream(OpenMemoryStream(std::vector<uint8_t>(data, data + size)), s);
  Require(s.chapterReached >= 0 && s.chapterReached <= 5, "chapter reached 0 to 5");
  Require(s.difficulty >= 1 && s.difficulty <= 4, "difficulty 1 to 4");
  for (float unit : {s.musicVolume, s.effectsVolume, s.brightness, s.density})
    Require(std::isfinite(unit) && unit >= 0.0f && unit <= 1.0f, "volumes, brightness and density 0 to 1");
  for (int flag : {s.talk, s.infantry, s.windowed, s.medalChapter1, s.medalChapter2, s.medalChapter3, s.medalComplete})
    Require(flag == 0 || flag == 1, "flags 0 or 1");
  if (size < 52) Require(!fault.empty(), "a short file is a fault");
  Require(WriteSettings(s), "the settings are written");
  Text again;
  const TSettings back = ReadSettings(&again);
  Require(again.empty(), "written settings read back sound");
  Require(std::memcmp(&back, &s, sizeof s) == 0, "written settings read back the same");
  return 0;
}
