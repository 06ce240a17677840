#pragma once
// An animated sprite that flies, grows or shrinks and fades: debris, fire, blood.
// TParticle freezes with two ghosts behind it while time stands; TFreeParticle never freezes.
#include "battle/effects/effect.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TParticle : public TEffect {
 public:
  int Update() override;
  // The image is an 11-frame strip, its anchor already centred (a burst looks it up once).
  virtual int Init(const TImagePtr& strip, int frameMs, float x, float y, float scale, float angle, float speed,
                   float growth, float decay, int life, const TColorFadePtr& fade, int lastFrame);

  float x = 0.0f, y = 0.0f;
  float scale = 0.0f;  // kept within 0 to 1.5
  float angle = 0.0f;  // direction of flight in degrees, 0 down the screen
  float speed = 0.0f;
  float growth = 0.0f;
  float decay = 0.0f;
  int life = 0;
  TImagePtr image;
  int frame = 0;
  int frameMs = 0;
  int start = 0;
  int birth = 0;
  int lastFrameTime = 0;
  int lastFrame = 0;
  TColorFadePtr fade;
  TStopShift shift;

 protected:
  // Frame, colour, motion, growth, drawing and the end of life.
  void Step(int now);
};

class TFreeParticle : public TParticle {
 public:
  int Update() override;
};
