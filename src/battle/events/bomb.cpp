#include "battle/events/bomb.h"

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int gLiveBombs = 0;

TBomb::TBomb() { serial = ++gLiveBombs; }

TBomb::~TBomb() { --gLiveBombs; }

int TBomb::Init(int fall, int blastRadius, int blastDamage, const TColorFadePtr& blastFade, int driftHeading,
                int driftSpeed, int nuclear) {
  if (gResourceCache) image = gResourceCache->GetImage(u"Bomb");
  if (image) CenterImageAnchor(image);
  lastFrame = 10;
  frameMs = 100;
  fallTime = fall + 500;
  radius = blastRadius;
  damage = blastDamage;
  fade = blastFade;
  heading = driftHeading;
  speed = driftSpeed;
  nuke = nuclear;
  return 0;
}

int TBomb::SetPosition(int px, int py) {
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  start = birth = GameMillisecs();
  return 0;
}

namespace {

// The cell's tile kind; -1 outside the map.
int KindInside(int i, int j) {
  const TTile* tile = gMap ? gMap->TileAt(i, j) : nullptr;
  return tile ? tile->kind : -1;
}

}  // namespace

int TBomb::IsBrickAt(int i, int j) { return KindInside(i, j) == gKindBrick ? 1 : 0; }

int TBomb::CanCraterAt(int i, int j) {
  const int kind = KindInside(i, j);
  return kind >= 0 && kind != gKindBrick && kind != gKindWater && kind != gKindBlock ? 1 : 0;
}

void TBomb::Land() {
  const int i = TruncInt(x / 48), j = TruncInt(y / 48);
  const int life = TruncInt(180000 * gEffectsDensity);
  if (nuke == 0) {
    for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (IsBrickAt(i + di, j + dj) == 1) gMap->HitCell(i + di, j + dj, 10);
    if (CanCraterAt(i, j) == 1) {
      // The look first, then the turn.
      const char16_t* crater = RandomInt(0, 1) == 0 ? u"voronka" : u"voronka2";
      const int rotation = RandomInt(0, 43);
      SpawnNamedDecal(TruncInt(x), TruncInt(y), crater, life, rotation, 1.0f);
    }
    SpawnBlast(x, y, 0.7f, 600, 10, 10.0f, fade, 1, 0, 1, 0, nullptr, 0);
    SpawnBlast(x, y, 0.12f, 900, 30, 9.0f, gColorFire, 0, 1, 1, 0, nullptr, 0);
    SpawnBombDebris(TruncInt(x), TruncInt(y));
    SpawnExplosion(x, y, 4, 4.0f, 0.0f, gColorWhite, 2);
    SpawnExplosion(x, y, 3, 3.0f, 0.0f, gColorWhite, 1);
    SpawnScreenShake(7, 500);
    if ((serial + 3) % 4 == 0) PlaySfx(u"Explode2", 0);
  } else {
    for (const auto& [di, dj] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
      if (IsBrickAt(i + di, j + dj) == 1) gMap->HitCell(i + di, j + dj, 20);
    SpawnNamedDecal(TruncInt(x), TruncInt(y), u"nukeexp", life, RandomInt(0, 43), 1.0f);
    const int clouds = RandomInt(7, 14);
    for (int n = 0; n < clouds; ++n) {
      const int sx = TruncInt(x + static_cast<float>(RandomInt(-30, 30)));
      const int sy = TruncInt(y + static_cast<float>(RandomInt(-30, 30)));
      const int d = TruncInt(ATan2Deg(static_cast<float>(sx) - x, static_cast<float>(sy) - y));
      const float cloudScale = static_cast<float>(RandomReal(0.5, 0.9));
      const float growth = static_cast<float>(RandomReal(0.01, 0.02));
      AddSmoke(static_cast<float>(sx), static_cast<float>(sy), cloudScale, growth, static_cast<float>(SinDeg(d) / 3),
               static_cast<float>(CosDeg(d) / 3), RandomInt(7000, 25000), gColorNukeGlow, 1, 0, 1);
    }
    SpawnNukeBlast(x, y, 0.2f, 2000);
    PlaySfx(u"Explode2", 0);
  }
  landed = 1;
}

void TBomb::DamageUnits() {
  const float reach = static_cast<float>(nuke == 0 ? radius : 2 * radius);
  for (const auto& unit : gUnits) {
    if (unit->shield != 0 || PointDistance(unit->x, unit->y, x, y) > reach) continue;
    SpawnBlast(unit->x - 24, unit->y - 24, 0.12f, 300, 10, 10.0f, fade, 0, 1, 0, 0, nullptr, 0);
    const bool player = (gPlayer1 && unit.get() == gPlayer1.get()) || (gPlayer2 && unit.get() == gPlayer2.get());
    unit->Hit(nuke == 1 ? 4 * damage : player ? damage / 2 : damage);
  }
  done = 1;
}

int TBomb::Update() {
  const int now = GameMillisecs();
  if (gTimeStopActive != 0) {
    // Each stop adds to the earlier ones, so a second stop does not give back the first.
    shift.Apply(birth, start, now, gTimeStopStart);
    lastFrameTime = now;
  } else {
    if (landed == 0 && now > start + fallTime - 500) Land();
    x += static_cast<float>(CosDeg(heading)) * static_cast<float>(speed);
    y += static_cast<float>(SinDeg(heading)) * static_cast<float>(speed);
    scale -= 0.007f;
    if (now > lastFrameTime + frameMs) {
      ++frame;
      lastFrameTime = now;
    }
    if (frame > lastFrame) frame = 0;
    if (done == 0 && now > start + fallTime) DamageUnits();
  }
  if (done != 0 || landed != 0) return 0;
  const float offset = static_cast<float>(start + fallTime - now) / 100;
  const float shadowScale = fallTime != 0 ? scale * static_cast<float>(now - start) / static_cast<float>(fallTime) : 0;
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawScale(shadowScale, shadowScale);
  SetDrawRotation(static_cast<float>(heading));
  SetDrawAlpha(0.4f);
  DrawImageFrame(image, x + offset + 5, y + offset + 5, frame);
  gColorAmbient->Apply();
  SetDrawScale(scale, scale);
  SetDrawAlpha(1);
  DrawImageFrame(image, x, y, frame);
  if (gTimeStopActive != 0) {
    const float cosH = static_cast<float>(CosDeg(heading)), sinH = static_cast<float>(SinDeg(heading));
    const struct {
      float steps, alpha;
    } ghosts[] = {{1.5f, 0.3f}, {2.0f, 0.2f}};
    for (const auto& g : ghosts) {
      SetDrawAlpha(g.alpha);
      DrawImageFrame(image, x - g.steps * static_cast<float>(speed) * cosH,
                     y - g.steps * static_cast<float>(speed) * sinH, frame);
    }
    SetDrawAlpha(1);
  }
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  return 0;
}

int UpdateBombs() { return UpdateObjects<TBomb>(gDrops); }

int SpawnBomb(int x, int y, int fall, int radius, int damage, const TColorFadePtr& fade, int heading, int speed,
              int nuke) {
  auto bomb = std::make_shared<TBomb>();
  bomb->Init(fall, radius, damage, fade, heading, speed, nuke);
  bomb->SetPosition(x, y);
  bomb->listNode = ListAppend(gDrops, bomb);
  return 0;
}
