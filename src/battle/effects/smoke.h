#pragma once
// A single-image puff that drifts, grows and fades: dust, shell and rocket trails,
// engine smoke. The smoke pass steps puffs before every other effect, so smoke lies under them.
#include "battle/effects/effect.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TSmoke : public TEffect {
 public:
  TSmoke() : TEffect(TEffectKind::Smoke) {}
  int Update() override;
  virtual int Init(float x, float y, float scale, float growth, float vx, float vy, int life,
                   const TColorFadePtr& fade, int noFreeze, int jitter, int additive);

  float x = 0.0f, y = 0.0f;
  float scale = 0.0f;  // never below 0
  float growth = 0.0f;
  int life = 0;
  TImagePtr image;
  TColorFadePtr fade;
  float vx = 0.0f, vy = 0.0f;
  int start = 0;
  int birth = 0;
  TStopShift shift;
  int noFreeze = 0;    // 1: goes on during a time stop
  int jitter = 0;      // 1: up to a pixel of random shake per axis each step
  int additive = 0;    // 1: drawn additively
};

// A puff made, initialised and appended to gEffects.
int AddSmoke(float x, float y, float scale, float growth, float vx, float vy, int life, const TColorFadePtr& fade,
             int noFreeze, int jitter, int additive);
