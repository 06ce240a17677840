#include "battle/units/bullet.h"

#include <algorithm>

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/units/paralyze_effect.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"
#include "platform/timing.h"

TList<TBullet> gBullets;

TBullet::TBullet() {
  trailImage = gResourceCache->GetImage(u"Circ");
  if (trailImage) CenterImageAnchor(trailImage);
  glowImage = gResourceCache->GetImage(u"Shadow");
  if (glowImage) CenterImageAnchor(glowImage);
  image = gResourceCache->GetImage(u"bullet");
  if (image) CenterImageAnchor(image);
  scale = static_cast<float>(RandomReal(0.8, 1.1));
}

int TBullet::Init(float px, float py, float dx, float dy, float size, const TColorFadePtr& colour, TUnit* shooter,
                  int withSmoke) {
  if (shooter) {
    owner = shooter->SharedUnit();
    heading = TruncInt(shooter->facing);
    damage = shooter->shellDamage;
  }
  x = px;
  y = py;
  vx = dx;
  vy = dy;
  trailStepX = 0.3f * vx;
  trailStepY = 0.3f * vy;
  fade = colour;
  trailScale = size;
  smoky = withSmoke;
  return 0;
}

bool IsPlayerShot(const TUnit* owner) {
  return owner && ((gPlayer1 && owner == gPlayer1.get()) || (gPlayer2 && owner == gPlayer2.get()));
}

void CreditKill(TUnit& owner, const TUnit& unit, int damage) {
  if (unit.hp <= 0 || unit.hp - damage > 0) return;
  static constexpr int kPoints[3] = {15, 10, 20};
  if (unit.kind < 1 || unit.kind > 3) return;
  ++owner.kills[static_cast<size_t>(unit.kind - 1)];
  owner.score += kPoints[unit.kind - 1];
}

namespace {
// The additive glow under a shell.
void DrawShellGlow(const TImagePtr& glowImage, float x, float y) {
  SetBlendMode(BlendAdditive);
  SetDrawAlpha(0.2f);
  SetDrawScale(0.5f, 0.5f);
  gColorFlash->Apply();
  DrawImageFrame(glowImage, x, y, 0);
}
}  // namespace

int TBullet::HitCell(int c, int r) {
  removed = 1;
  TMap& map = *gMap;
  // A player's shell never damages a radar: it only sparks on it.
  const int rc = std::clamp(c, 0, std::max(0, map.columns - 1));
  const int rr = std::clamp(r, 0, std::max(0, map.rows - 1));
  const TTile* border = map.TileAt(rc, rr);
  if (border && border->kind == gKindRadar && owner && owner->side == gSidePlayer) {
    SpawnHitSparks(x, y, fade);
    return 1;
  }
  if (map.HitCell(c, r, damage) != 1) return 1;
  const TTile* tile = map.TileAt(c, r);
  const std::shared_ptr<TUnit> unit = tile ? tile->occupant : nullptr;
  if (!unit) {
    SpawnHitSparks(x, y, fade);
    AddSmoke(x, y, 0.8f, 0.03f, 0, 0, 2500, gColorGroundDust, 1, 1, 0);
    return 1;
  }
  const bool near = PointDistance(unit->x - 24, unit->y - 24, x, y) < 24;
  const bool opposed = owner && unit != owner && unit->side != owner->side && unit->shield == 0;
  if (near && opposed && owner->paralyser == 0) {
    SpawnHitSparks(x, y, fade);
    CreditKill(*owner, *unit, damage);
    if (unit->hp > 0) unit->Hit(damage);
    return 1;
  }
  if (near && opposed && owner->paralyser == 1) {
    SpawnHitSparks(x, y, gColorParalyze);
    unit->frozen = 1;
    unit->freezeStart = GameMillisecs();
    unit->freezeMs = owner->freezeMs;
    SpawnParalyzeEffect(unit.get());
    return 1;
  }
  // Far, the shooter itself, its own side or shielded: the shell flies over.
  removed = 0;
  return 0;
}

int TBullet::Update() {
  const int c = TruncInt(x / 48);
  const int r = TruncInt(y / 48);
  const bool frozen = gTimeStopActive != 0 && !IsPlayerShot(owner.get());
  if (!frozen) {
    if (!gMap || gMap->CanShootOverAt(c + 1, r + 1) == 0) {
      if (!gMap || HitCell(c, r) == 1) {
        removed = 1;
        return 0;
      }
    }
    x += vx;
    y += vy;
  }
  const int clock = static_cast<int>(MillisecondClock());
  if (clock > lastFrameTime + frameMs) {
    ++frame;
    if (frame >= frames) frame = 0;
    lastFrameTime = clock;
  }
  if (smoky) DrawSmoky();
  else DrawTrail();
  if (x > 1224 || y > 900 || y < -100 || x < -100) removed = 1;
  return 0;
}

void TBullet::DrawSmoky() {
  const double sinH = SinDeg(heading);
  const double cosH = CosDeg(heading);
  // Two puffs 5 and 7 pixels behind the shell.
  AddSmoke(static_cast<float>(x - 5 * sinH), static_cast<float>(y + 5 * cosH), 0.15f, 0.01f, 0, 0, 600,
           gColorBulletTrail, 1, 1, 0);
  AddSmoke(static_cast<float>(x - 7 * sinH), static_cast<float>(y + 7 * cosH), 0.15f, 0.01f, 0, 0, 600,
           gColorBulletTrail, 1, 1, 0);
  DrawShellGlow(glowImage, x, y);
  SetDrawAlpha(1);
  SetDrawScale(scale, scale);
  SetDrawRotation(static_cast<float>(heading));
  SetDrawColor(255, 255, 255);
  SetBlendMode(BlendAdditive);
  DrawImageFrame(image, x, y, frame);
  SetDrawRotation(0);
}

void TBullet::DrawTrail() {
  DrawShellGlow(glowImage, x, y);
  const int length = trailLength;
  for (int i = length - trailCount; i <= length; ++i) {
    if (fade) fade->Blend(length - i, length);
    // Real quotients: an integer one would leave only the head visible.
    const float part = length > 0 ? static_cast<float>(i) / static_cast<float>(length) : 1.0f;
    const float s = trailScale * part;
    const float px = x - static_cast<float>(length - i) * trailStepX;
    const float py = y - static_cast<float>(length - i) * trailStepY;
    SetDrawAlpha(part);
    SetDrawScale(s, s);
    DrawImageFrame(trailImage, px, py, 0);
    SetDrawAlpha(0.4f);
    SetDrawScale(2 * s, 2 * s);
    DrawImageFrame(trailImage, px, py, 0);
  }
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  SetDrawRotation(0);
  if (trailCount < trailLength) ++trailCount;
}

int SpawnBullet(int x, int y, int vx, int vy, float trailScale, const TColorFadePtr& fade, TUnit* owner, int smoky) {
  auto bullet = std::make_shared<TBullet>();
  bullet->Init(static_cast<float>(x), static_cast<float>(y), static_cast<float>(vx), static_cast<float>(vy),
               trailScale, fade, owner, smoky);
  bullet->listNode = ListAppend(gBullets, bullet);
  return 0;
}
