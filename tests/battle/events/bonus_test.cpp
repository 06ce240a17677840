#include "battle/fixture.h"

// The bonus lies on the 0-based cell (5, 5): a tank resting there stands at (288, 288).
TEST_F(BonusTest, ATankTakesItWithinASquareOf40PixelsAroundTheRestingPoint) {
  struct TCase {
    float dx, dy;
    bool taken;
  };
  for (const TCase& c : {TCase{0, 0, true}, TCase{39, -39, true}, TCase{-39, 0, true}, TCase{40, 0, false},
                         TCase{0, -40, false}, TCase{48, 48, false}, TCase{-48, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    auto bonus = Bonus(u"live", 5, 5);
    Player(gPlayer1, 288 + c.dx, 288 + c.dy);
    const int lives = gLives;
    UpdateBonuses();
    EXPECT_EQ(Lies(bonus.get()), !c.taken);
    EXPECT_EQ(gLives, lives + (c.taken ? 1 : 0));
    EXPECT_EQ(gPlayer1->score, c.taken ? 5 : 0);
    ListClear(gBonuses);
    ListClear(gUnits);
  }
}

TEST_F(BonusTest, BothPlayersOnTheCellBothTakeIt) {
  Bonus(u"LIVE", 5, 5);  // any case names the kind
  Bonus(u"timestop", 5, 5);
  Player(gPlayer1, 288, 288);
  Player(gPlayer2, 300, 280);
  UpdateBonuses();
  EXPECT_TRUE(ListEmpty(gBonuses));
  EXPECT_EQ(gLives, 5);
  EXPECT_EQ(gPlayer1->score, 10);
  EXPECT_EQ(gPlayer2->score, 10);
  // The first taker starts the stop, the second makes it 7 seconds longer.
  EXPECT_EQ(gTimeStopActive, 1);
  EXPECT_EQ(gTimeStop->duration, 14000);
  EXPECT_EQ(cache->Heard(u"timestop_in"), 1);
  // Only player 1's pick-up of the life sounds; the time stop has its own sound.
  EXPECT_EQ(cache->Heard(u"bonus_pick"), 1);
}

TEST_F(BonusTest, EachKindActsOnTheBattle) {
  Player(gPlayer1, 288, 288);
  Player(gPlayer2, 48 * 15, 48 * 15);
  auto take = [](const char16_t* kind) {
    Bonus(kind, 5, 5);
    UpdateBonuses();
  };

  take(u"star");
  EXPECT_EQ(gPlayer1->upgradeRequest, 1);
  EXPECT_EQ(gPlayer2->upgradeRequest, 0);

  gPlayer1->hp = 3;
  gPlayer1->image = nullptr;
  gPlayer1->baseImage = CreateBlankImage(4, 4, 1, 0);
  take(u"repair");
  EXPECT_EQ(gPlayer1->hp, 20);
  EXPECT_EQ(gPlayer1->image, gPlayer1->baseImage);

  take(u"immort");
  EXPECT_EQ(gPlayer1->shield, 1);
  EXPECT_EQ(gPlayer1->shieldPulse.active, 1);
  EXPECT_EQ(gPlayer1->shieldPulse.duration, 15000);
  EXPECT_EQ(gPlayer2->shield, 0);

  // The nuke shields both players, the taker or not, for 7 seconds.
  take(u"nuke");
  for (const auto& tank : {gPlayer1, gPlayer2}) {
    EXPECT_EQ(tank->shield, 1);
    EXPECT_EQ(tank->shieldPulse.active, 1);
    EXPECT_EQ(tank->shieldPulse.duration, 7000);
  }

  take(u"defend");
  EXPECT_EQ(gBaseFortified, 1);
  EXPECT_EQ(gFortifyEndTime, Now() + 20000);

  take(u"mines");
  EXPECT_GE(ListCount(gMines), 1u);
  EXPECT_LE(ListCount(gMines), 5u);

  EXPECT_EQ(gPlayer1->score, 30);
  EXPECT_EQ(cache->Heard(u"bonus_pick"), 4);  // star, repair, immort, nuke
  EXPECT_EQ(cache->Heard(u"d-fence"), 2);     // the fortification and the mines
}

TEST_F(BonusTest, ItFadesInItsSecondTenSecondsAndGoesAt20) {
  AddImage(u"live", 48, 48, 30);
  auto bonus = Bonus(u"live", 5, 5);
  struct TCase {
    int at;     // ms since it was laid
    int red;    // of its body over black
    bool lies;  // after this update
  };
  // The dark copy's alpha (0.35 - fade) goes below 0 and draws nothing.
  for (const TCase& c : {TCase{10000, 255, true}, TCase{15000, 127, true}, TCase{19999, 0, true},
                         TCase{20000, 0, false}}) {
    SCOPED_TRACE(c.at);
    Advance(bonus->startTime + c.at - Now());
    SetClearColor(0, 0, 0);
    ClearScreen();
    UpdateBonuses();
    FlipBuffers();
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(TTestHooks::ReadPixel(48 * 5 + 10, 48 * 5 + 10, r, g, b));
    EXPECT_NEAR(r, c.red, 2);
    EXPECT_EQ(Lies(bonus.get()), c.lies);
  }
}

TEST_F(BonusTest, OnItsLastFrameItCanStillBeTaken) {
  auto bonus = Bonus(u"live", 5, 5);
  Advance(20000);
  Player(gPlayer1, 288, 288);
  UpdateBonuses();
  EXPECT_FALSE(Lies(bonus.get()));
  EXPECT_EQ(gLives, 4);
}

TEST_F(BonusTest, ItsAnimationRunsThrough30FramesAndStartsAgain) {
  auto bonus = Bonus(u"star", 5, 5);
  std::vector<int> seen;
  for (int n = 0; n < 32; ++n) {
    UpdateBonuses();
    seen.push_back(static_cast<int>(bonus->frame));
    Advance(101);
  }
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[28], 29);
  EXPECT_EQ(seen[29], 0);
  EXPECT_EQ(seen[30], 1);
}
