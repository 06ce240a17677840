/*
 * Draws an additive halo either at a fixed point or over a unit, whose position is read again at
 * each Draw.
 */
#include "battle/effects/glow.h"

#include "battle/effects/body.h"
#include "core/color_presets.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"

TGlow::TGlow() {
  image = gResourceCache->GetImage(u"Shadow");
  if (image) CenterImageAnchor(image);
}

int TGlow::Attach(TBody* owner, const TColorFadePtr& colour, float size) {
  unit = owner;
  fade = colour;
  scale = size;
  return 0;
}

int TGlow::Place(int px, int py, const TColorFadePtr& colour, float size) {
  fixed = 1;
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  fade = colour;
  scale = size;
  return 0;
}

int TGlow::Draw(float alpha) {
  // Place wins over Attach: once fixed is 1 the unit is ignored, and Attach does not set it back.
  if (fixed == 0 && unit) {
    x = unit->x - static_cast<float>(unit->drawOffsetX);
    y = unit->y - static_cast<float>(unit->drawOffsetY);
  }
  SetDrawAlpha(alpha);
  SetDrawScale(scale, scale);
  if (fade) fade->Apply();
  SetBlendMode(BlendAdditive);
  DrawImageFrame(image, x, y, 0);
  // Puts blending, colour, alpha and scale back for whatever is drawn next.
  SetBlendMode(BlendAlpha);
  gColorAmbient->Apply();
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  return 0;
}
