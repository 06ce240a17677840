/*
 * Flies, animates and draws the shells. SpawnBullet makes a shell, launches it through Init and
 * hands it to gBullets. Update then does a whole frame's work in one call: cell test, move,
 * picture frame, drawing and the check for the field's edge. Shells look either smoky or like a
 * fading trail of dots, chosen once at launch.
 */
#include "battle/units/bullet.h"

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/units/paralyze_effect.h"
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
  // Must come first: the trail steps below are taken from the shell's speed. A vx of 10 puts the
  // dots 3 pixels apart.
  Launch(px, py, dx, dy, size, colour, shooter);
  trailStepX = 0.3f * vx;
  trailStepY = 0.3f * vy;
  smoky = withSmoke;
  return 0;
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

void TBullet::Burst() { SpawnHitSparks(x, y, fade); }

void TBullet::BurstOnGround() {
  SpawnHitSparks(x, y, fade);
  AddSmoke(x, y, 0.8f, 0.03f, 0, 0, 2500, gColorGroundDust, 1, 1, 0);
}

bool TBullet::Paralyse(TUnit& unit) {
  // The owner must not be null here. On false the unit is untouched.
  if (owner->paralyser != 1) return false;
  SpawnHitSparks(x, y, gColorParalyze);
  unit.frozen = 1;
  // Another paralysing hit starts the freeze time afresh.
  unit.freezeStart = GameMillisecs();
  unit.freezeMs = owner->freezeMs;
  SpawnParalyzeEffect(&unit);
  return true;
}

int TBullet::Update() {
  // A time stop halts every shell not fired by a player; a halted shell is still animated and
  // drawn.
  const bool frozen = gTimeStopActive != 0 && !FromPlayer();
  if (!frozen) {
    // Tested before the move; a shell stopped here is neither moved nor drawn in this call.
    if (StopsAtCell()) return 0;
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
  LeaveOffField();
  return 0;
}

void TBullet::DrawSmoky() {
  // Heading 0 points up the screen: sine 0 and cosine 1 put the puffs at y + 5 and y + 7, below
  // the shell. Heading 90 puts them to its left.
  const double sinH = SinDeg(heading);
  const double cosH = CosDeg(heading);
  // Two puffs 5 and 7 pixels behind the shell.
  AddSmoke(static_cast<float>(x - 5 * sinH), static_cast<float>(y + 5 * cosH), 0.15f, 0.01f, 0, 0, 600,
           gColorBulletTrail, 1, 1, 0);
  AddSmoke(static_cast<float>(x - 7 * sinH), static_cast<float>(y + 7 * cosH), 0.15f, 0.01f, 0, 0, 600,
           gColorBulletTrail, 1, 1, 0);
  DrawShellGlow(glowImage, x, y);
  // DrawShellGlow leaves alpha 0.2, scale 0.5 and its own tint set, so all of them are set anew
  // for the shell.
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
  // Runs from the tail to the head. With length 10 and trailCount 3, i goes from 7 to 10: the tail
  // dot has alpha 0.7 and lies three steps back, the head has alpha 1 and lies at the shell.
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
    // A second dot, twice as large and fainter, makes a halo around the first.
    SetDrawAlpha(0.4f);
    SetDrawScale(2 * s, 2 * s);
    DrawImageFrame(trailImage, px, py, 0);
  }
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  SetDrawRotation(0);
  // The trail grows by one dot per draw up to its full length, so a new shell doesn't show dots
  // behind its starting point.
  if (trailCount < trailLength) ++trailCount;
}

int SpawnBullet(int x, int y, int vx, int vy, float trailScale, const TColorFadePtr& fade, TUnit* owner, int smoky) {
  auto bullet = std::make_shared<TBullet>();
  bullet->Init(static_cast<float>(x), static_cast<float>(y), static_cast<float>(vx), static_cast<float>(vy),
               trailScale, fade, owner, smoky);
  // The shell keeps its own place in the list.
  bullet->listNode = ListAppend(gBullets, bullet);
  return 0;
}
