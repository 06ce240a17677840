#pragma once
// The heads-up alarm sign and its siren, shown while an enemy is near a radar.
#include <memory>

#include "platform/audio.h"

class TAlarm {
 public:
  virtual ~TAlarm() = default;
  virtual int Init(int x, int y);
  virtual int Draw();

  int x = 0, y = 0;
  int active = 0;
  TSoundVoicePtr voice;
};

extern std::shared_ptr<TAlarm> gAlarm;
