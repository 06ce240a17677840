#pragma once
// The computer-driven tank. Each frame it picks what to attack (a player tank, a neutral gun
// or a radar cell) or wanders, asks the path finder for the way, turns the way into one-cell
// move orders, fires, talks, then runs the shared unit step. The level's attack caps and the
// per-frame attacker counts keep the enemies from all heading for the same target.
#include <array>
#include <memory>

#include "battle/units/unit.h"

class TPlayerTank;

class TEnemyTank : public TUnit {
 public:
  TEnemyTank();

  // Applies the damage; a destroyed tank leaves the battle and may call a supply drop.
  // Always answers 0.
  int Hit(int damage) override;
  // The decision step, then the shared unit step, dust and damage smoke.
  int Update() override;
  // The team circle in the first level, then the body.
  int Draw() override;
  // Moves the waypoint on along the path the last search wrote.
  virtual int FollowPath();
  // 0, or 1 when the player idles near a neutral gun, 2 near a radar cell.
  static int Player1Camping();
  static int Player2Camping();

  int difficulty = 0;
  int lastX = 0, lastY = 0;
  // Game time of the last movement, turn or decision.
  int activityTime = 0;
  // Game time the random goal was last renewed.
  int retargetTime = 0;
  // Game time of the last switch between following a goal and wandering.
  int modeTime = 0;
  int wandering = 0;
  int goalMode = 0;
  // 0 up, 90 right, 180 down, 270 left.
  int wanderDirection = 0;

 private:
  static int Camping(const TPlayerTank* player);
  void Wander(int now);
  void TakeGoal(int type, const std::array<int, 2>& cell, int now);
  void Dust(int now);
  void DamageSmoke(int now);
};

// Enemy tanks queued or on the field; a destroyed one counts itself off.
extern int gEnemiesActive;
// The most enemies that may go for each goal at once (from the level file), and how many chose
// it this frame.
extern int gAttackCapP1, gAttackCapP2, gAttackCapGuns, gAttackCapRadar;
extern int gAttackersP1, gAttackersP2, gAttackersRadar, gAttackersGuns;
