/*
 * Runs stationary guns that sweep at random and shoot wherever the barrel points. Setup chooses
 * between a paralysing gun that fires shells and one that fires pairs of rockets. Update turns the
 * barrel, tries to fire and then draws; the shots travel on their own in gBullets and gRockets,
 * taking damage and heading from the gun. A time stop halts the turning and firing but not the
 * drawing.
 */
#include "battle/units/turret.h"

#include "battle/battle_flags.h"
#include "battle/effects/glow.h"
#include "battle/effects/spawn.h"
#include "battle/units/bullet.h"
#include "battle/units/rocket.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/shadow_text.h"
#include "core/sound.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

namespace {

TImagePtr CentredImage(const Text& name) {
  TImagePtr image = gResourceCache->GetImage(name);
  if (image) CenterImageAnchor(image);
  return image;
}

bool FirstLevel() { return gChapter == 1 && gLevel == 1; }

}  // namespace

// Kind 0 paralyses: its shells do no damage but freeze for 3000 ms, and it turns and reloads
// faster. The images split into a fixed base (image) and a turning barrel (baseImage), so the two
// damage images are one for each part, not successive stages.
int TTurret::Setup(const Text& name, int gunKind) {
  kind = gunKind;
  const bool paralysing = gunKind == 0;
  paralyser = paralysing ? 1 : 0;
  freezeMs = paralysing ? 3000 : 0;
  shellDamage = paralysing ? 0 : 10;
  shellColor = gColorParalyze;
  maxHp = 180;
  hp = maxHp;
  turnRate = paralysing ? 3.0f : 1.0f;
  reloadMs = paralysing ? 700 : 1000;
  facing = static_cast<float>(RandomInt(0, 359));
  side = gSideGun;
  circleImage = CentredImage(u"Circle");
  image = CentredImage(name + u"Base");
  baseImage = CentredImage(name);
  damageImages[0] = CentredImage(name + u"Base_");
  damageImages[1] = CentredImage(name + u"_");
  muzzleGlowImage = CentredImage(u"shadow");
  return 0;
}

// The occupancy pass puts a gun back on its own cell every frame; its halo stays the same.
int TTurret::SetPosition(int px, int py) {
  TUnit::SetPosition(px, py);
  // The glow is made once and then only moved, since this runs again for the same gun.
  if (!glow) glow = std::make_shared<TGlow>();
  glow->Place(TruncInt(x - 24.0f), TruncInt(y - 24.0f), gColorGlowGun, 1.0f);
  return 0;
}

int TTurret::Update() {
  if (gTimeStopActive == 0) {
    // A chance of 1 in 130 per update to reverse the sweep.
    if (RandomInt(1, 130) == 1) sweepDirection = sweepDirection == 0.0f ? 1.0f : 0.0f;
    facing += sweepDirection == 1.0f ? turnRate : -turnRate;
    // The remainder past the wrap is dropped.
    if (facing > 360.0f) facing = 0.0f;
    if (facing < 0.0f) facing = 360.0f;
    Fire();
  }
  Draw();
  return 0;
}

// Straight along the barrel, aimed at nothing: the reload restarts whether or not the coin
// lets the gun fire.
int TTurret::Fire() {
  const int now = GameMillisecs();
  // Strictly more than reloadMs must have passed since the last attempt, whether or not that
  // attempt produced a shot.
  if (!(now - lastShotTime > reloadMs)) return 0;
  lastShotTime = now;
  if (RandomInt(1, 2) != 1) return 0;
  // Facing 0 points up and 90 points right, hence sine for x and minus cosine for y.
  const double f = facing;
  const double sinF = SinDeg(f);
  const double cosF = CosDeg(f);
  const double cx = x - 24.0;
  const double cy = y - 24.0;
  if (kind == 0) {
    PlaySfx(u"EMP_turret", 0.0f);
    flashAlpha = 0.4f;
    SpawnMuzzleFlash(this, 600, shellColor, 24, 34, 1.0f);
    // The shell's velocity is in whole pixels, so its path can differ slightly from the barrel's
    // angle: at 45 degrees, 7.07 on each axis becomes 7.
    SpawnBullet(TruncInt(cx + 20.0 * sinF), TruncInt(cy - 20.0 * cosF), TruncInt(10.0 * sinF), TruncInt(-10.0 * cosF),
                0.15f, shellColor, this, 0);
  } else if (kind == 1) {
    PlaySfx(u"Rocket_snd", -0.3f);
    const double bx = cx + 30.0 * sinF;
    const double by = cy - 30.0 * cosF;
    const auto vx = static_cast<float>(4.0 * sinF);
    const auto vy = static_cast<float>(-4.0 * cosF);
    // The pair leaves side by side, 10 pixels to either side of the barrel line. At facing 0 that
    // is bx + 10 and bx - 10 at the same height.
    for (const double side : {1.0, -1.0}) {
      SpawnRocket(static_cast<float>(bx + side * 10.0 * cosF), static_cast<float>(by + side * 10.0 * sinF), vx, vy,
                  0.25f, shellColor, this, 0.1f, 1.2f, 0.03f);
    }
  }
  return 0;
}

int TTurret::Draw() {
  const float cx = x - 24.0f;
  const float cy = y - 24.0f;
  if (FirstLevel()) {
    SetDrawScale(1.3f, 1.3f);
    SetDrawRotation(static_cast<float>(circleAngle));
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(0.4f);
    gColorGunGlow->Apply();
    DrawImageFrame(circleImage, cx, cy, 0);
    SetDrawAlpha(1.0f);
    SetDrawScale(1.0f, 1.0f);
    SetDrawRotation(0.0f);
    // Advances one degree per draw, so the spin follows the frame rate and goes on during a time
    // stop.
    circleAngle = (circleAngle + 1) % 360;
  }
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawRotation(0.0f);
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(0.35f);
  DrawImageFrame(image, cx + 5.0f, cy + 5.0f, 0);
  SetDrawAlpha(1.0f);
  gColorNormal->Apply();
  DrawImageFrame(image, cx, cy, 0);
  gColorShadow->Apply();
  // Only the barrel and its shadow turn; the base above was drawn at rotation 0.
  SetDrawRotation(facing);
  SetDrawAlpha(0.35f);
  DrawImageFrame(baseImage, cx + 5.0f, cy + 5.0f, 0);
  SetDrawAlpha(1.0f);
  gColorNormal->Apply();
  DrawImageFrame(baseImage, cx, cy, 0);
  SetDrawRotation(0.0f);

  if (flashAlpha != 0.0f) {
    SetBlendMode(BlendAdditive);
    // From 0.4 the flash lasts 14 draws, and the clamp to 0 below ends this branch. A time stop
    // holds its brightness.
    if (gTimeStopActive == 0) flashAlpha -= 0.03f;
    if (flashAlpha < 0.0f) flashAlpha = 0.0f;
    SetDrawAlpha(flashAlpha);
    SetDrawScale(0.6f, 0.6f);
    gColorFlash->Apply();
    const double f = facing;
    DrawImageFrame(muzzleGlowImage, static_cast<float>(cx + 30.0 * SinDeg(f)), static_cast<float>(cy - 30.0 * CosDeg(f)),
                   0);
    SetBlendMode(BlendAlpha);
    gColorAmbient->Apply();
    SetDrawAlpha(1.0f);
    SetDrawScale(1.0f, 1.0f);
  }
  return 0;
}

int TTurret::DrawOverlay() {
  TUnit::DrawOverlay();
  if (FirstLevel()) {
    const Text label = u"Neutral Gun";
    SetDrawColor(255, 255, 255);
    DrawShadowText(label, TruncInt(x - static_cast<float>(MeasureTextWidth(label)) - 48.0f), TruncInt(y), 0);
  }
  return 0;
}

int TTurret::Hit(int damage) {
  if (hp <= 0) return 0;  // already destroyed and gone; a second hit in the frame does nothing
  hp -= damage;
  // With 180 points the damaged look starts below 90: a gun at exactly 90 still looks whole. A
  // part without a damage image keeps its current one.
  if (hp < maxHp / 2) {
    if (damageImages[0]) image = damageImages[0];
    if (damageImages[1]) baseImage = damageImages[1];
  }
  if (hp > 0) return 0;
  SpawnDestruction(4, 4.0f, 3, 0.5f);
  ListRemoveValue(gUnits, this);
  // Returns 1 only for the hit that destroys the gun; a hit it survives returns 0.
  return 1;
}
