/*
 * Draws a looping additive animation over a unit and flags itself removed once the unit's freeze
 * is over. SpawnParalyzeEffect builds the overlay, Init takes the unit and its freeze time, and
 * Update then follows the unit, steps the frames and checks for the end.
 */
#include "battle/units/paralyze_effect.h"

#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

int TParalyzeEffect::Init(TUnit* target) {
  image = gResourceCache->GetImage(u"Paralize");
  if (image) CenterImageAnchor(image);
  if (target) {
    unit = target->SharedUnit();
    x = TruncInt(target->x - static_cast<float>(target->drawOffsetX));
    y = TruncInt(target->y - static_cast<float>(target->drawOffsetY));
    duration = target->freezeMs;
  }
  lastFrame = 4;
  frameMs = 100;
  start = GameMillisecs();
  return 0;
}

int TParalyzeEffect::Update() {
  const int now = GameMillisecs();
  // A null target in Init leaves unit empty, so such an overlay goes on its first update.
  if (!unit) {
    removed = 1;
    return 0;
  }
  x = TruncInt(unit->x - static_cast<float>(unit->drawOffsetX));
  y = TruncInt(unit->y - static_cast<float>(unit->drawOffsetY));
  if (now > lastFrameTime + frameMs) {
    lastFrameTime = now;
    ++frame;
  }
  if (frame > lastFrame) frame = 0;
  SetBlendMode(BlendAdditive);
  gColorParalyze->Apply();
  SetDrawAlpha(1);
  // Two neighbouring frames on top of each other.
  const int next = frame + 1 > lastFrame ? 0 : frame + 1;
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), frame);
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), next);
  if (now > start + duration) removed = 1;
  // The shared pointer keeps the unit readable here even after it has left gUnits.
  if (unit->hp <= 0 || unit->frozen == 0) removed = 1;
  return 0;
}

int SpawnParalyzeEffect(TUnit* unit) {
  auto overlay = std::make_shared<TParalyzeEffect>();
  overlay->Init(unit);
  return AddEffect(overlay);
}
