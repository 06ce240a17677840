/*
 * Checks how the cells around each radar turn to blocks for 20 seconds and then to fresh bricks.
 * FortifyBase builds the ring, raises gBaseFortified and sets gFortifyEndTime; UpdateBonuses later
 * compares the clock with that time and ends the ring. The tests therefore lay tiles first,
 * fortify, advance the clock and call UpdateBonuses before looking at the cells again. Units next
 * to a radar are hurt at both changes, and the last test covers the single-tile replacement at the
 * map's limits.
 */
#include "battle/fixture.h"
#include "battle/level/level_frame.h"

namespace {
// Column and row steps to the eight neighbours; the centre is left out because the radar itself
// has to survive.
constexpr std::array<std::array<int, 2>, 8> kAround{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
}

TEST_F(BonusTest, TheRadarIsRingedWithBlocksThenFreshBricks) {
  Put(gKindRadar, {{9, 14}});
  Put(gKindWater, {{8, 13}});
  Put(gKindBrick, {{10, 13}});
  gMap->TileAt(10, 13)->Hit(0, 0, 15);  // a damaged wall comes back whole at the end
  FortifyBase();
  for (const auto& d : kAround) EXPECT_EQ(KindOf(9 + d[0], 14 + d[1]), gKindBlock);
  EXPECT_EQ(KindOf(9, 14), gKindRadar);
  // Two rows above the radar, so just outside the ring.
  EXPECT_EQ(KindOf(9, 12), gKindGround);
  EXPECT_GT(ListCount(gEffects), 0u) << "dust";
  EXPECT_EQ(cache->Heard(u"d-fence"), 1);

  // The ring stands through its 20 seconds and goes in the first pass after them.
  Advance(20000);
  // At exactly 20000 ms the ring still stands; the end needs a clock past gFortifyEndTime, hence
  // the extra millisecond below.
  UpdateBonuses();
  EXPECT_EQ(gBaseFortified, 1);
  Advance(1);
  UpdateBonuses();
  EXPECT_EQ(gBaseFortified, 0);
  for (const auto& d : kAround) {
    EXPECT_EQ(KindOf(9 + d[0], 14 + d[1]), gKindBrick);
    EXPECT_EQ(static_cast<TBrick*>(gMap->TileAt(9 + d[0], 14 + d[1]))->strength, 20);
  }
  EXPECT_EQ(cache->Heard(u"d-fence"), 2);
}

TEST_F(BonusTest, ASecondFortificationRenewsTheRingAndItsTime) {
  Put(gKindRadar, {{5, 5}});
  FortifyBase();
  Advance(15000);
  FortifyBase();
  // The second call moved the end to 15000 + 20000 = 35000 ms. The clock is now at 25000, where
  // the first ring alone would have ended, and the next step reaches 35001.
  Advance(10000);
  UpdateBonuses();
  EXPECT_EQ(gBaseFortified, 1);
  EXPECT_EQ(KindOf(4, 4), gKindBlock);
  Advance(10001);
  UpdateBonuses();
  EXPECT_EQ(gBaseFortified, 0);
}

TEST_F(BonusTest, RadarsOnTheEdgeAndSideBySideKeepTheirCells) {
  // The corner radars have neighbours outside the 19 by 16 map, and the middle two are each
  // other's neighbours, so neither may be overwritten by the other's ring.
  Put(gKindRadar, {{0, 0}, {9, 15}, {10, 15}, {18, 15}});
  FortifyBase();
  for (const auto& c : std::vector<std::array<int, 2>>{{0, 0}, {9, 15}, {10, 15}, {18, 15}})
    EXPECT_EQ(KindOf(c[0], c[1]), gKindRadar);
  for (const auto& c : std::vector<std::array<int, 2>>{{1, 0}, {0, 1}, {1, 1}, {8, 15}, {11, 15}, {9, 14}, {11, 14},
                                                        {17, 15}, {17, 14}, {18, 14}})
    EXPECT_EQ(KindOf(c[0], c[1]), gKindBlock);
  EXPECT_EQ(KindOf(2, 2), gKindGround);
}

TEST_F(BonusTest, AMapWithoutRadarStillKeepsTheFortifiedTime) {
  FortifyBase();
  EXPECT_EQ(gBaseFortified, 1);
  EXPECT_EQ(gFortifyEndTime, Now() + 20000);
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j) ASSERT_EQ(KindOf(i, j), gKindGround);
}

TEST_F(BonusTest, AUnitBesideTheRadarTakes100DamageAtEitherEnd) {
  Put(gKindRadar, {{9, 9}});
  auto gun = Gun(10, 9);
  // A unit resting on cell n stands at 48 * (n + 1), so x 480 is column 9 and y 528 is row 10.
  auto enemy = Enemy(48 * 10, 48 * 11);  // on (9, 10)
  auto far = Enemy(48 * 3, 48 * 3, 100);
  for (const auto& unit : gUnits) unit->UpdateOccupancy();
  FortifyBase();
  EXPECT_EQ(gun->hp, 100);
  EXPECT_EQ(enemy->hp, 0);
  EXPECT_FALSE(ListFindNode(gUnits, enemy.get())) << "destroyed";
  EXPECT_EQ(far->hp, 100);

  Advance(20001);
  gMap->DrawGround(gLevelGroundPasses);
  for (const auto& unit : gUnits) unit->UpdateOccupancy();
  UpdateBonuses();
  // The gun had 100 left after the blocks went up; the change to bricks takes the rest.
  EXPECT_EQ(gun->hp, 0);
}

TEST_F(BonusTest, ReplacingOutsideTheMapDoesNothing) {
  // One step past each side: columns run from 0 to 18 and rows from 0 to 15. No effect may appear
  // either, so a refused replacement raises no dust.
  for (const auto& c : std::vector<std::array<int, 2>>{{-1, 0}, {0, -1}, {19, 3}, {3, 16}}) ReplaceTile(c[0], c[1], 2);
  EXPECT_TRUE(ListEmpty(gEffects));
  ReplaceTile(18, 15, 1);
  EXPECT_EQ(KindOf(18, 15), gKindBrick);
  gMap = nullptr;
  EXPECT_EQ(ReplaceTile(1, 1, 1), 0);
}
