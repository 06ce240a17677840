#include "battle/events/aircraft.h"

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int gLastAirRaidTime = 0;
int gLastAirRaidKind = 0;
int gPrevAirRaidKind = 0;

namespace {

struct TGhost {
  float steps, alpha;
};

struct TRaidKind {
  float speed;
  const char16_t* sound;
  int smokeMs;
  TGhost ghosts[3];
  int ghostCount;
};

const TRaidKind* RaidKind(int kind) {
  static const TRaidKind kinds[3] = {
      {11, u"fighter_snd", 50, {{1, 0.3f}, {2.4f, 0.2f}}, 2},
      {6, u"bomber_snd", 60, {{2, 0.4f}, {4, 0.3f}, {6, 0.2f}}, 3},
      {11, u"missle_snd", 20, {{1.5f, 0.3f}, {3, 0.2f}}, 2}};
  return kind >= 1 && kind <= 3 ? &kinds[kind - 1] : nullptr;
}

}  // namespace

TImagePtr CenteredImage(const char16_t* name) {
  TImagePtr image = gResourceCache ? gResourceCache->GetImage(name) : nullptr;
  if (image) CenterImageAnchor(image);
  return image;
}

TEntryPoint OffScreenEntry(int reach) {
  constexpr int W = gScreenWidth, H = gScreenHeight;
  TEntryPoint entry;
  entry.x = RandomInt(1, 2) == 1 ? RandomInt(-W / reach, 0) : RandomInt(W, W + W / reach);
  entry.y = RandomInt(1, 2) == 1 ? RandomInt(-H / reach, 0) : RandomInt(H, H + H / reach);
  return entry;
}

void DrawCarrier(const TImagePtr& image, int frame, float x, float y, int heading, float stride, bool stopped,
                 const TCarrierLook& look) {
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawRotation(static_cast<float>(heading - 90));
  SetDrawScale(look.shadowScale, look.shadowScale);
  SetDrawAlpha(0.35f);
  DrawImageFrame(image, x + look.shadowX, y + look.shadowY, frame);
  SetDrawScale(look.bodyScale, look.bodyScale);
  gColorNormal->Apply();
  if (stopped) {
    const float cosH = static_cast<float>(CosDeg(heading));
    const float sinH = static_cast<float>(SinDeg(heading));
    const struct {
      float steps, alpha;
    } ghosts[] = {{1.5f, 0.4f}, {3.0f, 0.3f}, {4.0f, 0.2f}};
    for (const auto& g : ghosts) {
      SetDrawAlpha(g.alpha);
      DrawImageFrame(image, x - g.steps * stride * cosH, y - g.steps * stride * sinH, frame);
    }
  }
  SetDrawAlpha(1);
  DrawImageFrame(image, x + look.bodyX, y + look.bodyY, frame);
  SetDrawScale(1, 1);
}

TAircraft::TAircraft() : TEffect(TEffectKind::Aircraft) {
  fighterImage = CenteredImage(u"Fighter");
  bomberImage = CenteredImage(u"Bomber");
  missileImage = CenteredImage(u"Rocket");
  flameImage = CenteredImage(u"Rocket_Fire");
}

int TAircraft::Init(int raidKind) {
  kind = raidKind;
  const TRaidKind* row = RaidKind(kind);
  speed = row ? row->speed : 0.0f;
  if (row) PlaySfx(row->sound, 0);
  const TEntryPoint entry = OffScreenEntry(2);
  startX = entry.x;
  startY = entry.y;
  x = static_cast<float>(startX);
  y = static_cast<float>(startY);
  const double a = ATan2Deg(gScreenHeight / 2 - startY, gScreenWidth / 2 - startX);
  heading = RandomInt(TruncInt(a - 20), TruncInt(a + 20));
  gLastAirRaidTime = GameMillisecs();
  gPrevAirRaidKind = gLastAirRaidKind;
  gLastAirRaidKind = kind;
  return 0;
}

int TAircraft::Move() {
  x += static_cast<float>(CosDeg(heading)) * speed;
  y += static_cast<float>(SinDeg(heading)) * speed;
  return 0;
}

int TAircraft::Update() {
  const TRaidKind* row = RaidKind(kind);
  // A kind of no speed would never leave.
  if (!row) {
    removed = 1;
    return 0;
  }
  const bool stopped = gTimeStopActive != 0;
  if (!stopped) Move();
  const TImagePtr& image = kind == 1 ? fighterImage : kind == 2 ? bomberImage : missileImage;
  const float cosH = static_cast<float>(CosDeg(heading));
  const float sinH = static_cast<float>(SinDeg(heading));
  SetDrawRotation(static_cast<float>(heading + 90));
  SetDrawScale(1, 1);
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(0.3f);
  gColorShadow->Apply();
  DrawImageFrame(image, x + 50, y + 50, 0);
  SetBlendMode(BlendAlpha);
  (kind == 3 ? gColorNormal : gColorAmbient)->Apply();
  SetDrawAlpha(1);
  DrawImageFrame(image, x, y, 0);
  if (stopped) {
    for (int g = 0; g < row->ghostCount; ++g) {
      const float back = row->ghosts[g].steps * speed;
      SetDrawAlpha(row->ghosts[g].alpha);
      DrawImageFrame(image, x - back * cosH, y - back * sinH, 0);
    }
    SetDrawAlpha(1);
  }
  const int now = GameMillisecs();
  if (!stopped && now > lastSmokeTime + row->smokeMs) {
    const float vx = 2 * cosH, vy = 2 * sinH;
    if (kind == 1) {
      AddSmoke(x - 25 * cosH, y - 25 * sinH, 2.5f, -0.01f, vx, vy, 1500, gColorAirGlow, 0, 1, 0);
    } else if (kind == 2) {
      const float px = x + 10 * cosH, py = y + 10 * sinH;
      AddSmoke(px - 30 * sinH, py + 30 * cosH, 1.0f, -0.005f, vx, vy, 2000, gColorAirGlow, 0, 1, 0);
      AddSmoke(px + 30 * sinH, py - 30 * cosH, 1.0f, -0.005f, vx, vy, 2000, gColorAirGlow, 0, 1, 0);
    } else {
      AddSmoke(x - 20 * cosH, y - 20 * sinH, 0.3f, 0.02f, vx, vy, 800, gColorRocketTrail, 0, 1, 0);
    }
    lastSmokeTime = now;
  }
  if (kind == 3) {
    SetBlendMode(BlendAdditive);
    gColorWhite->Apply();
    SetDrawAlpha(0.7f);
    DrawImageFrame(flameImage, x, y, 0);
    SetDrawScale(1, 1);
    SetDrawAlpha(1);
  }
  SetDrawRotation(0);
  constexpr int W = gScreenWidth, H = gScreenHeight;
  if (PointDistance(static_cast<float>(startX), static_cast<float>(startY), x, y) > W + H + 200) {
    removed = 1;
    if (kind == 3) SpawnScreenShake(7, 500);
  }
  return 0;
}

int SpawnAircraft(int kind) {
  auto plane = std::make_shared<TAircraft>();
  plane->Init(kind);
  return AddEffect(plane);
}

int PickAirRaidKind() {
  // One draw in three at least succeeds; the bound only keeps the loop finite.
  for (int tries = 0; tries < 200; ++tries) {
    const int kind = RandomInt(1, 3);
    if (kind != gLastAirRaidKind && kind != gPrevAirRaidKind) return kind;
  }
  for (int kind = 1; kind <= 3; ++kind)
    if (kind != gLastAirRaidKind && kind != gPrevAirRaidKind) return kind;
  return 1;
}

int CallAirRaid() {
  if (gTimeStopActive != 0) return 0;
  // The chance is drawn every frame outside a time stop.
  if (RandomInt(1, 5) == 1 && GameMillisecs() > gLastAirRaidTime + gAirRaidInterval) SpawnAircraft(PickAirRaidKind());
  return 0;
}
