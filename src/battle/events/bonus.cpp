/*
 * Carries a pick-up from its spawn to its effect, and keeps the temporary wall around the radar
 * cells. SpawnBonus puts a pick-up into gBonuses; UpdateBonuses then draws and ages it once a
 * frame and offers it to the players, and its lower-case kind string selects both image and
 * effect. The wall's state is shared through gBaseFortified and gFortifyEndTime: FortifyBase sets
 * them, and UpdateBonuses has the ring turned back to brick once the time has passed. SetDropCaps
 * fills the caps for a level, and SupplyKind gives the supply helicopter access to them by kind
 * number.
 */
#include "battle/events/bonus.h"

#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/events/bonus_bomber.h"
#include "battle/events/mine.h"
#include "battle/events/time_stop.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/random.h"

TList<TBonus> gBonuses;

// These values hold only until SetDropCaps overwrites all nine for a level.
int gDropCapStar = 1, gDropCapStrike = 2, gDropCapDefend = 2, gDropCapRepair = 2, gDropCapTimestop = 2,
    gDropCapLive = 1, gDropCapNuke = 0, gDropCapImmort = 0, gDropCapMines = 0;
int gDropCountStar = 0, gDropCountStrike = 0, gDropCountDefend = 0, gDropCountRepair = 0, gDropCountTimestop = 0,
    gDropCountLive = 0, gDropCountNuke = 0, gDropCountImmort = 0, gDropCountMines = 0;
int gFortifyEndTime = 0;

namespace {

// Drop caps by level, in the order star, strike, defend, repair, timestop, live, nuke,
// immort, mines; levels past 6 (and any other number) take the last row.
constexpr int kDropCaps[7][9] = {
    {0, 0, 2, 2, 0, 1, 0, 0, 0}, {1, 0, 2, 2, 0, 2, 0, 0, 0}, {1, 0, 2, 2, 0, 2, 0, 1, 0},
    {1, 0, 2, 2, 0, 2, 0, 1, 2}, {1, 2, 2, 2, 0, 2, 0, 1, 2}, {1, 2, 2, 2, 1, 2, 0, 1, 2},
    {2, 2, 2, 2, 1, 2, 2, 1, 2},
};

// Entry k receives column k of kDropCaps, so both must keep the same order; SupplyKind numbers the
// kinds in another order.
int* const kDropCapGlobals[9] = {&gDropCapStar,     &gDropCapStrike, &gDropCapDefend,
                                 &gDropCapRepair,   &gDropCapTimestop, &gDropCapLive,
                                 &gDropCapNuke,     &gDropCapImmort, &gDropCapMines};

constexpr int kFortifyMs = 20000;
constexpr int kPickupPoints = 5;
constexpr float kPickupReach = 40.0f;

// How player 1's pick-up shows, then player 2's: the spark rings' life and their two slownesses
// differ, and only player 1's plays the pick-up sound.
struct TPickupLook {
  int sparkLife;
  float slowness[2];
  bool sound;
};
constexpr TPickupLook kPickupLooks[2] = {{500, {6.0f, 8.0f}, true}, {450, {5.0f, 7.0f}, false}};

// Whether the tank is within reach of the point where a tank rests on the bonus's cell.
bool Reaches(const TPlayerTank* tank, int x, int y) {
  if (!tank) return false;
  // A tank resting on the cell has coordinates 48 past the cell's top-left pixel. For a bonus at x
  // 96 that is 144, so tank x must lie between 104 and 184, both excluded; the same test on y
  // makes the reach a square, not a circle.
  const float dx = tank->x - static_cast<float>(x + 48);
  const float dy = tank->y - static_cast<float>(y + 48);
  return dx > -kPickupReach && dx < kPickupReach && dy > -kPickupReach && dy < kPickupReach;
}

void Shield(TPlayerTank& tank, int ms) {
  tank.shield = 1;
  tank.shieldPulse.Start(1000, ms);
  tank.shieldPulse.active = 1;
}

// The eight neighbours of every radar cell become bricks or blocks. The radar cells themselves
// stay: two radars side by side would otherwise wall each other in and leave no base to defend.
void RingRadars(int what) {
  if (!gMap) return;
  static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int i = 0; i < gMap->columns; ++i)
    for (int j = 0; j < gMap->rows; ++j) {
      const TTile* cell = gMap->TileAt(i, j);
      if (!cell || cell->kind != gKindRadar) continue;
      for (const auto& d : kAround) {
        const TTile* next = gMap->TileAt(i + d[0], j + d[1]);
        // A neighbour off the map has no tile and passes this test; ReplaceTile then ignores it.
        if (next && next->kind == gKindRadar) continue;
        ReplaceTile(i + d[0], j + d[1], what);
      }
    }
}

}  // namespace

int TBonus::Init(int px, int py, const Text& name) {
  image = gResourceCache->GetImage(name);
  x = px;
  y = py;
  kind = name;
  startTime = GameMillisecs();
  glowImage = gResourceCache->GetImage(u"Shadow");
  if (glowImage) CenterImageAnchor(glowImage);
  return 0;
}

int TBonus::Update() {
  const int now = GameMillisecs();
  const int elapsed = now - startTime;
  // With the default life of 20000, fade stays 0 up to 10000 ms, is 0.5 at 15000 and reaches 1 at
  // 20000, when the bonus leaves the list.
  const int half = life / 2;
  float fade = 0.0f;
  if (elapsed > half) fade = static_cast<float>(elapsed - half) / static_cast<float>(half);

  SetDrawAlpha(0.2f);
  SetDrawScale(0.6f, 0.6f);
  gColorBonusGlow->Apply();
  SetBlendMode(BlendAdditive);
  DrawImageFrame(glowImage, static_cast<float>(x + 24), static_cast<float>(y + 24), 0);
  SetDrawScale(1, 1);
  SetBlendMode(BlendAlpha);

  const int shown = static_cast<int>(frame);
  gColorShadow->Apply();
  SetDrawAlpha(0.35f - fade);
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), shown);
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1.0f - fade);
  DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), shown);
  SetDrawAlpha(1);

  if (now > lastFrameTime + frameMs) {
    frame += 1.0f;
    lastFrameTime = now;
  }
  if (frame > static_cast<float>(frames - 1)) frame = 0.0f;

  CheckPickup();
  if (fade >= 1.0f) ListRemoveValue(gBonuses, this);
  return 0;
}

int TBonus::CheckPickup() {
  // Hold the players now: a nuke's bomber or a fortification must not change whom we test.
  const TPlayerTankPtr takers[2] = {gPlayer1, gPlayer2};
  // The loop goes on after a first taker, so with both tanks in reach each gets the points and the
  // effect runs twice; a strike then calls two bombers.
  for (int p = 0; p < 2; ++p)
    if (Reaches(takers[p].get(), x, y)) PickUp(*takers[p], p + 1);
  return 0;
}

void TBonus::PickUp(TPlayerTank& taker, int player) {
  const TPickupLook& look = kPickupLooks[player - 1];
  ListRemoveValue(gBonuses, this);
  taker.score += kPickupPoints;
  const float cx = static_cast<float>(x + 24);
  const float cy = static_cast<float>(y + 24);
  SpawnSparkBurst(cx, cy, 0.2f, look.sparkLife, 30, look.slowness[0], gColorFire, 1, 0, 0, 0, nullptr, 0);
  SpawnSparkBurst(cx, cy, 0.1f, look.sparkLife, 30, look.slowness[1], gColorFire, 1, 0, 0, 0, nullptr, 0);
  Take(taker);
  // These three play sounds of their own.
  if (look.sound && kind != u"defend" && kind != u"timestop" && kind != u"mines") PlaySfx(u"bonus_pick", 0);
}

// A kind that matches no branch has no effect, though PickUp has already given the points and
// sparks. The comparison is exact, which is why SpawnBonus lowers the case first.
void TBonus::Take(TPlayerTank& taker) {
  if (kind == u"defend") {
    FortifyBase();
  } else if (kind == u"strike") {
    SpawnBonusBomber(500, 5, 0);
  } else if (kind == u"nuke") {
    // The single bomb goes about 1.6 seconds from now, falls for 3 and hurts half a second after
    // landing, about 5.1 seconds in all, so 7 seconds of shield outlast it unless a time stop
    // holds it up.
    SpawnBonusBomber(1600, 1, 1);
    // Both players sit out the blast under a shield.
    if (gPlayer1) Shield(*gPlayer1, 7000);
    if (gPlayer2) Shield(*gPlayer2, 7000);
  } else if (kind == u"star") {
    taker.upgradeRequest = 1;
  } else if (kind == u"repair") {
    taker.hp = taker.maxHp;
    taker.image = taker.baseImage;
  } else if (kind == u"timestop") {
    SwitchTimeStopOn();
  } else if (kind == u"live") {
    ++gLives;
  } else if (kind == u"immort") {
    Shield(taker, 15000);
  } else if (kind == u"mines") {
    LayMines(5);
  }
}

const TSupplyKind* SupplyKind(int kind) {
  static const TSupplyKind kinds[9] = {
      {u"defend", &gDropCountDefend, &gDropCapDefend},       {u"strike", &gDropCountStrike, &gDropCapStrike},
      {u"star", &gDropCountStar, &gDropCapStar},             {u"timestop", &gDropCountTimestop, &gDropCapTimestop},
      {u"repair", &gDropCountRepair, &gDropCapRepair},       {u"live", &gDropCountLive, &gDropCapLive},
      {u"nuke", &gDropCountNuke, &gDropCapNuke},             {u"immort", &gDropCountImmort, &gDropCapImmort},
      {u"mines", &gDropCountMines, &gDropCapMines}};
  // Kind 1 is entry 0; 0 or 10 gives a null pointer, which callers with an unchecked number must
  // test.
  return kind >= 1 && kind <= 9 ? &kinds[kind - 1] : nullptr;
}

int SetDropCaps(int level, bool hasRadar) {
  const int row = level >= 1 && level <= 6 ? level - 1 : 6;
  for (int k = 0; k < 9; ++k) *kDropCapGlobals[k] = kDropCaps[row][k];
  // Comes after the copy to override it. A count of 0 is not below a cap of 0, so CallSupplyDrop
  // passes the kind over.
  if (!hasRadar) gDropCapDefend = 0;
  return 0;
}

int SpawnBonus(const Text& kind, int x, int y) {
  auto bonus = std::make_shared<TBonus>();
  bonus->Init(x, y, ToLowerCase(kind));
  ListAppend(gBonuses, bonus);
  return 0;
}

int UpdateBonuses() {
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(1);
  SetBlendMode(BlendAlpha);
  for (const auto& bonus : gBonuses) bonus->Update();
  // UnfortifyBase clears the flag, so the end is handled once; on the time alone the ring would be
  // rebuilt on every later frame.
  if (gBaseFortified == 1 && gFortifyEndTime < GameMillisecs()) UnfortifyBase();
  return 0;
}

int FortifyBase() {
  RingRadars(2);
  gBaseFortified = 1;
  gFortifyEndTime = GameMillisecs() + kFortifyMs;
  PlaySfx(u"d-fence", 0);
  return 0;
}

int UnfortifyBase() {
  // Each neighbour that is not a radar is replaced whatever it now holds, so walls shot away
  // meanwhile return as bricks, and a unit standing there takes the 100 damage of ReplaceTile.
  RingRadars(1);
  gBaseFortified = 0;
  PlaySfx(u"d-fence", 0);
  return 0;
}

int ReplaceTile(int i, int j, int what) {
  if (!gMap || !gMap->TileAt(i, j)) return 0;
  // Held, since the new cell drops the old one and its occupant with it.
  const TUnitPtr occupant = gMap->TileAt(i, j)->occupant;
  if (occupant) occupant->Hit(100);
  gMap->PutTile(i, j, NewTileOfKind(what == 1 ? gKindBrick : gKindBlock));
  const int puffs = RandomInt(1, 3);
  for (int n = 0; n < puffs; ++n) {
    // Puffs start 10 to 30 pixels into the 48-pixel cell, which keeps them near its middle: in
    // column 2, x runs from 106 to 126.
    const int dx = RandomInt(10, 30);
    const int dy = RandomInt(10, 30);
    const float scale = static_cast<float>(RandomReal(0.5, 0.9));
    const float growth = static_cast<float>(RandomReal(0.02, 0.04));
    const int life = RandomInt(2000, 3000);
    AddSmoke(static_cast<float>(48 * i + dx), static_cast<float>(48 * j + dy), scale, growth, 0.0f, 0.0f, life,
             gColorGroundDust, 1, 1, 0);
  }
  return 0;
}
