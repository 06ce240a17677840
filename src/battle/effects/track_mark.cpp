#include "battle/effects/track_mark.h"

#include <algorithm>
#include <memory>

#include "battle/effects/body.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

TList<TTrackMark> gTrackMarks;

int TTrackMark::Init(TBody& unit, int markLife) {
  x = unit.x - static_cast<float>(unit.drawOffsetX);
  y = unit.y - static_cast<float>(unit.drawOffsetY);
  rotation = TruncInt(unit.facing);
  start = GameMillisecs();
  life = markLife;
  if (unit.darkTracks > 0) {
    bloody = 1;
    --unit.darkTracks;
  }
  image = gResourceCache->GetImage(u"Track");
  if (image) CenterImageAnchor(image);
  return 0;
}

int TTrackMark::Draw() {
  const int now = GameMillisecs();
  SetBlendMode(BlendAdditive);
  gColorTrack->Apply();
  if (bloody) gColorTrackBlood->Apply();
  SetDrawRotation(static_cast<float>(rotation));
  // A mark of no life (effects density 0) counts as faded out.
  const float alpha = life > 0 ? 1.0f - static_cast<float>(now - start) / static_cast<float>(life) : 0.0f;
  SetDrawAlpha(std::clamp(alpha, 0.0f, 1.0f));
  DrawImageFrame(image, x, y, 0);
  SetDrawRotation(0.0f);
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(1.0f);
  if (now > start + life) expired = 1;
  return 0;
}

int SpawnTrackMark(TBody& unit, int life) {
  auto mark = std::make_shared<TTrackMark>();
  mark->Init(unit, TruncInt(life * gEffectsDensity));
  mark->listNode = ListAppend(gTrackMarks, mark);
  return 0;
}

int UpdateTrackMarks() {
  for (const auto& mark : gTrackMarks) {
    mark->Draw();
    if (mark->expired) ListRemoveNode(mark->listNode);
  }
  return 0;
}
