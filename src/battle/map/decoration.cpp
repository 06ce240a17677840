/*
 * Creates ground decorations at a random angle, keeps them in gDecorations and draws them in the
 * order they were added.
 */
#include "battle/map/decoration.h"

#include <memory>

#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/random.h"

TList<TDecoration> gDecorations;

int TDecoration::Init(const Text& name, int px, int py) {
  image = gResourceCache->GetImage(name);
  // Centred so that x and y name the image's middle, not its corner.
  if (image) CenterImageAnchor(image);
  rotation = RandomInt(0, 359);
  x = px;
  y = py;
  return 0;
}

int TDecoration::Draw() {
  SetBlendMode(BlendAlpha);
  SetDrawRotation(static_cast<float>(rotation));
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), 0);
  // Rotation is shared drawing state; left set, it would turn whatever is drawn next.
  SetDrawRotation(0.0f);
  return 0;
}

int SpawnDecoration(const Text& name, int x, int y) {
  auto decoration = std::make_shared<TDecoration>();
  decoration->Init(name, x, y);
  ListAppend(gDecorations, decoration);
  return 0;
}

int DrawDecorations() {
  for (const auto& decoration : gDecorations) decoration->Draw();
  return 0;
}
