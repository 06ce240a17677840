#pragma once
// The terrain cells of the map grid. Each kind answers what movement, shooting and path
// finding ask of it, takes hits, and draws itself with its top-left at a pixel.
#include <memory>

#include "platform/image.h"

class TGlow;
class TUnit;

// Path cost of a cell that tanks cannot enter.
constexpr int gBlockedCost = 5000;

// Kind numbers of the cells (not the codes of the level file).
enum : int {
  gKindBlock = 1,
  gKindBrick = 2,
  gKindWater = 3,
  gKindRadar = 4,
  gKindHedgehog = 5,
  gKindIce = 6,
  gKindSwamp = 7,
  gKindGround = 8,
  gKindWeb = 9,
};

class TTile {
 public:
  virtual ~TTile() = default;

  virtual int Draw(int x, int y);
  virtual int CanShootOver();
  virtual int IsPassable();
  virtual int SetCost(int n);
  // Answers 1 when the cell is destroyed.
  virtual int Hit(int x, int y, int damage);
  virtual float SpeedBonus();
  // Draws the image as a black shadow, then puts the ambient tint, scale 1 and alpha 1 back.
  virtual int DrawShadow(int x, int y, const TImagePtr& shadowImage, float alpha, float scale, int offset);

  int kind = 0;
  int hidden = 0;
  int cost = 0;
  std::shared_ptr<TUnit> occupant;
  int corners = 0;  // top-left 1, top-right 2, bottom-left 4, bottom-right 8
  int reflective = 0;
  std::shared_ptr<TGlow> glow;
  int merges = 0;
  int wall = 0;
  TImagePtr image;
};
using TTilePtr = std::shared_ptr<TTile>;

class TGround : public TTile {
 public:
  TGround();
  int CanShootOver() override;
  int IsPassable() override;
};

class TIce : public TGround {
 public:
  TIce();
  int Draw(int x, int y) override;
  float SpeedBonus() override;
};

class TSwamp : public TGround {
 public:
  TSwamp();
  int Draw(int x, int y) override;
  // Slows only inside a block of swamp.
  float SpeedBonus() override;
};

class TBrick : public TTile {
 public:
  TBrick();
  int Draw(int x, int y) override;
  int Hit(int x, int y, int damage) override;

  int strength = 20;
};

class TBlock : public TTile {
 public:
  TBlock();
  int Draw(int x, int y) override;
};

class TWater : public TTile {
 public:
  TWater();
  int Draw(int x, int y) override;
  int CanShootOver() override;
  // A puddle or a one-cell stream can be driven through.
  int IsPassable() override;

  int frame = 0;
  int frames = 4;
  int frameMs = 150;
  int lastFrameTime = 0;
};

class TRadar : public TTile {
 public:
  TRadar();
  int Draw(int x, int y) override;
  int Hit(int x, int y, int damage) override;
  int DrawShadow(int x, int y, const TImagePtr& shadowImage, float alpha, float scale, int offset) override;

  int frameMs = 100;
  int lastFrameTime = 0;
  int frame = 0;
  int lastFrame = 19;
  int hitPoints = 35;
  TImagePtr circle;
};

class THedgehog : public TTile {
 public:
  THedgehog();
  int Draw(int x, int y) override;
  int CanShootOver() override;
};

class TWeb : public TTile {
 public:
  TWeb();
  int Draw(int x, int y) override;
  int CanShootOver() override;
  int IsPassable() override;
};

// A new cell of the kind number; ground for any other number.
TTilePtr NewTileOfKind(int kind);
