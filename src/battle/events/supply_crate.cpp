/*
 * Carries a supply crate from its drop to the bonus it leaves on the ground. SpawnCrate starts the
 * fall at the current game time and appends the crate to gDrops. From then on Update counts
 * against the game clock, drawing the crate and its shadow until the time is up. In that frame it
 * spawns the bonus on the same cell and sets done to 1 without drawing the crate again.
 */
#include "battle/events/supply_crate.h"

#include "battle/effects/spawn.h"
#include "battle/events/bonus.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"

int TSupplyCrate::Init(int bonusKind, int fallMs, const TColorFadePtr&) {
  if (gResourceCache) image = gResourceCache->GetImage(u"Para");
  if (image) CenterImageAnchor(image);
  frames = 15;
  frameMs = 80;
  fall = static_cast<float>(fallMs);
  startTime = static_cast<float>(GameMillisecs());
  kind = bonusKind;
  return 0;
}

int TSupplyCrate::SetPosition(int px, int py) {
  x = px;
  y = py;
  return 0;
}

int TSupplyCrate::Update() {
  const float now = static_cast<float>(GameMillisecs());
  // The fall runs on through a time stop.
  if (done == 0 && now >= startTime + fall) {
    const float cx = static_cast<float>(x + 24), cy = static_cast<float>(y + 24);
    SpawnSparkBurst(cx, cy, 6.0f, 1500, 30, 9.0f, gColorFire, 1, 0, 0, 1, nullptr, 0);
    SpawnSparkBurst(cx, cy, 5.0f, 1500, 30, 11.0f, gColorFire, 1, 0, 0, 1, nullptr, 0);
    PlaySfx(u"bonus_drop", 0);
    // A kind outside 1..9 lands as nothing rather than as a bonus nobody knows.
    if (const TSupplyKind* row = SupplyKind(kind)) {
      SpawnBonus(row->name, x, y);
      ++*row->dropCount;
    }
    done = 1;
  }
  // The crate shrinks by calls, not by time: at 40 frames a second a fall of 3000 ms takes about
  // 120 steps, so the scale goes from 1.2 to about 0.6.
  scale -= 0.005f;
  if (now > static_cast<float>(lastFrameTime + frameMs)) {
    ++frame;
    lastFrameTime = static_cast<int>(now);
    if (frame >= frames) frame = 0;
  }
  if (done == 1) return 0;
  // The shadow closes in as the time runs out: with 3000 ms left the offset is 3000 / 100 + 24 =
  // 54, near the landing it is 24.
  const float remaining = startTime + fall - now;
  const float offset = remaining / 100 + 24;
  // fall > 0 here: a crate of no fall has landed above.
  const float shadowScale = scale * (now - startTime) / fall;
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawScale(shadowScale, shadowScale);
  SetDrawAlpha(0.4f);
  DrawImageFrame(image, static_cast<float>(x) + offset + 10, static_cast<float>(y) + offset + 10, frame);
  gColorAmbient->Apply();
  SetDrawScale(scale, scale);
  SetDrawAlpha(1);
  DrawImageFrame(image, static_cast<float>(x + 24), static_cast<float>(y + 24), frame);
  SetDrawScale(1, 1);
  return 0;
}

int UpdateSupplyCrates() { return UpdateObjects<TSupplyCrate>(gDrops); }

int SpawnCrate(int x, int y, int kind, int fall, const TColorFadePtr& fade) {
  auto crate = std::make_shared<TSupplyCrate>();
  crate->Init(kind, fall, fade);
  crate->SetPosition(x, y);
  crate->listNode = ListAppend(gDrops, crate);
  return 0;
}
