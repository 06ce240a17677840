/*
 * Plays a fire as a chain of puffs in which the live puffs call for the next one. Each Run adds at
 * most one requested puff, then moves, draws and ages them all, and sweeps out those past their
 * last frame. When no puff is left the effect flags itself for removal. The two classes share Run
 * and differ in frame time and in whether a time stop holds the animation.
 */
#include "battle/effects/explosion.h"

#include <algorithm>

#include "battle/battle_flags.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

namespace {
// A puff's offset from the centre on one axis.
int PuffOffset(int style) {
  if (style == 0) return RandomInt(-3, 3);
  // Two draws in three succeed; the bound only keeps the loop finite.
  int offset = RandomInt(-10, 10);
  for (int tries = 0; AbsInt(offset) < 4 && tries < 100; ++tries) offset = RandomInt(-10, 10);
  return AbsInt(offset) < 4 ? 4 : offset;
}
}  // namespace

TExplosion::TExplosion() {
  imageBig = gResourceCache->GetImage(u"Explosion");
  if (imageBig) CenterImageAnchor(imageBig);
  imageSmall = gResourceCache->GetImage(u"Explosion3");
  if (imageSmall) CenterImageAnchor(imageSmall);
}

int TExplosion::Init(int px, int py, int most, float puffSize, float drift, const TColorFadePtr& colour, int kind) {
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  maxPuffs = most;
  size = puffSize;
  speed = drift;
  fade = colour;
  style = kind;
  lastFrame = 10;
  frameMs = 60;
  puffs.clear();
  // The first request has to come from here: without a puff to ask for the next, Run would find
  // the list empty and end the effect at once.
  spawnRequest = 1;
  return 0;
}

int TFreeExplosion::Init(int px, int py, int most, float puffSize, float drift, const TColorFadePtr& colour,
                         int kind) {
  TExplosion::Init(px, py, most, puffSize, drift, colour, kind);
  // Set after the base Init, which would put it back to 60.
  frameMs = 70;
  return 0;
}

int TExplosion::Run(bool frozen) {
  const int now = GameMillisecs();
  SetBlendMode(style == 2 ? BlendAlpha : BlendAdditive);
  // puffCount counts the puffs ever made, not the live ones, so maxPuffs bounds the whole chain.
  // Requests do not add up: several puffs asking in one frame still bring one new puff.
  if (puffCount < maxPuffs && spawnRequest == 1) {
    TExplosionPuff puff;
    puff.angle = RandomInt(0, 360);
    // Takes off between a third and two thirds of the size: size 3 gives a scale from 1 to 2.
    puff.scale = size - static_cast<float>(RandomReal(size / 3.0, size / 1.5));
    puff.speed = speed;
    puff.x = x + static_cast<float>(PuffOffset(style));
    puff.y = y + static_cast<float>(PuffOffset(style));
    puffs.push_back(puff);
    ++puffCount;
    spawnRequest = 0;
  }
  const TImagePtr& image = style == 2 ? imageBig : imageSmall;
  for (TExplosionPuff& puff : puffs) {
    // Holds the frame, since now can't exceed now + frameMs. After the stop a full frame time has
    // to pass before the next one.
    if (frozen) puff.lastFrameTime = now;
    puff.x += puff.speed * static_cast<float>(SinDeg(puff.angle));
    puff.y += puff.speed * static_cast<float>(CosDeg(puff.angle));
    if (fade) fade->Apply();
    // Each frame costs a tenth of the alpha: frame 3 is drawn at 0.7 and frame 10 at 0.
    SetDrawAlpha(std::max(0.0f, 1.0f - 0.1f * static_cast<float>(puff.frame)));
    SetDrawScale(puff.scale, puff.scale);
    SetDrawRotation(static_cast<float>(puff.angle));
    DrawImageFrame(image, puff.x, puff.y, puff.frame);
    if (now > puff.lastFrameTime + frameMs) {
      ++puff.frame;
      puff.lastFrameTime = now;
      // A frame change has one chance in five of calling a new puff, and reaching frame 4 always
      // does. Every puff passes frame 4 before it leaves, so the chain can't die out by chance
      // before maxPuffs is reached.
      if (RandomInt(1, 5) == 1) spawnRequest = 1;
      if (puff.frame == 4) spawnRequest = 1;
    }
  }
  // Puffs past their last frame leave, in one sweep rather than one search each.
  std::erase_if(puffs, [this](const TExplosionPuff& puff) { return puff.frame > lastFrame; });
  if (puffs.empty()) removed = 1;
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  SetDrawRotation(0);
  return 0;
}

int TExplosion::Update() { return Run(gTimeStopActive != 0); }

int TFreeExplosion::Update() { return Run(false); }
