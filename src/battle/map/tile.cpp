/*
 * Gives each kind of terrain its cost, its look and its answers about driving, shooting and
 * damage. NewTileOfKind makes a cell from its kind number; the constructors fetch pictures, so
 * gResourceCache and, for bricks, gTileSet must be ready before that. Cells don't store their
 * position: Draw and Hit get the top-left pixel from the caller. Hit subtracts damage and answers
 * 1 once the cell has fallen, leaving its replacement in the grid to the caller. The corners value
 * picks the picture of merging cells and also decides whether swamp slows and water blocks.
 */
#include "battle/map/tile.h"

#include "battle/battle_flags.h"
#include "battle/effects/glow.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

namespace {

TImagePtr Image(const Text& name) { return gResourceCache->GetImage(name); }

// 50 % each, one draw.
const char16_t* EitherName(const char16_t* a, const char16_t* b) { return RandomInt(0, 1) == 0 ? a : b; }

// The fire, two rings and the shake of a wall that falls at the top-left pixel (x, y). While
// time stands, the fire and the rings are of the kinds that play on through the stop and the
// shake is stronger; the random draws are the same either way.
void SpawnWallFall(int x, int y, bool timeStopped) {
  // Half of a 48 pixel cell: the effects start from its middle.
  const float cx = static_cast<float>(x + 24);
  const float cy = static_cast<float>(y + 24);
  (timeStopped ? SpawnFreeFireBurst : SpawnFireBurst)(x + 24, y + 24);
  const auto ring = timeStopped ? SpawnSparkBurst : SpawnBlast;
  // Each random value is drawn in its own statement, which fixes the order of the draws; inside
  // one call's argument list C++ would leave it open.
  const int life1 = RandomInt(500, 600);
  ring(cx, cy, 0.12f, life1, 30, 10.0f, gColorFire, 1, 0, 0, 0, nullptr, 2);
  const int life2 = RandomInt(600, 700);
  ring(cx, cy, 0.08f, life2, 20, 8.0f, gColorFire, 0, 1, 0, 0, nullptr, 2);
  if (timeStopped)
    SpawnScreenShake(5, 300);
  else
    SpawnScreenShake(4, 200);
}

void DrawFrame(const TImagePtr& image, int x, int y, int frame) {
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), frame);
}

}  // namespace

// --- the base cell ---

int TTile::Draw(int, int) { return 0; }
// The base answers are those of a solid cell: no shot passes, no tank enters and no hit destroys
// it. Blocks keep all three, and hedgehogs and webs keep the last.
int TTile::CanShootOver() { return 0; }
int TTile::IsPassable() { return 0; }
int TTile::SetCost(int n) {
  cost = n;
  return 0;
}
int TTile::Hit(int, int, int) { return 0; }
float TTile::SpeedBonus() { return 0.0f; }

// The blend mode is left as the caller set it; only tint, alpha and scale are handled here.
int TTile::DrawShadow(int x, int y, const TImagePtr& shadowImage, float alpha, float scale, int offset) {
  gColorShadow->Apply();
  SetDrawAlpha(alpha);
  SetDrawScale(scale, scale);
  DrawFrame(shadowImage, x + offset, y + offset, 0);
  gColorAmbient->Apply();
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(1.0f);
  return 0;
}

// --- ground, ice, swamp ---

TGround::TGround() {
  kind = gKindGround;
  cost = 15;
}
// A unit standing on the cell stops both shots and other tanks. Ice and swamp inherit this.
int TGround::CanShootOver() { return occupant ? 0 : 1; }
int TGround::IsPassable() { return occupant ? 0 : 1; }

TIce::TIce() {
  kind = gKindIce;
  cost = 10;
  merges = 1;
  reflective = 1;
  image = Image(u"Ice");
}
int TIce::Draw(int x, int y) {
  // The corner bits add up to a frame number 0..15: top-left 1 and bottom-left 4 give frame 5.
  DrawFrame(image, x, y, corners);
  return 0;
}
float TIce::SpeedBonus() { return 2.0f; }

TSwamp::TSwamp() {
  kind = gKindSwamp;
  cost = 30;
  merges = 1;
  image = Image(u"Boloto");
}
int TSwamp::Draw(int x, int y) {
  DrawFrame(image, x, y, corners);
  return 0;
}
// Swamp with no corner bit set doesn't slow at all.
float TSwamp::SpeedBonus() { return corners != 0 ? -1.0f : 0.0f; }

// --- brick ---

TBrick::TBrick() {
  kind = gKindBrick;
  cost = 100;
  wall = 1;
  image = Image(gTileSet == 2 || gTileSet == 4 ? EitherName(u"Brick", u"Brick_") : u"Brick");
}

int TBrick::Draw(int x, int y) {
  DrawShadow(x, y, gMap ? gMap->rectImage : nullptr, 0.6f, 1.2f, 0);
  DrawFrame(image, x, y, 0);
  return 0;
}

int TBrick::Hit(int x, int y, int damage) {
  strength -= damage;
  // With strength 20 and hits of 10, the first hit leaves 10 and shows the damaged picture, the
  // second leaves 0 and the wall falls. In tile sets 2 to 4 every hit at 10 or less draws the
  // picture anew, the last one included, so it uses up one random draw each time.
  if (strength <= 10) image = Image(gTileSet >= 2 && gTileSet <= 4 ? EitherName(u"Brick2", u"Brick2_") : u"Brick2");
  if (strength > 0) return 0;
  SpawnWallFall(x, y, gTimeStopActive != 0);
  PlaySfx(u"Explode1", 0.0f);
  const int rotation = RandomInt(0, 359);
  // The decal's life scales with the effects density: 0.5 gives 30000.
  SpawnNamedDecal(x + 24, y + 24, u"Brick3", TruncInt(60000.0 * gEffectsDensity), rotation, 1.0f);
  return 1;
}

// --- block ---

TBlock::TBlock() {
  kind = gKindBlock;
  cost = gBlockedCost;
  wall = 1;
  image = Image(u"Block");
}

int TBlock::Draw(int x, int y) {
  // Hidden blocks lie under a structure, whose own picture covers them.
  if (hidden) return 0;
  // Tile sets 3 and 4 cast the block's own outline, shifted by 5 pixels; the others use the soft
  // square, enlarged and not shifted.
  if (gTileSet == 3 || gTileSet == 4)
    DrawShadow(x, y, image, 0.35f, 1.0f, 5);
  else
    DrawShadow(x, y, gMap ? gMap->rectImage : nullptr, 0.6f, 1.2f, 0);
  DrawFrame(image, x, y, 0);
  return 0;
}

// --- water ---

TWater::TWater() {
  kind = gKindWater;
  cost = gBlockedCost;
  merges = 1;
  image = Image(u"Water");
}

int TWater::Draw(int x, int y) {
  // Water stands still during a time stop. Otherwise it moves on by one frame at most per draw,
  // however long the gap was.
  if (gTimeStopActive == 0) {
    const int now = GameMillisecs();
    if (now > lastFrameTime + frameMs) {
      if (++frame >= frames) frame = 0;
      lastFrameTime = now;
    }
  }
  // The picture holds 16 corner variants for each animation frame: frame 2 with corners 5 is
  // picture 37.
  DrawFrame(image, x, y, frame * 16 + corners);
  return 0;
}
int TWater::CanShootOver() { return 1; }
int TWater::IsPassable() { return corners == 0 ? 1 : 0; }

// --- radar ---

TRadar::TRadar() {
  kind = gKindRadar;
  cost = 0;
  wall = 1;
  image = Image(u"Radar");
  circle = Image(u"Circle");
  glow = std::make_shared<TGlow>();
}

int TRadar::Draw(int x, int y) {
  const int now = GameMillisecs();
  // The radar keeps turning during a time stop, as gTimeStopActive isn't asked here.
  if (now > lastFrameTime + frameMs) {
    ++frame;
    lastFrameTime = now;
  }
  if (glow) glow->Place(x + 24, y + 24, gColorGlowRadar, 1.0f);
  // Must come before the shadow and the picture, which both use frame: 20 wraps to 0, so only
  // 0..19 are drawn.
  if (frame > lastFrame) frame = 0;
  DrawShadow(x, y, image, 0.35f, 1.0f, 5);
  // Only the first level of the first chapter shows the circle around the radar. Alpha goes back
  // to 1 afterwards, or the radar itself would be drawn at 0.6.
  if (gChapter == 1 && gLevel == 1) {
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(0.6f);
    DrawFrame(circle, x + 24, y + 24, 0);
    SetDrawAlpha(1.0f);
    SetDrawScale(1.0f, 1.0f);
  }
  // Replaces the ambient tint that DrawShadow leaves behind.
  gColorNormal->Apply();
  DrawFrame(image, x, y, frame);
  if (glow) glow->Draw(0.4f);
  return 0;
}

// Differs from the base in using the current frame, so the shadow turns with the radar, and in
// setting the blend mode itself.
int TRadar::DrawShadow(int x, int y, const TImagePtr& shadowImage, float alpha, float scale, int offset) {
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawAlpha(alpha);
  SetDrawScale(scale, scale);
  DrawFrame(shadowImage, x + offset, y + offset, frame);
  gColorAmbient->Apply();
  SetDrawScale(1.0f, 1.0f);
  SetDrawAlpha(1.0f);
  return 0;
}

int TRadar::Hit(int x, int y, int damage) {
  // With 35 points and hits of 10 the radar stands at 25, 15 and 5, and falls on the fourth hit.
  hitPoints -= damage;
  if (hitPoints > 0) return 0;
  const int cx = x + 24;
  const int cy = y + 24;
  const auto fx = static_cast<float>(cx);
  const auto fy = static_cast<float>(cy);
  SpawnFreeDebrisBurst(cx, cy);
  SpawnSparkBurst(fx, fy, 0.1f, 700, 30, 10.0f, gColorFire, 1, 0, 1, 0, nullptr, 1);
  SpawnSparkBurst(fx, fy, 0.02f, 1100, 50, 7.0f, gColorFire, 0, 1, 1, 0, nullptr, 1);
  SpawnFreeExplosion(fx, fy, 4, 4.0f, 0.0f, gColorWhite, 2);
  SpawnFreeExplosion(fx, fy, 3, 3.0f, 0.0f, gColorWhite, 1);
  SpawnScreenShake(7, 500);
  PlaySfx(u"Explode2", 0.5f);
  const char16_t* crater = EitherName(u"voronka", u"voronka2");
  const int rotation = RandomInt(0, 43);
  SpawnNamedDecal(cx, cy, crater, TruncInt(180000.0 * gEffectsDensity), rotation, 1.0f);
  // Draw tests glow before using it, so a fallen radar can still be drawn without its light.
  glow.reset();
  // Losing one radar is enough to mark the level lost.
  if (gMap) gMap->lost = 1;
  return 1;
}

// --- hedgehog, web ---

THedgehog::THedgehog() {
  kind = gKindHedgehog;
  cost = 0;
  wall = 1;
  image = Image(u"egik");
}
int THedgehog::Draw(int x, int y) {
  if (hidden) return 0;
  DrawShadow(x, y, image, 0.35f, 1.0f, 5);
  DrawFrame(image, x, y, 0);
  return 0;
}
// Shots pass over but tanks don't, as IsPassable stays at the base's 0. The same holds for hidden
// hedgehogs under a structure.
int THedgehog::CanShootOver() { return 1; }

TWeb::TWeb() {
  kind = gKindWeb;
  cost = 0;
  wall = 1;
  image = Image(u"web");
}
int TWeb::Draw(int x, int y) {
  // The 5 added here and the offset of 5 put the shadow 10 pixels away, twice as far as a
  // hedgehog's.
  DrawShadow(x + 5, y + 5, image, 0.35f, 1.0f, 5);
  DrawFrame(image, x, y, 0);
  return 0;
}
int TWeb::CanShootOver() { return occupant ? 0 : 1; }
int TWeb::IsPassable() { return occupant ? 0 : 1; }

TTilePtr NewTileOfKind(int kind) {
  switch (kind) {
    case gKindBlock: return std::make_shared<TBlock>();
    case gKindBrick: return std::make_shared<TBrick>();
    case gKindWater: return std::make_shared<TWater>();
    case gKindRadar: return std::make_shared<TRadar>();
    case gKindHedgehog: return std::make_shared<THedgehog>();
    case gKindIce: return std::make_shared<TIce>();
    case gKindSwamp: return std::make_shared<TSwamp>();
    case gKindWeb: return std::make_shared<TWeb>();
    // Any other number becomes ground, so the result is never null.
    default: return std::make_shared<TGround>();
  }
}
