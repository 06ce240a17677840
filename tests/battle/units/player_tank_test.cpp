/*
 * Drives player tanks in 25 ms frames under simulated keys and joysticks, then checks what the
 * update, a hit and the overlay drawing did to the tank and to the battle's globals. Units,
 * bullets, player slots, stars and lives are shared between cases, so loops clear what would spoil
 * the next case, and held input is released after use. The order of calls matters: an upgrade
 * request is served by the next update, a shield runs out in DrawOverlay, and a lost life resets
 * the position within Hit but the weapon only in the update after it.
 */
#include <vector>

#include "battle/effects/blast_ring.h"
#include "battle/effects/spark.h"
#include "battle/fixture.h"
#include "core/joystick_keys.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/mathdeg.h"

namespace {

constexpr int kUp = 38, kLeft = 37, kRight = 39, kDown = 40, kSpace = 32;
constexpr int kW = 87, kA = 65, kS = 83, kD = 68, kTab = 9;

int SparkRings() {
  int rings = 0;
  for (const auto& e : gEffects)
    if (dynamic_cast<TSparkRing*>(e.get())) ++rings;
  return rings;
}

}  // namespace

class PlayerTankTest : public UnitsTest {
 protected:
  // Keys stay held until they are passed again with down false, so a case that skips the release
  // leaks its input into the next one.
  static void Hold(const std::vector<int>& keys, bool down) {
    for (int key : keys) TTestHooks::HoldKey(key, down);
  }
  // The clock moves before the update, so the first frame already sees 25 ms gone by. Only this
  // tank is updated, which keeps other units from changing the result.
  static void Frame(TPlayerTank& tank) {
    Advance(25);
    tank.Update();
  }
};

TEST_F(PlayerTankTest, KeysAndJoystickChooseTheDirection) {
  struct Case {
    int player;
    std::vector<int> keys;
    bool stick;
    double stickX, stickY;
    int wantedBefore;
    int wantedAfter;
  };
  // Directions are degrees clockwise from up: 0 up, 90 right, 180 down, 270 left. Together the key
  // rows fix the test order as up, down, left, right, each later key overriding an earlier one. On
  // the stick, y = -1 is up.
  const std::vector<Case> cases = {
      {1, {kUp, kRight}, false, 0, 0, 0, 90},  // right is tested last and wins
      {1, {kUp, kDown}, false, 0, 0, 0, 180},
      {1, {kDown, kLeft}, false, 0, 0, 0, 270},
      {1, {kLeft, kRight}, false, 0, 0, 0, 90},
      {1, {kRight}, true, 0, 0, 0, 90},       // the keys keep working beside a joystick
      {1, {}, true, 1, -1, 0, 0},             // diagonal: the wanted direction keeps winning
      {1, {}, true, 1, -1, 90, 90},
      {1, {}, true, -1, 1, 0, 270},           // left is tested after down
      {1, {}, true, -1, 1, 180, 180},
      {1, {}, true, 0.5, -1, 90, 0},          // only an axis at its end counts
      {1, {kRight}, true, 0, -1, 0, 0},       // the stick comes after the keys
      {2, {kD}, false, 0, 0, 0, 90},
      {2, {kW, kA}, false, 0, 0, 180, 270},
      {2, {kS}, true, 1, 0, 0, 90},           // player 2 reads the second joystick
      {2, {kRight}, false, 0, 0, 0, 0},       // the arrows are player 1's
  };
  for (const Case& c : cases) {
    ListClear(gUnits);
    gPlayer1 = gPlayer2 = nullptr;
    TPlayerTankPtr& slot = c.player == 1 ? gPlayer1 : gPlayer2;
    auto tank = Player(slot, 48 * 5, 48 * 5);
    // The order is left, right, up, down, fire: A, D, W, S and Tab.
    if (c.player == 2) tank->SetKeys(65, 68, 87, 83, 9);
    // Facing and wanted direction start equal, so no turn is under way, and wantedFacing alone
    // shows what the controls chose.
    tank->facing = static_cast<float>(c.wantedBefore);
    tank->wantedFacing = c.wantedBefore;
    if (c.stick) tank->UseJoystick();
    const int port = c.player - 1;
    (port == 0 ? gJoy1Present : gJoy2Present) = c.stick ? 1 : 0;
    TTestHooks::SetJoystick(port, c.stick, c.stickX, c.stickY, 0);
    Hold(c.keys, true);
    Frame(*tank);
    Hold(c.keys, false);
    TTestHooks::SetJoystick(port, false, 0, 0, 0);
    // The address difference gives the row's index, which works because a vector stores its
    // elements side by side.
    EXPECT_EQ(tank->wantedFacing, c.wantedAfter) << "case " << (&c - cases.data());
  }
}

TEST_F(PlayerTankTest, FireKeyAndJoystickButtonFire) {
  struct Case {
    int player;
    int key;      // 0: none
    int buttons;  // joystick buttons held
    size_t shells;
  };
  // Three rows for each player: the own fire key, a joystick button without a key, and the other
  // player's fire key, which must do nothing.
  const Case cases[] = {{1, kSpace, 0, 1}, {1, 0, 1, 1}, {1, kTab, 0, 0}, {2, kTab, 0, 1}, {2, 0, 4, 1}, {2, kSpace, 0, 0}};
  for (const Case& c : cases) {
    ListClear(gUnits);
    ListClear(gBullets);
    gPlayer1 = gPlayer2 = nullptr;
    auto tank = Player(c.player == 1 ? gPlayer1 : gPlayer2, 48 * 5, 48 * 5);
    if (c.player == 2) tank->SetKeys(65, 68, 87, 83, 9);
    // Every row runs with the joystick in use, so the key rows also show that the fire key still
    // works beside it.
    tank->UseJoystick();
    gJoy1Present = gJoy2Present = 1;
    TTestHooks::SetJoystick(c.player - 1, true, 0, 0, c.buttons);
    if (c.key) TTestHooks::HoldKey(c.key, true);
    Frame(*tank);
    if (c.key) TTestHooks::HoldKey(c.key, false);
    TTestHooks::SetJoystick(c.player - 1, false, 0, 0, 0);
    EXPECT_EQ(ListCount(gBullets), c.shells) << "player " << c.player << " key " << c.key << " buttons " << c.buttons;
  }
}

TEST_F(PlayerTankTest, FrozenTankIgnoresItsControlsUntilTheFreezeEnds) {
  auto tank = Player(gPlayer1, 48 * 5, 48 * 5);
  tank->frozen = 1;
  tank->freezeStart = Now();
  tank->freezeMs = 3000;
  // The keys are held across the whole freeze and past its end, so the first reaction shows
  // exactly when the controls come back: frame 121, at 3025 ms, only clears the freeze, and frame
  // 122 turns the tank and fires.
  Hold({kRight, kSpace}, true);
  for (int i = 0; i < 120; ++i) Frame(*tank);  // 3000 ms
  EXPECT_EQ(tank->wantedFacing, 0);
  EXPECT_TRUE(ListEmpty(gBullets));
  EXPECT_GT(BufferSize(tank->history), 0);  // idle sampling went on
  Frame(*tank);                             // the base update ends the freeze
  EXPECT_EQ(tank->frozen, 0);
  EXPECT_EQ(tank->wantedFacing, 0);
  Frame(*tank);
  Hold({kRight, kSpace}, false);
  EXPECT_EQ(tank->wantedFacing, 90);
  EXPECT_EQ(ListCount(gBullets), 1u);
}

TEST_F(PlayerTankTest, StarLevelsGiveArmourAndWeapon) {
  struct Case {
    int starsBefore;
    int stars;
    int maxHp, shellDamage, reloadMs, weapon;
  };
  // Armour and damage don't simply climb with the stars: the second gives 50 hit points with 5
  // damage a shell, the third goes back to 30 with 8.
  const Case cases[] = {
      {0, 1, 30, 10, 500, 2},  // "medium": one heavy shell
      {1, 2, 50, 5, 450, 1},   // "boss": twin shells
      {2, 3, 30, 8, 500, 3},   // "rockettank": shell and rockets
      {3, 3, 30, 8, 500, 3},   // no fourth star; a full repair
  };
  for (const Case& c : cases) {
    ListClear(gUnits);
    auto tank = Player(gPlayer1, 48 * 5, 48 * 5);
    gP1Stars = c.starsBefore;
    // Starting from a single hit point makes the repair visible, also in the last row, where the
    // star count can't change.
    tank->hp = 1;
    tank->upgradeRequest = 1;
    Frame(*tank);
    EXPECT_EQ(gP1Stars, c.stars);
    EXPECT_EQ(tank->upgradeRequest, 0);
    EXPECT_EQ(tank->maxHp, c.maxHp) << "stars " << c.stars;
    EXPECT_EQ(tank->hp, c.maxHp) << "stars " << c.stars;
    EXPECT_EQ(tank->shellDamage, c.shellDamage) << "stars " << c.stars;
    EXPECT_EQ(tank->reloadMs, c.reloadMs) << "stars " << c.stars;
    EXPECT_EQ(tank->weapon, c.weapon) << "stars " << c.stars;
    EXPECT_EQ(tank->speed, 4);
    EXPECT_EQ(tank->turnStep, 15);
  }
}

TEST_F(PlayerTankTest, CarriedStarsComeBackForTheSecondPlayerToo) {
  gTwoPlayers = 1;
  auto p1 = Player(gPlayer1, 48 * 5, 48 * 5);
  auto p2 = Player(gPlayer2, 48 * 8, 48 * 5);
  gP1Stars = 1;  // the level start lowered 2 by one and asked for an upgrade
  gP2Stars = 2;
  p1->upgradeRequest = p2->upgradeRequest = 1;
  // Each tank must raise its own star count: 1 becomes 2 and brings weapon 1, 2 becomes 3 and
  // brings weapon 3.
  Frame(*p1);
  Frame(*p2);
  EXPECT_EQ(gP1Stars, 2);
  EXPECT_EQ(gP2Stars, 3);
  EXPECT_EQ(p1->weapon, 1);
  EXPECT_EQ(p2->weapon, 3);
  gTwoPlayers = 0;
}

TEST_F(PlayerTankTest, DestroyedTankRespawnsShieldedAndLosesItsStars) {
  gLives = 3;
  auto tank = Player(gPlayer1, 48 * 5, 48 * 5);
  gP1Stars = 2;
  tank->upgradeRequest = 1;
  Frame(*tank);  // takes its start point; three stars now
  ASSERT_EQ(gP1Stars, 3);
  Advance(6000);
  tank->DrawOverlay();  // the first shield has run out
  ASSERT_EQ(tank->shield, 0);
  // Away from the start point and turned, so that the return to (240, 240) facing up can be told
  // from never having moved.
  tank->SetPosition(480, 240);
  tank->facing = 90.0f;
  tank->wantedFacing = 90;
  tank->frozen = 1;
  // Exactly the 30 hit points of a three-star tank, so this one hit costs the life.
  tank->Hit(30);
  EXPECT_EQ(tank->x, 240.0f);
  EXPECT_EQ(tank->y, 240.0f);
  EXPECT_EQ(tank->facing, 0.0f);
  EXPECT_EQ(tank->wantedFacing, 0);
  EXPECT_EQ(tank->frozen, 0);
  EXPECT_EQ(tank->hp, tank->maxHp);
  EXPECT_EQ(tank->fadeIn, 0.0f);
  EXPECT_EQ(tank->shield, 1);
  EXPECT_EQ(tank->shieldPulse.active, 1);
  EXPECT_EQ(gLives, 2);
  EXPECT_EQ(SparkRings(), 2);
  EXPECT_TRUE(ListFindNode(gUnits, tank.get()));
  // The next update makes it a plain tank again.
  Frame(*tank);
  EXPECT_EQ(gP1Stars, 0);
  EXPECT_EQ(tank->weapon, 0);
  EXPECT_EQ(tank->maxHp, 20);
  EXPECT_EQ(tank->hp, 20);
  EXPECT_EQ(tank->reloadMs, 550);
  EXPECT_EQ(tank->shellDamage, 10);
  // Shielded for five seconds, then the bubble goes.
  Advance(4900);
  tank->DrawOverlay();
  EXPECT_EQ(tank->shield, 1);
  Advance(200);
  tank->DrawOverlay();
  EXPECT_EQ(tank->shield, 0);
}

TEST_F(PlayerTankTest, ShieldAtTheStartExceptOnTheFirstLevel) {
  for (int level : {1, 2}) {
    gLevel = level;
    TPlayerTank tank;
    EXPECT_EQ(tank.shield, 1);
    // The constructor sets the shield on either level; it is the first overlay drawing that drops
    // it on level 1.
    Advance(25);
    tank.DrawOverlay();
    EXPECT_EQ(tank.shield, level == 1 ? 0 : 1) << "level " << level;
  }
}

TEST_F(PlayerTankTest, LastLifeTakesBothTanksOutOnceAndStopsBothEngines) {
  TSoundClipPtr engine = LoadSoundClip(u"media/sound/tankengine.ogg", SoundLoop);
  ASSERT_TRUE(engine);
  gTwoPlayers = 1;
  auto p1 = Player(gPlayer1, 48 * 5, 48 * 5);
  auto p2 = Player(gPlayer2, 48 * 8, 48 * 5);
  for (const auto& tank : {p1, p2}) {
    // The cued voice is resumed by hand and checked to be playing, since otherwise the later
    // checks for silence would prove nothing.
    tank->engineChannel = CueSoundClip(engine);
    ResumeVoice(tank->engineChannel);
    ASSERT_TRUE(IsVoicePlaying(tank->engineChannel));
    Frame(*tank);
  }
  ResumeVoice(p2->engineChannel);  // player 2 still driving
  gLives = 1;
  // Only player 1 is hit, yet both tanks must leave the units, because the last life is shared.
  p1->Hit(20);
  EXPECT_EQ(gLives, 0);
  EXPECT_EQ(SparkRings(), 0);  // no arrival sparks without a life left
  EXPECT_FALSE(ListFindNode(gUnits, p1.get()));
  EXPECT_FALSE(ListFindNode(gUnits, p2.get()));
  EXPECT_FALSE(IsVoicePlaying(p1->engineChannel));
  EXPECT_FALSE(IsVoicePlaying(p2->engineChannel));
  // Shells of the same frame still find both in the cells they stood on.
  p1->hp = 20;
  // With hit points back and no shield, player 1 could be destroyed a second time; the lives must
  // stay at 0 and not drop to -1.
  p1->shield = 0;
  p2->Hit(20);
  p1->Hit(20);
  EXPECT_EQ(gLives, 0);
  gTwoPlayers = 0;
}

TEST_F(PlayerTankTest, StandingStillForTwentySamplesIsIdleAndOneCellUndoesItForThree) {
  auto tank = Player(gPlayer1, 48 * 5, 48 * 5);
  std::vector<int> idleAtSample;
  int lastSampleTime = tank->sampleTime;
  while (idleAtSample.size() < 27) {
    Frame(*tank);
    // Not every frame takes a sample; a changed sampleTime marks one that did.
    if (tank->sampleTime == lastSampleTime) continue;
    lastSampleTime = tank->sampleTime;
    idleAtSample.push_back(tank->idle);
    // The move comes after sample 22 is recorded, so sample 23 is the first to see it.
    if (idleAtSample.size() == 22) tank->SetPosition(TruncInt(tank->x) + 48, TruncInt(tank->y));
  }
  // Samples 20 to 22 are idle, 23 to 25 are not after the move, and 26 is idle again, long before
  // twenty new samples have come in.
  const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1};
  EXPECT_EQ(idleAtSample, expected);
  // 27 samples were taken but the buffer holds only 20 of 4 bytes each, so old ones are dropped.
  EXPECT_EQ(BufferSize(tank->history), 4 * 20);
}
