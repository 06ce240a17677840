#pragma once
// The heads-up alarm sign with its looping siren, shown in the side panel while an enemy
// tank is near a radar; it fades out after the danger has passed.
#include <memory>

#include "platform/audio.h"
#include "platform/image.h"

class TAlarm {
 public:
  virtual ~TAlarm() = default;
  // At every level start: the sign's top-left corner and a new, paused siren voice.
  virtual int Init(int x, int y);
  // Once a frame, at the end of the side panel.
  virtual int Draw();

  TImagePtr image;
  TImagePtr glowImage;
  int frameMs = 48;
  int lastFrameTime = 0;
  int frameCount = 20;
  int frame = 0;
  int active = 0;  // written every frame by the unit pass
  int x = 0, y = 0;
  float level = 0.0f;  // 1 while active, then falling by 0.01 a frame
  TSoundVoicePtr voice;

 private:
  // Steps the animation and answers the halo's pulse.
  float Pulse(int now);
  void DrawSign(float signAlpha, float haloAlpha);
};

extern std::shared_ptr<TAlarm> gAlarm;
