#pragma once
// The additive "shoot" flash that rides on a unit's gun for a while after it fires.
#include <memory>

#include "battle/effects/effect.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TBody;

class TMuzzleFlash : public TEffect {
 public:
  int Update() override;
  int Release() override;
  // The image's pixel (handleX, handleY) lands on the unit's drawn centre and it turns about it.
  virtual int Init(TBody* unit, int life, const TColorFadePtr& fade, int handleX, int handleY, float scale);

  TImagePtr image;
  int life = 0;
  int start = 0;
  std::shared_ptr<TBody> unit;
  float scale = 1.0f;
  TColorFadePtr fade;
};
