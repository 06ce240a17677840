#pragma once
// The base of everything on the battlefield that stands on a cell and can be shot: player
// tanks, enemy tanks and neutral guns. Movement is a turn on the spot, then a step of exactly
// one cell; a unit at rest on the 0-based cell (c, r) stands at (48(c+1), 48(r+1)), the
// lower-right corner of that cell, and is drawn centred 24 pixels up and left of it.
#include <array>
#include <memory>

#include "battle/effects/body.h"
#include "core/color_fade.h"
#include "platform/audio.h"
#include "platform/bank.h"
#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

class TGlow;

// Unit sides.
enum : int { gSidePlayer = 0, gSideEnemy = 1, gSideGun = 2 };

class TUnit : public TBody {
 public:
  TUnit();
  virtual ~TUnit() = default;

  // 1 when the 0-based cell lies straight ahead, -1 straight behind, 0 otherwise.
  virtual int LineOfFire(int column, int row);
  // Lowers the hit points and shows the damage; answers 1 when this hit destroyed the unit.
  // A unit already destroyed takes no further hit.
  virtual int Hit(int damage);
  virtual int UpdateOccupancy();
  // A direction order: 37 left, 38 up, 39 right, 40 down.
  virtual int Command(int key);
  // Shells (and rockets) by weapon kind, once reloaded and facing the wanted direction.
  virtual int Fire();
  virtual int Init(const Text& name, int stages, float speed, int turnStep, int reloadMs, int hp,
                   const TColorFadePtr& colour, int shellDamage, int flag);
  virtual int Update();
  virtual int SetPosition(int x, int y);
  virtual int Draw();
  virtual int DrawOverlay();
  virtual int Release();

  bool AtRest() const { return targetX == x && targetY == y; }
  bool IsPlayerTank() const;
  // This unit as the lists hold it; none while nothing holds it.
  std::shared_ptr<TUnit> SharedUnit() { return std::static_pointer_cast<TUnit>(weak_from_this().lock()); }

  TImagePtr flashImage;
  int circleAngle = 0;
  int kind = 0;
  float pathFromX = 0.0f, pathFromY = 0.0f;
  float goalX = 0.0f, goalY = 0.0f;
  uint8_t pathStatus = 0;
  TBankPtr path;
  int pathCount = 0;
  int pathIndex = 0;
  int waypointX = 0, waypointY = 0;
  int lastTalkTime = 0;
  int weapon = 0;
  TImagePtr image;
  TImagePtr baseImage;
  std::array<TImagePtr, 4> damageImages;
  int score = 0;
  float targetX = 0.0f, targetY = 0.0f;
  int speed = 0;
  int wantedFacing = 0;
  int turnStep = 0;
  int lastShotTime = 0;
  int lastRocketTime = 0;
  int reloadMs = 0;
  int moving = 0;
  int paralyser = 0;
  int frozen = 0;
  int freezeMs = 0;
  int freezeStart = 0;
  TSoundVoicePtr engineChannel;
  std::shared_ptr<TGlow> glow;
  std::shared_ptr<TGlow> shieldGlow;
  int hp = 0, maxHp = 0;
  int side = 0;
  int cellX = 0, cellY = 0;  // 1-based
  TColorFadePtr shellColor;
  int shellDamage = 0;
  float fadeIn = 0.0f;
  float flash = 0.0f;
  std::array<int, 3> kills{};
  int soundsOn = 0;
  int shield = 0;
  int trackDistance = 0;
  int smokeTime = 0, dustTime = 0;
  TImagePtr circleImage;
  TColorFadePtr circleColor;

 protected:
  // Debris, blasts, two explosions (the first of firstPuffs puffs at most of size firstSize,
  // the second of secondPuffs of size 3), shake, sound and crater at the unit's centre.
  void SpawnDestruction(int firstPuffs, float firstSize, int secondPuffs, float volumeOffset);
};
using TUnitPtr = std::shared_ptr<TUnit>;

extern TList<TUnit> gUnits;
