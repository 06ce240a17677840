#include "battle/units/player_tank.h"

#include <array>

#include "battle/battle_flags.h"
#include "battle/effects/glow.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

TPlayerTankPtr gPlayer1;
TPlayerTankPtr gPlayer2;

namespace {

constexpr int kMaxSamples = 20;

TImagePtr CentredImage(const Text& name) {
  TImagePtr image = gResourceCache->GetImage(name);
  if (image) CenterImageAnchor(image);
  return image;
}

bool FirstLevel() { return gChapter == 1 && gLevel == 1; }

// The star levels above the plain tank: images, armour and weapon.
struct TStarLevel {
  const char16_t* name;
  int images;  // the body and its damage stages
  int maxHp;
  int shellDamage;
  int reloadMs;
  int weapon;
};
constexpr std::array<TStarLevel, 3> kStarLevels = {{
    {u"medium", 3, 30, 10, 500, 2},
    {u"boss", 5, 50, 5, 450, 1},
    {u"rockettank", 3, 30, 8, 500, 3},
}};

}  // namespace

TPlayerTank::TPlayerTank() {
  side = gSidePlayer;
  shield = 1;
  soundsOn = 1;
  // None when every voice is busy; the engine is then silent for this tank.
  engineChannel = CueSfx(u"Engine", 0.0f);
  shieldImage = CentredImage(u"Cupol");
  circleImage = CentredImage(u"Circle");
  shieldGlow = std::make_shared<TGlow>();
  shieldGlow->Attach(this, gColorGlowShield, 1.2f);
  if (!FirstLevel()) {
    shieldPulse.Start(1000, 5000);
    shieldPulse.active = 1;
  }
}

int TPlayerTank::SetKeys(int left, int right, int up, int down, int fire) {
  keyLeft = left;
  keyRight = right;
  keyUp = up;
  keyDown = down;
  keyFire = fire;
  return 0;
}

int TPlayerTank::UseJoystick() {
  joystick = 1;
  return 0;
}

int& TPlayerTank::Stars() { return gPlayer1.get() == this ? gP1Stars : gP2Stars; }

int TPlayerTank::Update() {
  if (upgradeRequest == 1) Upgrade();
  if (upgradeRequest == 2) ResetToBasic();
  if (spawnX == -1 && spawnY == -1) {
    spawnX = TruncInt(x);
    spawnY = TruncInt(y);
  }
  if (frozen == 0) Controls();
  CheckIdle();
  TUnit::Update();
  Dust();

  const int now = GameMillisecs();
  const bool stepping = !AtRest();
  if (hp <= 10 && now > smokeTime + (stepping ? 40 : 150)) {
    const double f = facing;
    AddSmoke(x - 24.0f, y - 24.0f, 0.2f, 0.03f, static_cast<float>(-2.0 * SinDeg(f)),
             static_cast<float>(2.0 * CosDeg(f)), 500, gColorSmoke, 1, 1, 0);
    smokeTime = now;
  }
  if (moving != 0) {
    ResumeVoice(engineChannel);
  } else {
    PauseVoice(engineChannel);
  }
  return 0;
}

// Keys first, the last held of up, down, left, right winning; then the joystick, where the
// direction the tank already wants wins so that a stick held diagonally keeps it on its way.
void TPlayerTank::Controls() {
  int key = 0;
  if (IsKeyDown(keyUp)) key = 38;
  if (IsKeyDown(keyDown)) key = 40;
  if (IsKeyDown(keyLeft)) key = 37;
  if (IsKeyDown(keyRight)) key = 39;
  if (IsKeyDown(keyFire)) Fire();
  if (joystick == 1) {
    const int port = gPlayer1.get() == this ? 0 : 1;
    const bool up = JoyStickUp(0, port) != 0;
    const bool down = JoyStickDown(0, port) != 0;
    const bool left = JoyStickLeft(0, port) != 0;
    const bool right = JoyStickRight(0, port) != 0;
    if (down) key = 40;
    if (up) key = 38;
    if (left) key = 37;
    if (right) key = 39;
    if (wantedFacing == 0 && up) key = 38;
    if (wantedFacing == 90 && right) key = 39;
    if (wantedFacing == 270 && left) key = 37;
    if (wantedFacing == 180 && down) key = 40;
    if (JoyAnyButton(0, port) != 0) Fire();
  }
  if (key > 0) Command(key);
}

// A puff behind the tank while it steps: spray on the snow of tile set 3, dust elsewhere.
void TPlayerTank::Dust() {
  const int now = GameMillisecs();
  if (AtRest() || now <= dustTime + 150) return;
  const double f = facing;
  const bool spray = gTileSet == 3;
  const double behind = spray ? 28.0 : 20.0;
  const int rx = RandomInt(-5, 5);
  const int ry = RandomInt(-5, 5);
  const int life = spray ? 500 : gTileSet == 4 ? RandomInt(1700, 2000) : RandomInt(1300, 1700);
  AddSmoke(static_cast<float>(x - 24.0 - behind * SinDeg(f) + rx), static_cast<float>(y - 24.0 + behind * CosDeg(f) + ry),
           spray ? 0.9f : 0.8f, 0.03f, 0.0f, 0.0f, life, spray ? gColorTankSpray : gColorGroundDust, 1, 1, 0);
  dustTime = now;
}

int TPlayerTank::CheckIdle() {
  const int now = GameMillisecs();
  if (now > sampleTime + sampleMs) {
    const int64_t size = BufferSize(history);
    ResizeBuffer(history, size + 4);
    PokeU16(history, size, static_cast<uint16_t>(TruncInt(x)));
    PokeU16(history, size + 2, static_cast<uint16_t>(TruncInt(y)));
    if (BufferSize(history) > 4 * kMaxSamples) {
      CopyBufferBytes(history, 4, history, 0, BufferSize(history) - 4);
      ResizeBuffer(history, BufferSize(history) - 4);
    }
    sampleTime = now;
  }
  const int64_t samples = BufferSize(history) / 4;
  // Each older pair counts a third less, so only the last few seconds matter.
  for (int64_t i = 0; i + 1 < samples; ++i) {
    auto at = [this](int64_t offset) { return static_cast<float>(static_cast<int16_t>(PeekU16(history, offset))); };
    const float d = PointDistance(at(4 * i), at(4 * i + 2), at(4 * i + 4), at(4 * i + 6));
    moved = TruncInt((static_cast<float>(moved) + d) / 1.5f);
  }
  idle = moved < 10 && samples == kMaxSamples ? 1 : 0;
  return 0;
}

int TPlayerTank::Upgrade() {
  int& stars = Stars();
  stars = std::min(stars + 1, 3);
  upgradeRequest = 0;
  if (stars < 1) return 0;
  const TStarLevel& level = kStarLevels[static_cast<size_t>(stars - 1)];
  const Text name = level.name;
  const Text endings[4] = {u"_", u"_2", u"_3", u"_4"};
  image = CentredImage(name);
  for (int k = 0; k < level.images - 1; ++k) damageImages[static_cast<size_t>(k)] = CentredImage(name + endings[k]);
  baseImage = image;
  maxHp = level.maxHp;
  hp = maxHp;
  shellDamage = level.shellDamage;
  reloadMs = level.reloadMs;
  weapon = level.weapon;
  speed = 4;
  turnStep = 15;
  return 0;
}

int TPlayerTank::ResetToBasic() {
  Stars() = 0;
  upgradeRequest = 0;
  weapon = 0;
  maxHp = 20;
  hp = 20;
  image = CentredImage(u"Tank1");
  damageImages[0] = CentredImage(u"Tank1_");
  baseImage = image;
  speed = 4;
  turnStep = 15;
  reloadMs = 550;
  shellDamage = 10;
  return 0;
}

int TPlayerTank::Hit(int damage) {
  // Once the lives are out both tanks have left the battle; a later hit in the same frame
  // must not take another life. Nor may a hit after the win: the next level would pay for it.
  if (!ListFindNode(gUnits, this) || gLevelWon == 1) return 0;
  if (TUnit::Hit(damage) == 0) return 0;

  upgradeRequest = 2;
  frozen = 0;
  if (spawnX == -1 && spawnY == -1) {
    spawnX = TruncInt(x);
    spawnY = TruncInt(y);
  }
  SetPosition(spawnX, spawnY);  // back at the start point, whoever stands there
  if (gLives > 1) {
    const TColorFadePtr& fade = gPlayer1.get() == this ? gColorSparkPlayer1 : gColorSparkPlayer2;
    SpawnSparkBurst(x - 24.0f, y - 24.0f, 2.0f, 1100, 30, 9.0f, fade, 1, 0, 0, 1, this, 0);
    SpawnSparkBurst(x - 24.0f, y - 24.0f, 1.0f, 1100, 30, 11.0f, fade, 1, 0, 0, 1, this, 0);
  }
  shield = 1;
  shieldPulse.Start(1000, 5000);
  shieldPulse.active = 1;
  facing = 0.0f;
  wantedFacing = 0;
  hp = maxHp;
  image = baseImage;
  fadeIn = 0.0f;
  --gLives;
  if (gLives < 1) {
    // Both tanks leave, and both engines stop: a tank out of the list is never updated, so
    // an engine left running would play on behind the results.
    const TPlayerTankPtr both[2] = {gPlayer1, gPlayer2};
    for (const TPlayerTankPtr& tank : both) {
      if (!tank) continue;
      ListRemoveValue(gUnits, tank.get());
      tank->Release();
    }
  }
  return 0;
}

int TPlayerTank::Draw() {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.3f, 1.3f);
  SetDrawRotation(static_cast<float>(circleAngle));
  if (gPlayer1.get() == this) {
    circleColor = gColorCirclePlayer1;
  } else if (gPlayer2.get() == this) {
    circleColor = gColorCirclePlayer2;
  }
  if (circleColor) circleColor->Apply();
  if (!(FirstLevel() && gHintAlpha > 0.0f)) DrawImageFrame(circleImage, x - 24.0f, y - 24.0f, 0);
  circleAngle = (circleAngle + 1) % 360;
  SetDrawAlpha(1.0f);
  SetDrawRotation(0.0f);
  SetDrawScale(1.0f, 1.0f);
  if (circleColor) circleColor->Apply();
  return TUnit::Draw();
}

int TPlayerTank::DrawOverlay() {
  TUnit::DrawOverlay();
  shieldPulse.Update();
  if (shield != 0) {
    const int now = GameMillisecs();
    if (now > shieldFrameTime + shieldFrameMs) {
      shieldFrame = shieldFrames > 0 ? (shieldFrame + 1) % shieldFrames : 0;
      shieldFrameTime = now;
    }
    if (shieldPulse.active == 0) shield = 0;  // drawn once more in this frame
    SetBlendMode(BlendAdditive);
    const float alpha = std::max(shieldPulse.fade - 0.4f, 0.0f);
    const float glowAlpha = std::max(shieldPulse.fade - 0.6f, 0.0f);
    SetDrawAlpha(alpha);
    gColorNormal->Apply();
    const float s = shieldPulse.value * 0.5f + 1.3f;
    SetDrawScale(s, s);
    SetDrawRotation(70.0f);
    DrawImageFrame(shieldImage, x - 24.0f, y - 24.0f, shieldFrame);
    SetDrawRotation(0.0f);
    DrawImageFrame(shieldImage, x - 24.0f, y - 24.0f, shieldFrame);
    SetDrawAlpha(1.0f);
    if (shieldGlow) shieldGlow->Draw(glowAlpha);
  }
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(FirstLevel() ? 1.0f : 0.5f);
  SetDrawScale(1.0f, 1.0f);
  if (circleColor) circleColor->Apply();
  return 0;
}
