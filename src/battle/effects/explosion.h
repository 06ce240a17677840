#pragma once
// A chain of animated fire puffs added one after another around a centre. TExplosion holds
// its puffs still while time stands; TFreeExplosion plays on.
#include <vector>

#include "battle/effects/effect.h"
#include "core/color_fade.h"
#include "platform/image.h"

struct TExplosionPuff {
  int angle = 0;  // drift direction and drawing rotation
  float scale = 0.0f;
  float speed = 0.0f;
  int frame = 0;
  int lastFrameTime = 0;
  float x = 0.0f, y = 0.0f;
};

class TExplosion : public TEffect {
 public:
  TExplosion();
  int Update() override;
  // style 0: small additive puffs close to the centre; 1: small additive puffs 4 to 10 pixels
  // off; 2: big alpha-blended puffs 4 to 10 pixels off.
  virtual int Init(int x, int y, int maxPuffs, float size, float speed, const TColorFadePtr& fade, int style);

  TImagePtr imageBig;
  TImagePtr imageSmall;
  int lastFrame = 10;
  int frameMs = 60;
  float size = 0.0f;
  float speed = 0.0f;
  int maxPuffs = 0;
  int puffCount = 0;
  TColorFadePtr fade;
  std::vector<TExplosionPuff> puffs;  // the live puffs, oldest first
  int style = 0;
  int spawnRequest = 0;
  float x = 0.0f, y = 0.0f;

 protected:
  int Run(bool frozen);
};

class TFreeExplosion : public TExplosion {
 public:
  int Update() override;
  int Init(int x, int y, int maxPuffs, float size, float speed, const TColorFadePtr& fade, int style) override;
};
