/*
 * Checks how mines are laid, blink and go off. SpawnMine takes a cell's corner in pixels and the
 * damage, while the fixture's Gun takes a cell here. UpdateMines is the pass under test: it steps
 * the picture, hits enemy tanks close enough and takes the spent mine off gMines.
 */
#include "battle/fixture.h"

// The mine lies on the 0-based cell (5, 5); a tank resting there stands at (288, 288).
TEST_F(BonusTest, AMineHitsEveryEnemyTankWithin24PixelsOfItsCentreOnce) {
  SpawnMine(240, 240, 40);
  auto onIt = Enemy(288, 288);
  // Its centre is 23 pixels from the mine's centre at (264, 264), just inside the limit; the tank
  // 24 away is spared.
  auto near = Enemy(288 + 23, 288);      // driving onto the cell
  auto beside = Enemy(288 + 48, 288);    // resting on the next cell
  auto edge = Enemy(288, 288 - 24);      // exactly 24 away
  TPlayerTankPtr player = Player(gPlayer1, 288, 288);
  auto gun = Gun(5, 5);
  UpdateMines();
  EXPECT_EQ(onIt->hp, 60);
  EXPECT_EQ(near->hp, 60);
  EXPECT_EQ(beside->hp, 100);
  EXPECT_EQ(edge->hp, 100);
  // The player tank and the gun stand right on the mine and keep their full strength.
  EXPECT_EQ(player->hp, 20);
  EXPECT_EQ(gun->hp, 200);
  EXPECT_TRUE(ListEmpty(gMines));
  UpdateMines();
  EXPECT_EQ(onIt->hp, 60) << "gone after one blast";
}

TEST_F(BonusTest, PlayerTanksAndGunsNeverSetAMineOff) {
  SpawnMine(240, 240, 40);
  Player(gPlayer1, 288, 288);
  Gun(5, 5);
  for (int n = 0; n < 10; ++n) UpdateMines();
  EXPECT_EQ(ListCount(gMines), 1u);
}

TEST_F(BonusTest, DuringATimeStopAMineBlinksAndAFrozenTankStillSetsItOff) {
  SpawnMine(240, 240, 40);
  auto mine = gMines.First();
  gTimeStopActive = 1;
  gTimeStopStart = Now();
  std::vector<int> frames;
  for (int n = 0; n < 8; ++n) {
    UpdateMines();
    frames.push_back(mine->frame);
    Advance(81);
  }
  // The first update already moves to frame 1, each later one comes 81 ms on, and after frame 6
  // the count returns to 0.
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
  auto tank = Enemy(288, 288);
  tank->frozen = 1;
  UpdateMines();
  EXPECT_EQ(tank->hp, 60);
  EXPECT_TRUE(ListEmpty(gMines));
}

TEST_F(BonusTest, LayingMinesPicksOpenCellsFreeOfGuns) {
  // Only ice, swamp, ground and web take mines.
  Fill(gKindBrick);
  Put(gKindIce, {{2, 3}});
  Put(gKindSwamp, {{4, 5}});
  Put(gKindWeb, {{6, 7}});
  Put(gKindGround, {{8, 9}});
  Put(gKindHedgehog, {{10, 11}});
  Gun(8, 9);
  // Asks for a hundred mines in all, far more than the field can hold.
  for (int round = 0; round < 20; ++round) LayMines(5);
  std::vector<std::array<int, 2>> cells;
  for (const auto& mine : gMines) cells.push_back({mine->x / 48, mine->y / 48});
  std::sort(cells.begin(), cells.end());
  // A sorted list, not a set, so a second mine on the same cell would show up. The ground cell is
  // missing because the gun stands on it.
  EXPECT_EQ(cells, (std::vector<std::array<int, 2>>{{2, 3}, {4, 5}, {6, 7}}));
  for (const auto& mine : gMines) EXPECT_EQ(mine->damage, 40);
}

TEST_F(BonusTest, AMapWithoutRoomLaysFewerOrNoMinesAndSoundsOnce) {
  struct TCase {
    int openCells;
    size_t mines;
  };
  for (const TCase& c : {TCase{0, 0}, TCase{1, 1}}) {
    SCOPED_TRACE(c.openCells);
    ListClear(gMines);
    Fill(gKindBlock);
    if (c.openCells == 1) Put(gKindGround, {{7, 7}});
    // The cache keeps its record from case to case, so the sound is counted as a difference.
    const int sounds = cache->Heard(u"d-fence");
    LayMines(5);
    EXPECT_EQ(ListCount(gMines), c.mines);
    EXPECT_EQ(cache->Heard(u"d-fence"), sounds + 1);
  }
}
