#pragma once
// "config.cfg": 13 little-endian fields of 4 bytes, 52 bytes in all: the chapter reached, the
// options and the four medals. Written to a temporary file and renamed into place; a short or
// damaged file gives the default of every field it cannot vouch for.
#include "platform/stream.h"
#include "platform/text.h"

struct TSettings {
  int chapterReached = 1;  // 0..5 (0 after the typed word that resets the progress)
  float musicVolume = 1.0f;
  float effectsVolume = 0.65f;
  float brightness = 1.0f;
  float density = 1.0f;
  int talk = 1;
  int infantry = 1;
  int windowed = 0;
  int difficulty = 2;  // 1..4
  int medalChapter1 = 0;
  int medalChapter2 = 0;
  int medalChapter3 = 0;
  int medalComplete = 0;
};

extern const Text gConfigPath;  // "config.cfg"
extern int gMedalChapter1;
extern int gMedalChapter2;
extern int gMedalChapter3;
extern int gMedalComplete;

// The windowed field; 0 when the file is missing.
int ReadWindowedFlag();
// The whole file, each field checked: a missing field reads as its default, and so does every
// field from the first damaged one on (a float that is no number or lies outside 0..1, a
// difficulty outside 1..4, a chapter reached outside 0..5). A file whose fields are nothing but
// zero bytes is damaged as a whole: every field takes its default.
// `fault` gets what is wrong with what the file holds, empty when it is sound (or cannot be
// opened: SetAsideUnreadable has its say on that).
TSettings ReadSettings(Text* fault = nullptr);
// The same from a stream; answers the fault.
Text ReadSettingsStream(const TStreamPtr& stream, TSettings& settings);
// Writes all 13 fields; false when the file could not be written. A damaged file the start could
// not set aside is left as it is (damaged_file.h).
bool WriteSettings(const TSettings& settings);
