#pragma once
// A short flash, an expanding or converging ring and a fan of sparks. TBlastRing holds still
// while time stands (and kills a man it reaches, see BlastInfantry); TSparkRing plays on.
#include <memory>
#include <vector>

#include "battle/effects/effect.h"
#include "battle/effects/spark.h"
#include "core/color_fade.h"
#include "platform/image.h"

class TBody;

class TBlastRing : public TEffect {
 public:
  TBlastRing() : TBlastRing(TEffectKind::BlastRing) {}
  int Update() override;
  // Empties the sparks and lets go of the colour and the target.
  virtual int FreeSparks();
  virtual int Init(float x, float y, float scale, int life, int sparkCount, int slowness, const TColorFadePtr& fade,
                   int ringOn, int hasSparks, int flashOn, int follow, TBody* target);

  TImagePtr ringImage;
  float x = 0.0f, y = 0.0f;
  float scale = 0.0f;
  TColorFadePtr fade;
  int start = 0;
  int life = 0;
  int slowness = 1;  // the ring's scale is elapsed / (20 x slowness)
  int ringOn = 0;
  int birth = 0;
  std::vector<TSpark> sparks;
  int hasSparks = 0;
  TImagePtr flashImage;
  float flashAlpha = 0.4f;
  int flashOn = 0;
  int follow = 0;  // 1: the ring converges on the target instead of expanding
  // Kept, not just pointed at: a ring drawn on a unit that left the field still has its place.
  std::shared_ptr<TBody> target;
  TStopShift shift;

 protected:
  explicit TBlastRing(TEffectKind effectKind);
  // The sparks of the count given, made with the ring's slowness.
  void MakeSparks(int count);
  // One frame of a blast ring or a spark ring; `stops`: the time stop holds this ring now.
  void Run(bool blast, bool stops);
};

class TSparkRing : public TBlastRing {
 public:
  TSparkRing() : TBlastRing(TEffectKind::Other) {}
  int Update() override;
  int Init(float x, float y, float scale, int life, int sparkCount, int slowness, const TColorFadePtr& fade,
           int ringOn, int hasSparks, int flashOn, int follow, TBody* target) override;
};
