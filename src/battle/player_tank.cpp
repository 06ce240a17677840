#include "battle/player_tank.h"

#include "platform/input.h"

TPlayerTankPtr gPlayer1;
TPlayerTankPtr gPlayer2;

TPlayerTank::TPlayerTank() {
  side = gSidePlayer;
  shield = 1;
  soundsOn = 1;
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

// The drive: the last held direction key of up, down, left, right wins; then the base update.
int TPlayerTank::Update() {
  if (spawnX == -1 && spawnY == -1) {
    spawnX = static_cast<int>(x);
    spawnY = static_cast<int>(y);
  }
  if (frozen == 0) {
    int key = 0;
    if (IsKeyDown(keyUp)) key = 38;
    if (IsKeyDown(keyDown)) key = 40;
    if (IsKeyDown(keyLeft)) key = 37;
    if (IsKeyDown(keyRight)) key = 39;
    if (IsKeyDown(keyFire)) Fire();
    if (key != 0) Command(key);
  }
  return TUnit::Update();
}
