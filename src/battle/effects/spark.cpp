#include "battle/effects/spark.h"

#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"
#include "platform/timing.h"

TSpark MakeSpark(const TImagePtr& strip, int slowness) {
  TSpark spark;
  spark.frameMs = RandomInt(40, 90);
  spark.frameCount = RandomInt(14, 19);
  spark.drawScale = static_cast<float>(RandomReal(0.4, 1.7));
  spark.image = strip;
  spark.angle = RandomInt(0, 360);
  // The sign is 0 for about two sparks in three (RandomInt truncates), else mostly +1: a slower spark.
  const int sign = SignInt(RandomInt(-1, 1));
  spark.divisor = static_cast<float>(slowness + sign * RandomReal(slowness / 6, slowness / 3));
  return spark;
}

int TSpark::Draw(int px, int py) {
  const int now = static_cast<int>(MillisecondClock());
  if (now > lastFrameTime + frameMs) {
    ++frame;
    if (frame >= frameCount) frame = 0;
    lastFrameTime = now;
  }
  SetBlendMode(BlendAdditive);
  SetDrawScale(drawScale, drawScale);
  SetDrawRotation(static_cast<float>(-angle - 90));
  DrawImageFrame(image, static_cast<float>(px), static_cast<float>(py), frame);
  SetBlendMode(BlendAlpha);
  return 0;
}
