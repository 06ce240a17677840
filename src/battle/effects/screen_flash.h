#pragma once
// A white additive flash over the whole screen, fading over its life (the nuke's landing).
// Its own pass draws it after every other effect, drop and carrier of the frame.
#include "battle/effects/effect.h"

class TScreenFlash : public TEffect {
 public:
  TScreenFlash() : TEffect(TEffectKind::ScreenFlash) {}
  int Update() override;
  virtual int Init(float x, float y, float scale, int life);

  int x = 0, y = 0;  // kept, not used in drawing
  float scale = 0.0f;
  int start = 0;
  int life = 0;
};
