#pragma once
// Bonuses: what may drop in a level, the pick-ups lying on the map and what each one does,
// and the base fortification the "defend" bonus raises around the radar cells.
#include "battle/battle_flags.h"
#include "platform/image.h"
#include "platform/list.h"
#include "platform/text.h"

class TPlayerTank;

// A pick-up on a cell: solid for ten seconds, fading out over the next ten, then gone. A
// player tank resting on its cell (or passing within 40 pixels of that point) takes it.
class TBonus {
 public:
  virtual ~TBonus() = default;
  // The top-left pixel of its cell and its kind, lower case.
  virtual int Init(int x, int y, const Text& kind);
  // Draws, animates, offers itself to the players, and leaves gBonuses once expired.
  virtual int Update();
  // Each player tank close enough takes it: both may, in the same frame.
  virtual int CheckPickup();

  int x = 0, y = 0;
  TImagePtr image;
  int frames = 30;
  float frame = 0.0f;
  int frameMs = 100;
  int lastFrameTime = 0;
  Text kind;
  int startTime = 0;
  int life = 20000;
  TImagePtr glowImage;

 private:
  // Player 1 or 2, in the tank given, takes the bonus.
  void PickUp(TPlayerTank& taker, int player);
  void Take(TPlayerTank& taker);
};

extern TList<TBonus> gBonuses;

// How many of each kind may drop in this level, and how many did.
extern int gDropCapStar, gDropCapStrike, gDropCapDefend, gDropCapRepair, gDropCapTimestop, gDropCapLive,
    gDropCapNuke, gDropCapImmort, gDropCapMines;
extern int gDropCountStar, gDropCountStrike, gDropCountDefend, gDropCountRepair, gDropCountTimestop,
    gDropCountLive, gDropCountNuke, gDropCountImmort, gDropCountMines;
// While gBaseFortified is 1: the game time the fortification ends.
extern int gFortifyEndTime;

// A bonus kind as the supply drop numbers it: 1 "defend", 2 "strike", 3 "star", 4 "timestop",
// 5 "repair", 6 "live", 7 "nuke", 8 "immort", 9 "mines"; its drop counter and cap. None
// outside 1..9.
struct TSupplyKind {
  const char16_t* name;
  int* dropCount;
  int* dropCap;
};
const TSupplyKind* SupplyKind(int kind);

// The drop caps of the level by its number (past 6, and any other number, as level 7 and on);
// no "defend" on a map without radar.
int SetDropCaps(int level, bool hasRadar);

// A bonus of the kind ("star", "strike", ...; any case) lying at pixel (x, y).
int SpawnBonus(const Text& kind, int x, int y);
// Steps and draws the bonuses and ends a fortification whose time is up; called after the walls.
int UpdateBonuses();

// Rings every radar cell with blocks for 20 seconds (a second call renews the ring and the time).
int FortifyBase();
// Turns the ring into fresh bricks.
int UnfortifyBase();
// The 0-based cell becomes a new brick (what 1) or block (what 2), raising dust; a unit on
// it takes 100 damage. Nothing outside the map.
int ReplaceTile(int i, int j, int what);
