/*
 * Moves, places and draws a battlefield unit on a grid of 48-pixel cells. Command only sets a
 * wanted facing or a target one cell away; Update then turns the unit, steps it towards the target
 * and draws it. UpdateOccupancy claims the current and the target cell in gMap, and a unit that
 * finds its target taken is sent back there or in Update. Being at rest means exact equality of
 * position and target, so steps have to land on the cell precisely. Init reads the position and
 * the player pointers, so those must be set before it.
 */
#include "battle/units/unit.h"

#include <cmath>

#include "battle/battle_flags.h"
#include "battle/effects/glow.h"
#include "battle/effects/spawn.h"
#include "battle/effects/track_mark.h"
#include "battle/map/day_night.h"
#include "battle/map/map.h"
#include "battle/units/player_tank.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

TList<TUnit> gUnits;

namespace {

TImagePtr CentredImage(const Text& name) {
  TImagePtr image = gResourceCache->GetImage(name);
  if (image) CenterImageAnchor(image);
  return image;
}

// The 1-based cell under a pixel position.
int CellOf(float v) { return TruncInt(v / 48.0f); }
// The 0-based cell of a unit's position (its lower-right corner).
int ZeroBasedCellOf(float v) { return TruncInt(v / 48.0f - 1.0f); }

}  // namespace

TUnit::TUnit() : path(CreateByteBuffer(0)) {}

bool TUnit::IsPlayerTank() const {
  return (gPlayer1 && gPlayer1.get() == this) || (gPlayer2 && gPlayer2.get() == this);
}

// Works in 0-based cells: a unit at x = 144 is in column 2. Its own cell, or an angle in mid-turn,
// gives 0. What stands between the two cells is not looked at.
int TUnit::LineOfFire(int column, int row) {
  const int u = ZeroBasedCellOf(x);
  const int v = ZeroBasedCellOf(y);
  if (facing == 0.0f || facing == 180.0f) {
    if (column != u || row == v) return 0;
    const int ahead = facing == 0.0f ? (row < v) : (row > v);
    return ahead ? 1 : -1;
  }
  if (facing == 90.0f || facing == 270.0f) {
    if (row != v || column == u) return 0;
    const int ahead = facing == 90.0f ? (column > u) : (column < u);
    return ahead ? 1 : -1;
  }
  return 0;
}

int TUnit::UpdateOccupancy() {
  if (!gMap) return 0;
  // During a step the cell numbers are left alone, so they go on naming the cell being left, the
  // one to fall back to.
  if (AtRest()) {
    cellX = CellOf(x);
    cellY = CellOf(y);
  }
  const std::shared_ptr<TUnit> self = SharedUnit();
  gMap->SetOccupant(cellX, cellY, self);
  const int tx = CellOf(targetX);
  const int ty = CellOf(targetY);
  // TileAt counts cells from 0, CellOf from 1.
  TTile* tile = gMap->TileAt(tx - 1, ty - 1);
  if (!tile) return 0;  // never off the map; a stray target is left alone
  // The first unit to ask gets a free target cell; a later one finds a foreign occupant and is put
  // back.
  if (!tile->occupant) {
    gMap->SetOccupant(tx, ty, self);
  } else if (tile->occupant.get() != this) {
    SetPosition(48 * cellX, 48 * cellY);
  }
  return 0;
}

// An order gives a turn or a step, not both: the step needs a facing that already matches, so
// after a turn the order must come again. Between cells or frozen, the unit ignores orders.
int TUnit::Command(int key) {
  if (!AtRest() || frozen != 0) return 0;
  if (gTimeStopActive != 0 && !IsPlayerTank()) return 0;
  cellX = CellOf(x);
  cellY = CellOf(y);
  const int c = cellX;
  const int r = cellY;
  auto canEnter = [](int i, int j) { return gMap && gMap->IsPassableAt(i, j) != 0; };
  switch (key) {
    case 37:
      wantedFacing = 270;
      if (facing == static_cast<float>(wantedFacing) && canEnter(c - 1, r)) targetX = x - 48.0f;
      break;
    case 39:
      wantedFacing = 90;
      if (facing == static_cast<float>(wantedFacing) && canEnter(c + 1, r)) targetX = x + 48.0f;
      break;
    case 38:
      // From 180 upwards, up is written as 360, so a unit facing 270 climbs 90 degrees instead of
      // falling back 270.
      wantedFacing = facing < 180.0f ? 0 : 360;
      if (facing == static_cast<float>(wantedFacing) && canEnter(c, r - 1)) targetY = y - 48.0f;
      break;
    case 40:
      wantedFacing = 180;
      if (facing == static_cast<float>(wantedFacing) && canEnter(c, r + 1)) targetY = y + 48.0f;
      break;
    default: break;
  }
  return 0;
}

int TUnit::Init(const Text& name, int stages, float unitSpeed, int unitTurnStep, int unitReloadMs, int unitHp,
                const TColorFadePtr& colour, int unitShellDamage, int flag) {
  flashImage = CentredImage(u"shadow");
  shellColor = colour;
  shellDamage = unitShellDamage;
  maxHp = unitHp;
  hp = maxHp;
  fadeIn = 0.0f;
  damageImages = {};
  image = nullptr;
  // The count includes the intact picture: 3 loads the name itself plus "_" and "_2". Outside 2 to
  // 5 the image stays null.
  if (stages >= 2 && stages <= 5) {
    image = CentredImage(name);
    const Text suffixes[4] = {u"_", u"_2", u"_3", u"_4"};
    for (int k = 0; k < stages - 1; ++k) damageImages[k] = CentredImage(name + suffixes[k]);
  }
  glow = std::make_shared<TGlow>();
  const TColorFadePtr& glowFade = gPlayer1 && gPlayer1.get() == this   ? gColorGlowPlayer1
                                  : gPlayer2 && gPlayer2.get() == this ? gColorGlowPlayer2
                                                                       : gColorGlowEnemy;
  glow->Attach(this, glowFade, 1.0f);
  baseImage = image;
  speed = TruncInt(unitSpeed);
  turnStep = unitTurnStep;
  reloadMs = unitReloadMs;
  if (flag != 0) {
    SpawnSparkBurst(x - 24.0f, y - 24.0f, 2.0f, 1100, 30, 9.0f, gColorSparkEnemy, 1, 0, 0, 1, this, 0);
    SpawnSparkBurst(x - 24.0f, y - 24.0f, 1.0f, 1100, 30, 11.0f, gColorSparkEnemy, 1, 0, 0, 1, this, 0);
  }
  return 0;
}

// Moving the target along with the position puts the unit at rest, so a step under way is dropped.
// Pixel 144 gives 1-based cell 3.
int TUnit::SetPosition(int px, int py) {
  x = static_cast<float>(px);
  y = static_cast<float>(py);
  targetX = x;
  targetY = y;
  cellX = CellOf(x);
  cellY = CellOf(y);
  return 0;
}

int TUnit::Update() {
  moving = 0;
  // Turning: the turn from up to left runs through 345 rather than through 90.
  if (wantedFacing == 270 && facing < 90.0f) facing += 360.0f;
  // The match is exact, so turnStep must divide the angle to be turned, or the unit would swing
  // past it and back.
  if (std::fabs(facing) != static_cast<float>(std::abs(wantedFacing % 360))) {
    const bool mayTurn = (frozen == 0 && gTimeStopActive == 0) || (gTimeStopActive != 0 && IsPlayerTank());
    if (mayTurn) {
      facing -= static_cast<float>(SignReal(facing - static_cast<float>(wantedFacing)) * turnStep);
      moving = 1;
    }
  }
  // Folds 360 back to 0, the value that LineOfFire and Fire know as up.
  facing = std::fabs(std::fmod(facing, 360.0f));

  // One terrain bonus holds for the whole step: the cell claimed is the one being left.
  int bonus = gMap ? TruncInt(gMap->SpeedBonusAt(cellX, cellY)) : 0;
  // A step that does not divide 48 would jump over the target. Speed 5 with bonus 2 makes 7, which
  // fails, so the bonus becomes 3 and the step 8. Speed 8 with bonus 1 fails at 9 and again at 10,
  // so the bonus is dropped.
  if (speed + bonus >= 1 && 48 % (speed + bonus) != 0) ++bonus;
  if (speed + bonus >= 1 && 48 % (speed + bonus) != 0) bonus = 0;
  if (speed + bonus < 1) bonus = 0;
  const float step = static_cast<float>(speed + bonus);

  // Neither frozen nor the time stop is tested here: a step once begun runs on to its cell.
  if (targetX != x) {
    x += static_cast<float>(SignReal(targetX - x)) * step;
    trackDistance = TruncInt(trackDistance + std::fabs(SignReal(targetX - x) * step));
    moving = 1;
  }
  if (targetY != y) {
    y += static_cast<float>(SignReal(targetY - y)) * step;
    trackDistance = TruncInt(trackDistance + std::fabs(SignReal(targetY - y) * step));
    moving = 1;
  }
  if (trackDistance >= 40) {
    SpawnTrackMark(*this, 10000);
    trackDistance = 0;
  }

  if (gMap) {
    const TTile* ahead = gMap->TileAt(ZeroBasedCellOf(targetX), ZeroBasedCellOf(targetY));
    // Another unit holds the target cell: return to the cell being left and claim it at once.
    if (ahead && ahead->occupant && ahead->occupant.get() != this) {
      SetPosition(48 * cellX, 48 * cellY);
      UpdateOccupancy();
    }
  }

  if (frozen != 0 && GameMillisecs() > freezeStart + freezeMs) frozen = 0;
  Draw();
  // TUnit's own Hit returns at once when no hit points are left, so this call matters only to a
  // class that overrides it.
  if (hp <= 0) Hit(0);
  return 0;
}

int TUnit::Draw() {
  fadeIn = std::min(fadeIn + 0.05f, 1.0f);
  SetBlendMode(BlendAlpha);
  const TTile* under = gMap ? gMap->TileAt(ZeroBasedCellOf(targetX), ZeroBasedCellOf(targetY)) : nullptr;
  SetDrawRotation(facing);
  SetDrawScale(1.0f, 1.0f);
  // A reflective tile shows a faint copy in normal colour instead of the shadow. The target's tile
  // decides, so the switch comes as a step begins.
  if (!under || under->reflective == 0) {
    gColorShadow->Apply();
    SetDrawAlpha(0.35f);
    DrawImageFrame(image, x - 24.0f + 5.0f, y - 24.0f + 5.0f, 0);
  } else {
    gColorNormal->Apply();
    SetDrawAlpha(0.4f);
    DrawImageFrame(image, x - 24.0f + 5.0f, y - 24.0f + 2.0f, 0);
  }
  SetDrawAlpha(fadeIn);
  SetDrawScale(1.0f, 1.0f);
  gColorNormal->Apply();
  DrawImageFrame(image, x - 24.0f, y - 24.0f, 0);
  SetDrawRotation(0.0f);
  SetDrawAlpha(1.0f);
  return 0;
}

int TUnit::DrawOverlay() {
  if (flash != 0.0f) {
    SetBlendMode(BlendAdditive);
    // From the 0.4 that Fire sets, the flash is gone after 14 frames.
    if (gTimeStopActive == 0 || IsPlayerTank()) flash -= 0.03f;
    if (flash < 0.0f) flash = 0.0f;
    SetDrawAlpha(flash);
    SetDrawScale(0.6f, 0.6f);
    gColorFlash->Apply();
    // The flash sits 30 pixels ahead of the centre; cosine is subtracted because 0 degrees is up
    // and y grows downwards.
    DrawImageFrame(flashImage, x - 24.0f + 30.0f * static_cast<float>(SinDeg(facing)),
                   y - 24.0f - 30.0f * static_cast<float>(CosDeg(facing)), 0);
    SetBlendMode(BlendAlpha);
    gColorAmbient->Apply();
    SetDrawAlpha(1.0f);
    SetDrawScale(1.0f, 1.0f);
  }
  if (gDayPhase != 1) {
    SetBlendMode(BlendAlpha);
    SetDrawRotation(facing);
    gColorNormal->Apply();
    SetDrawAlpha(0.5f);
    DrawImageFrame(gHeadlightsImage, x - 24.0f, y - 24.0f, 0);
    SetDrawRotation(0.0f);
    SetDrawAlpha(1.0f);
  }
  if (glow) glow->Draw(0.2f);
  return 0;
}

int TUnit::Release() {
  glow.reset();
  shieldGlow.reset();
  if (engineChannel) StopVoice(engineChannel);
  return 0;
}
