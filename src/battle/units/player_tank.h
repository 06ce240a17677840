#pragma once
// A player's tank: a unit of side 0 driven by its keys or a joystick, with an engine sound,
// dust and smoke, four star levels of armour and weapon, a shield bubble after every respawn,
// an idle detector the enemies read, and the shared lives.
#include <memory>

#include "battle/units/pulse_timer.h"
#include "battle/units/unit.h"
#include "platform/bank.h"
#include "platform/image.h"

class TPlayerTank : public TUnit {
 public:
  TPlayerTank();

  int Hit(int damage) override;
  int Update() override;
  int Draw() override;
  int DrawOverlay() override;
  virtual int SetKeys(int left, int right, int up, int down, int fire);
  virtual int UseJoystick();
  virtual int CheckIdle();
  virtual int Upgrade();
  virtual int ResetToBasic();

  TImagePtr shieldImage;  // "Cupol", an 11-frame strip
  int shieldFrames = 11;
  int shieldFrame = 0;
  int shieldFrameTime = 0;
  int shieldFrameMs = 100;
  // 1: the next update applies the next star level; 2: the next update makes it a plain tank.
  int upgradeRequest = 0;
  int joystick = 0;
  // Times the shield; others start it and set it active to give a shield.
  TPulseTimer shieldPulse;
  // 1 while the tank has hardly moved lately, once 20 position samples exist.
  int idle = 0;
  int sampleTime = 0;
  int sampleMs = 1000;
  // Position samples, two 16-bit values (x, y) each, oldest first, at most 20.
  TBankPtr history = CreateByteBuffer(0);
  int moved = 0;
  int keyUp = 38, keyLeft = 37, keyRight = 39, keyDown = 40, keyFire = 32;
  // The start point, taken in the first update; a destroyed tank comes back here.
  int spawnX = -1, spawnY = -1;

 private:
  int& Stars();
  void Controls();
  void Dust();
};
using TPlayerTankPtr = std::shared_ptr<TPlayerTank>;

// The tanks of the running level; none outside a level, player 2 none with one player.
extern TPlayerTankPtr gPlayer1;
extern TPlayerTankPtr gPlayer2;
