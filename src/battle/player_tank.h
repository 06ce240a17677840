#pragma once
// A player's tank: the unit driven by its keys. This holds the key bindings and the drive;
// the rest of the player tank (stars, shield, lives, engine, joystick) builds on it.
#include <memory>

#include "battle/unit.h"

class TPlayerTank : public TUnit {
 public:
  TPlayerTank();

  int Update() override;
  virtual int SetKeys(int left, int right, int up, int down, int fire);
  virtual int UseJoystick();

  // 1: the next update applies the next star level.
  int upgradeRequest = 0;
  int joystick = 0;
  int keyUp = 38, keyLeft = 37, keyRight = 39, keyDown = 40, keyFire = 32;
  int spawnX = -1, spawnY = -1;
};
using TPlayerTankPtr = std::shared_ptr<TPlayerTank>;

// The tanks of the running level; none outside a level, player 2 none with one player.
extern TPlayerTankPtr gPlayer1;
extern TPlayerTankPtr gPlayer2;
