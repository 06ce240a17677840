/*
 * Draws ground marks that fade in a straight line over their life, each taken out of the list
 * right after the draw that finds its life over.
 */
#include "battle/effects/decal.h"

#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"

TList<TDecal> gDecals;

int TDecal::InitNamed(int px, int py, const Text& name, int ms, int degrees, float size) {
  image = gResourceCache->GetImage(name);
  if (image) CenterImageAnchor(image);
  x = px;
  y = py;
  life = ms;
  rotation = degrees;
  scale = size;
  start = GameMillisecs();
  return 0;
}

int TDecal::Draw() {
  const int now = GameMillisecs();
  gColorAmbient->Apply();
  // A decal of no life (effects density 0) is drawn at alpha 0.
  const float alpha = life > 0 ? 1.0f - static_cast<float>(now - start) / static_cast<float>(life) : 0.0f;
  SetDrawScale(scale, scale);
  SetDrawAlpha(alpha);
  SetDrawRotation(static_cast<float>(rotation));
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), 0);
  // A decal of life 10000 begun at 5000 is half faded at 10000 and leaves at the first draw after
  // 15000.
  if (start + life < now) removed = 1;
  SetDrawRotation(0);
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  return 0;
}

int UpdateDecals() {
  for (const auto& decal : gDecals) {
    decal->Draw();
    // Needs listNode to have been set when the decal was appended; InitNamed does not set it.
    if (decal->removed == 1) ListRemoveNode(decal->listNode);
  }
  return 0;
}
