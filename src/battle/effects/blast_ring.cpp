/*
 * Plays an effect of up to three parts, each with its own switch: a flash, a ring and a fan of
 * sparks. Init stores the settings and makes the sparks; after that both classes' Update go
 * through Run, telling it which class calls and whether the time stop holds it. Ring size and
 * spark positions are worked out from the time since start, while the flash loses a fixed amount
 * of alpha per frame. Once the life is over Run only sets the removed flag; the pass that owns the
 * list takes the effect out.
 */
#include "battle/effects/blast_ring.h"

#include <algorithm>

#include "battle/battle_flags.h"
#include "battle/effects/body.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

TBlastRing::TBlastRing(TEffectKind effectKind) : TEffect(effectKind) {}

int TBlastRing::Init(float px, float py, float size, int ms, int sparkCount, int slow, const TColorFadePtr& colour,
                     int ring, int withSparks, int flash, int converge, TBody* unit) {
  ringImage = gResourceCache->GetImage(u"Circ2");
  if (ringImage) CenterImageAnchor(ringImage);
  flashImage = gResourceCache->GetImage(u"Shadow");
  if (flashImage) CenterImageAnchor(flashImage);
  x = px;
  y = py;
  scale = size;
  life = ms;
  // The ring's scale and the sparks' pace divide by it.
  slowness = std::max(1, slow);
  fade = colour;
  ringOn = ring;
  hasSparks = withSparks;
  flashOn = flash;
  follow = converge;
  // Shares ownership of the body. If no shared_ptr owns it, the target stays null and a converging
  // ring closes on x, y instead.
  if (unit) target = unit->weak_from_this().lock();
  // birth stays as it is, while start is moved on by the time stop.
  start = birth = GameMillisecs();
  flashAlpha = 0.4f;
  sparks.clear();
  // The density scales the count and the fraction is dropped: 15 sparks at density 0.5 make 7.
  if (hasSparks == 1) MakeSparks(TruncInt(sparkCount * gEffectsDensity));
  return 0;
}

int TSparkRing::Init(float px, float py, float size, int ms, int sparkCount, int slow, const TColorFadePtr& colour,
                     int ring, int withSparks, int flash, int converge, TBody* unit) {
  // The spark ring's count is not scaled by the effects density.
  TBlastRing::Init(px, py, size, ms, 0, slow, colour, ring, 0, flash, converge, unit);
  // The base call was told to make no sparks, so the real switch is set after it. It also has to
  // come first because MakeSparks reads the slowness it stores.
  hasSparks = withSparks;
  if (hasSparks == 1) MakeSparks(sparkCount);
  return 0;
}

void TBlastRing::MakeSparks(int count) {
  if (count <= 0) return;
  TImagePtr strip = gResourceCache->GetImage(u"Iskra");
  if (strip) CenterImageAnchor(strip);
  sparks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) sparks.push_back(MakeSpark(strip, slowness));
}

// Resetting the target ends this effect's share in the body. Run calls this for blast rings only;
// a spark ring keeps its sparks until it is destroyed.
int TBlastRing::FreeSparks() {
  sparks.clear();
  sparks.shrink_to_fit();
  fade.reset();
  target.reset();
  return 0;
}

void TBlastRing::Run(bool blast, bool stops) {
  const int now = GameMillisecs();
  if (flashOn == 1) {
    SetBlendMode(BlendAdditive);
    // From 0.4 the flash is gone after about 40 frames, whatever the ring's life.
    if (!stops) flashAlpha = std::max(0.0f, flashAlpha - 0.01f);
    SetDrawAlpha(flashAlpha);
    SetDrawScale(1.2f, 1.2f);
    gColorFlash->Apply();
    DrawImageFrame(flashImage, x, y, 0);
    SetBlendMode(BlendAlpha);
    gColorAmbient->Apply();
    SetDrawAlpha(1);
    SetDrawScale(1, 1);
  }
  // Must come before elapsed is taken, as it moves start. Born at 1000 and stopped at 1300, the
  // ring has start 1200 at time 1500, so elapsed is still 300.
  if (stops) shift.Apply(birth, start, now, gTimeStopStart);
  const int elapsed = now - start;
  SetBlendMode(BlendAdditive);
  // A ring of no life draws nothing.
  if (life > 0) {
    const int half = life / 2;
    float fadeOut = 0;
    // Full strength for the first half, then a straight fade: with a life of 1000, fadeOut is 0.5
    // at 750. A life of 1 has a half of 0, which the inner test keeps out of the division.
    if (elapsed > half) fadeOut = half > 0 ? static_cast<float>(elapsed - half) / static_cast<float>(half) : 1.0f;
    if (hasSparks == 1) {
      for (TSpark& spark : sparks) {
        const double reach = elapsed / spark.divisor;
        const int sx = TruncInt(x + SinDeg(spark.angle) * reach);
        const int sy = TruncInt(y + CosDeg(spark.angle) * reach);
        SetDrawColor(255, 255, 255);
        SetDrawAlpha(1 - fadeOut);
        spark.Draw(sx, sy);
      }
    }
    if (ringOn == 1 && fade) {
      // Whole-number scales: the ring grows and shrinks in steps.
      const int steps = 20 * slowness;
      if (follow == 0 || stops) {
        // Integer division makes the steps. With slowness 1 the scale is 5 at 119 ms and 6 at 120,
        // and 0 for the first 20 ms.
        const float s = static_cast<float>(elapsed / steps);
        SetDrawScale(s, s);
        fade->Blend(elapsed, life);
        SetDrawAlpha(1 - fadeOut);
        DrawImageFrame(ringImage, x, y, 0);
      } else {
        // Runs the other way: a life of 400 with slowness 1 starts at scale 20 and ends at 0.
        const float s = static_cast<float>((life - elapsed) / steps);
        SetDrawScale(s, s);
        fade->Blend(elapsed, life);
        // The blast ring's converging ring fades in while it closes; the spark ring's shows at once.
        SetDrawAlpha(blast ? fadeOut : 1 - fadeOut);
        float cx = x, cy = y;
        if (target) {
          // Read each frame, so the ring follows a moving body to the point where it is drawn, not
          // to its raw position.
          cx = target->x - static_cast<float>(target->drawOffsetX);
          cy = target->y - static_cast<float>(target->drawOffsetY);
        }
        DrawImageFrame(ringImage, cx, cy, 0);
      }
    }
  }
  SetDrawScale(1, 1);
  SetDrawAlpha(1);
  SetDrawRotation(0);
  if (elapsed > life) {
    removed = 1;
    if (blast) FreeSparks();
  }
}

int TBlastRing::Update() {
  Run(true, gTimeStopActive != 0);
  return 0;
}

int TSparkRing::Update() {
  Run(false, false);
  return 0;
}
