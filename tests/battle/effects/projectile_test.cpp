// Shells and rockets: what stops them cell by cell, what they do to walls, radars and
// units, the kill credit, the time stop, the map's edges and the paralysing gun's trail.
#include <string>

#include "battle/effects/blast_ring.h"
#include "battle/effects/explosion.h"
#include "battle/effects/particle.h"
#include "battle/effects/smoke.h"
#include "battle/effects/spawn.h"
#include "battle/fixture.h"
#include "battle/level/level_frame.h"
#include "battle/units/bullet.h"
#include "battle/units/paralyze_effect.h"
#include "battle/units/player_tank.h"
#include "battle/units/rocket.h"
#include "platform/mathdeg.h"

namespace {

// A unit that records the hits it takes.
class TTarget : public TUnit {
 public:
  // Returns 1 when the hit leaves no hit points: 10 damage on 20 gives 0, on 10 gives 1. The
  // result is not clamped, so 5 becomes -5.
  int Hit(int damage) override {
    hits.push_back(damage);
    hp -= damage;
    return hp <= 0 ? 1 : 0;
  }
  std::vector<int> hits;
};

class Projectiles : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    OpenField();
    // Kept by the fixture for the length of the test, since the spawners are handed a plain
    // pointer to it.
    shooter = std::make_shared<TTarget>();
    shooter->side = 0;
    shooter->shellDamage = 10;
  }
  // A unit resting on the 0-based cell, registered as its occupant.
  std::shared_ptr<TTarget> UnitOn(int c, int r, int side) {
    auto unit = std::make_shared<TTarget>();
    unit->side = side;
    unit->hp = unit->maxHp = 20;
    // A resting unit's position is the far corner of its cell: on cell 5 it is 288, with the
    // sprite centre 24 back at 264, just where ShellAt puts a shell. Occupants are registered by
    // the 1-based cell, hence c + 1, while PutTile in these tests takes the 0-based one.
    unit->x = static_cast<float>(48 * (c + 1));
    unit->y = static_cast<float>(48 * (r + 1));
    gMap->SetOccupant(c + 1, r + 1, unit);
    return unit;
  }
  // A shell of the shooter in the middle of the 0-based cell, at rest so the test sees that cell.
  void ShellAt(int c, int r, int smoky = 1) {
    SpawnBullet(48 * c + 24, 48 * r + 24, 0, 0, 0.16f, gColorWhite, shooter.get(), smoky);
  }
  std::shared_ptr<TTarget> shooter;
};

struct TShellCase {
  const char* name;
  int kind;        // of the cell the shell is in
  int unitSide;    // -1: no unit there
  int unitShield;
  bool stops;
  // The spark rings and dust puffs expected after a single pass.
  size_t sparks, dust;
};

class ShellCells : public Projectiles, public ::testing::WithParamInterface<TShellCase> {};

TEST_P(ShellCells, StopOnlyWhereTheCellMayNotBeShotOver) {
  const TShellCase& c = GetParam();
  // OpenField already provides ground, so just the other kinds need a tile.
  if (c.kind != gKindGround) gMap->PutTile(5, 5, NewTileOfKind(c.kind));
  std::shared_ptr<TTarget> unit;
  if (c.unitSide >= 0) {
    unit = UnitOn(5, 5, c.unitSide);
    unit->shield = c.unitShield;
  }
  ShellAt(5, 5, 0);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(gBullets.Empty(), c.stops);
  EXPECT_EQ(All<TSparkRing>().size(), c.sparks);
  size_t dust = 0;
  // Puffs are told apart by their colour fade; the comparison adds 1 for ground dust and 0 for
  // other smoke.
  for (const auto& puff : All<TSmoke>()) dust += puff->fade == gColorGroundDust;
  EXPECT_EQ(dust, c.dust);
  if (unit) {
    // A shell that stops at a unit hits it exactly once, and one that passes leaves it untouched.
    EXPECT_EQ(unit->hits.size(), c.stops ? 1u : 0u);
  }
}

// Water, units of the shooter's side and shielded units let the shell through. Walls answer with
// sparks and dust, units with sparks alone.
INSTANTIATE_TEST_SUITE_P(
    Projectiles, ShellCells,
    ::testing::Values(TShellCase{"Ground", gKindGround, -1, 0, false, 0, 0},
                      TShellCase{"Water", gKindWater, -1, 0, false, 0, 0},
                      TShellCase{"Block", gKindBlock, -1, 0, true, 1, 1},
                      TShellCase{"Brick", gKindBrick, -1, 0, true, 1, 1},
                      TShellCase{"EnemyUnit", gKindGround, 1, 0, true, 1, 0},
                      TShellCase{"GunUnit", gKindGround, 2, 0, true, 1, 0},
                      TShellCase{"OwnSide", gKindGround, 0, 0, false, 0, 0},
                      TShellCase{"Shielded", gKindGround, 1, 1, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, AShellPassesItsOwnShooterAndUnitsItsCentreMisses) {
  shooter->x = 48 * 6;
  shooter->y = 48 * 6;
  gMap->SetOccupant(6, 6, shooter);
  ShellAt(5, 5);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(gBullets.Count(), 1u);
  // An enemy whose sprite centre lies 24 pixels from the shell, and one 23 away.
  auto far = UnitOn(8, 5, 1);
  // At x 384 the shell is still inside cell 8, so its occupant is considered, but the centre at
  // 408 is 24 away and that counts as a miss.
  SpawnBullet(48 * 8 + 24 - 24, 48 * 5 + 24, 0, 0, 0.16f, gColorWhite, shooter.get(), 1);
  auto near = UnitOn(10, 5, 1);
  // At x 481 the centre, 504, is 23 away, just within reach.
  SpawnBullet(48 * 10 + 24 - 23, 48 * 5 + 24, 0, 0, 0.16f, gColorWhite, shooter.get(), 1);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_EQ(near->hits, std::vector<int>{10});
}

TEST_F(Projectiles, APlayersShellOnlySparksOnARadarWhileAnEnemysDamagesIt) {
  gMap->PutTile(5, 5, NewTileOfKind(gKindRadar));
  // The cast relies on the tile placed above being a radar.
  auto* radar = static_cast<TRadar*>(gMap->TileAt(5, 5));
  const int full = radar->hitPoints;
  ShellAt(5, 5);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_TRUE(gBullets.Empty());
  EXPECT_EQ(All<TSparkRing>().size(), 1u);
  EXPECT_EQ(radar->hitPoints, full);
  // The same shooter changes sides, so the side alone makes the difference between the two shells.
  // The second takes off the shooter's shell damage of 10.
  shooter->side = 1;
  ShellAt(5, 5);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(radar->hitPoints, full - 10);
}

// Kinds 1, 2 and 3 are worth 15, 10 and 20 points and are counted at index kind - 1; kind 0 counts
// for nothing. Five hit points against 10 damage still make one kill, 11 leave the unit alive with
// 1, and a unit already at 0 cannot be killed again.
TEST_F(Projectiles, AKillIsCreditedByTheUnitsKindBeforeTheHit) {
  struct TCase {
    int kind, hp, kills, score;
  };
  for (const TCase& c : {TCase{1, 10, 1, 15}, TCase{2, 10, 1, 10}, TCase{3, 5, 1, 20}, TCase{0, 10, 0, 0},
                         TCase{2, 11, 0, 0}, TCase{2, 0, 0, 0}}) {
    // The shooter lasts through all the cases, so its tallies start again for each.
    shooter->kills = {};
    shooter->score = 0;
    auto unit = UnitOn(5, 5, 1);
    unit->kind = c.kind;
    unit->hp = c.hp;
    ShellAt(5, 5);
    UpdateEffects(gLevelEffectPasses);
    const int kills = shooter->kills[0] + shooter->kills[1] + shooter->kills[2];
    EXPECT_EQ(kills, c.kills) << "kind " << c.kind << " hp " << c.hp;
    if (c.kills) {
      EXPECT_EQ(shooter->kills[static_cast<size_t>(c.kind - 1)], 1);
    }
    EXPECT_EQ(shooter->score, c.score) << "kind " << c.kind << " hp " << c.hp;
    // A unit already at 0 still stops the shell with sparks but takes no hit.
    EXPECT_EQ(unit->hits.size(), c.hp > 0 ? 1u : 0u);
    EXPECT_TRUE(gBullets.Empty());
    // Clears the sparks of this round and lays a new field before the next unit goes onto the same
    // cell.
    TLevelRun::Cleanup();
    OpenField();
  }
}

TEST_F(Projectiles, AParalysingShellFreezesTheUnitForTheShootersTime) {
  shooter->paralyser = 1;
  shooter->freezeMs = 3000;
  shooter->side = 2;
  auto unit = UnitOn(5, 5, 0);
  // The second shot comes 500 ms into the first freeze. It restarts the freeze from the present
  // moment and leaves its length at 3000 instead of adding to it, and neither shot does any
  // damage.
  for (int shot = 0; shot < 2; ++shot) {
    ShellAt(5, 5, 0);
    UpdateEffects(gLevelEffectPasses);
    EXPECT_EQ(unit->frozen, 1);
    EXPECT_EQ(unit->freezeStart, GameMillisecs());
    EXPECT_EQ(unit->freezeMs, 3000);
    EXPECT_TRUE(unit->hits.empty());
    Wait(500);
  }
  EXPECT_EQ(All<TParalyzeEffect>().size(), 2u) << "a second hit adds a second overlay";
}

TEST_F(Projectiles, AtTheMapsEdgeAShellIsDrawnOncePastItThenDroppedWithoutEffects) {
  struct TCase {
    int x, y, vx, vy, frames;  // frames until it is gone
  };
  // Right and down it is past at 912 or 768; left and up only at -48, since cell 0 reaches there.
  // 890: drawn at 900, 910, 920, gone; -20: at -30, -40, -50, gone.
  for (const TCase& c : {TCase{890, 100, 10, 0, 4}, TCase{100, 750, 0, 10, 3}, TCase{-20, 100, -10, 0, 4},
                         TCase{100, 5, 0, -10, 7}}) {
    SpawnBullet(c.x, c.y, c.vx, c.vy, 0.16f, gColorWhite, shooter.get(), 0);
    int frames = 0;
    // The limit of 20 makes a shell that is never dropped fail the count below instead of looping
    // for ever.
    while (!gBullets.Empty() && frames < 20) {
      UpdateEffects(gLevelEffectPasses);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.x << "," << c.y;
    // The shells were spawned without smoke, so an effect found here would have come from the way
    // they ended.
    EXPECT_TRUE(gEffects.Empty());
  }
}

TEST_F(Projectiles, InATimeStopOnlyThePlayersShellsAndRocketsMove) {
  auto enemy = std::make_shared<TTarget>();
  enemy->side = 1;
  gPlayer1 = std::make_shared<TPlayerTank>();
  gPlayer1->side = 0;
  gTimeStopActive = 1;
  gTimeStopStart = GameMillisecs();
  SpawnBullet(100, 100, 10, 0, 0.16f, gColorWhite, enemy.get(), 1);
  SpawnBullet(100, 300, 10, 0, 0.16f, gColorWhite, gPlayer1.get(), 1);
  // Starting factor and ceiling are both 1 with no gain, so the rockets have a steady speed of 6:
  // three frames take the player's from 100 to 118.
  SpawnRocket(100, 500, 6, 0, 0.19f, gColorWhite, enemy.get(), 1, 1, 0);
  SpawnRocket(100, 600, 6, 0, 0.19f, gColorWhite, gPlayer1.get(), 1, 1, 0);
  for (int i = 0; i < 3; ++i) Frame();
  // Copied out so that they can be indexed; the order is that of spawning, the enemy's first.
  auto shells = std::vector<std::shared_ptr<TBullet>>();
  for (const auto& s : gBullets) shells.push_back(s);
  auto rockets = std::vector<std::shared_ptr<TRocket>>();
  for (const auto& r : gRockets) rockets.push_back(r);
  EXPECT_EQ(shells[0]->x, 100);
  EXPECT_EQ(shells[1]->x, 130);
  EXPECT_EQ(rockets[0]->x, 100);
  EXPECT_EQ(rockets[1]->x, 118);
  // The enemy shell still smokes; the frozen enemy rocket does not.
  size_t rocketSmoke = 0;
  for (const auto& puff : All<TSmoke>()) rocketSmoke += puff->fade == gColorRocketTrail;
  EXPECT_EQ(rocketSmoke, 3u);
  // Three puffs from the player's rocket, one a frame, and two a frame from each of the two
  // shells: 3 + 12 = 15.
  EXPECT_EQ(All<TSmoke>().size(), 3u + 2 * 2 * 3);
}

TEST_F(Projectiles, ARocketSpeedsUpToItsCeiling) {
  SpawnRocket(100, 100, 6, 0, 0.19f, gColorWhite, shooter.get(), 0.6f, 1.4f, 0.02f);
  auto rocket = gRockets.First();
  float x = 100, factor = 0.6f;
  for (int i = 0; i < 60; ++i) {
    UpdateEffects(gLevelEffectPasses);
    // The move uses the factor before it is raised: the first frame covers 6 * 0.6 = 3.6 and then
    // makes it 0.62. The ceiling is reached after 40 frames, so the last 20 run at 1.4. The rocket
    // ends near x 506, well short of the right edge at 912.
    x += 6 * factor;
    factor = std::min(1.4f, factor + 0.02f);
    EXPECT_NEAR(rocket->x, x, 1e-3) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(rocket->speedFactor, 1.4f);
}

TEST_F(Projectiles, ARocketBurstsRedOnAWallButNotOnAUnit) {
  gMap->PutTile(5, 5, NewTileOfKind(gKindBlock));
  auto unit = UnitOn(8, 5, 1);
  SpawnRocket(48 * 5 + 24, 48 * 5 + 24, 0, 0, 0.19f, gColorWhite, shooter.get(), 0, 0, 0);
  UpdateEffects(gLevelEffectPasses);
  EXPECT_EQ(All<TFreeExplosion>().size(), 1u);
  EXPECT_EQ(All<TFreeParticle>().size(), 20u);
  EXPECT_TRUE(All<TSparkRing>().empty());
  // Removes the wall's effects, so the counts below belong to the unit's hit alone.
  gEffects.Clear();
  SpawnRocket(48 * 8 + 24, 48 * 5 + 24, 0, 0, 0.19f, gColorWhite, shooter.get(), 0, 0, 0);
  UpdateEffects(gLevelEffectPasses);
  // The rocket takes its damage from the shooter's shell damage.
  EXPECT_EQ(unit->hits, std::vector<int>{10});
  EXPECT_EQ(All<TFreeExplosion>().size(), 1u);
  EXPECT_TRUE(All<TFreeParticle>().empty());
  EXPECT_EQ(All<TSparkRing>().size(), 1u);
}

TEST_F(Projectiles, TheParalysingTrailFadesAlongItsWholeLength) {
  AddImage(u"Circ", 10, 10);
  auto white = TColorFade::Create(255, 255, 255);
  // The fade runs from white to the same white, so a weaker pixel comes from the trail's own alpha
  // and not from a change of colour.
  white->SetFrom(255, 255, 255, 1);
  white->SetTo(255, 255, 255, 1);
  SpawnBullet(300, 300, 40, 0, 0.5f, white, shooter.get(), 0);
  for (int i = 0; i < 3; ++i) {
    // Cleared every frame, so that the pixel read at the end comes from the last pass and not from
    // circles left by earlier ones.
    ResetDrawing();
    UpdateEffects(gLevelEffectPasses);
  }
  // The circle one step behind the head, 12 pixels back, at alpha 19/20 and not only its 0.4 halo.
  const float head = gBullets.First()->x;
  // At 19/20 the pixel shows about 242, while the 0.4 halo alone would give about 102; the limit
  // of 200 separates the two.
  EXPECT_GT(Shown(TruncInt(head) - 12, 300)[0], 200);
}

}  // namespace
