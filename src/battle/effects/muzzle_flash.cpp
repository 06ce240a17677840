/*
 * Draws a fading flash that follows a unit's position and facing until its life runs out.
 */
#include "battle/effects/muzzle_flash.h"

#include "battle/effects/body.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"

int TMuzzleFlash::Init(TBody* shooter, int ms, const TColorFadePtr& colour, int handleX, int handleY, float size) {
  image = gResourceCache->GetImage(u"shoot");
  if (image) SetImageAnchor(image, static_cast<float>(handleX), static_cast<float>(handleY));
  // Shares ownership, so the unit can't be destroyed while the flash still reads it. With no unit
  // the flash draws nothing but still ages and leaves.
  if (shooter) unit = shooter->weak_from_this().lock();
  life = ms;
  fade = colour;
  scale = size;
  start = GameMillisecs();
  return 0;
}

int TMuzzleFlash::Update() {
  const int now = GameMillisecs();
  SetBlendMode(BlendAdditive);
  if (fade) fade->Apply();
  // A flash of no life draws nothing.
  if (life > 0 && unit) {
    // With a life of 200 the alpha is 0.75 after 50 ms.
    const float alpha = 1.0f - static_cast<float>(now - start) / static_cast<float>(life);
    SetDrawScale(scale, scale);
    SetDrawAlpha(alpha);
    SetDrawRotation(unit->facing);
    DrawImageFrame(image, unit->x - static_cast<float>(unit->drawOffsetX),
                   unit->y - static_cast<float>(unit->drawOffsetY), 0);
  }
  if (start + life < now) removed = 1;
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  return 0;
}

// Lets go of the colour only; the share in the unit lasts until the flash is destroyed.
int TMuzzleFlash::Release() {
  fade.reset();
  return 0;
}
