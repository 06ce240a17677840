// The supply helicopter and its crate: the flight over the drop cell, the drop, the landing
// as a bonus, the time stop, the rotor sound.
#include <cmath>
#include <fstream>
#include <vector>

#include "battle/events/bonus.h"
#include "battle/events/helicopter.h"
#include "battle/events/supply_crate.h"
#include "battle/fixture.h"

namespace {

using Helicopter = AircraftTest;

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// Flies the helicopter until it leaves; answers where it was when its crate came out.
struct TFlight {
  float dropX = 0, dropY = 0;
  // The most crates seen in the air at once, not a running total.
  int crates = 0;
  int frames = 0;
};
TFlight FlyOut(const std::shared_ptr<THelicopter>& heli) {
  TFlight flight;
  // The frame limit makes a helicopter that never leaves fail the test instead of hanging it.
  while (!gCarriers.Empty() && flight.frames < 2000) {
    // Read before the frame runs, because the crate comes out during the frame and the helicopter
    // may have moved by its end.
    const float x = heli->x, y = heli->y;
    AircraftTest::Frame();
    ++flight.frames;
    const size_t crates = AircraftTest::All<TSupplyCrate>(gDrops).size();
    if (crates > 0 && flight.crates == 0) {
      flight.dropX = x;
      flight.dropY = y;
    }
    // The maximum is kept because a crate leaves gDrops when it lands, which can happen before the
    // helicopter is gone.
    flight.crates = std::max(flight.crates, static_cast<int>(crates));
  }
  return flight;
}

TEST_F(Helicopter, EntersBeyondACornerCrossesTheDropCellOnceAndLeavesFarAway) {
  struct {
    int seed, i, j;
  } cases[] = {{1, 0, 0}, {2, 18, 15}, {3, 9, 7}, {4, 0, 15}, {5, 18, 0}, {6, 4, 11}, {7, 15, 3}, {8, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    SeedRandom(c.seed);
    SpawnHelicopter(48 * c.i, 48 * c.j, 3);
    auto heli = All<THelicopter>(gCarriers).at(0);
    // The entry point lies up to a quarter of the 1024 by 768 screen beyond a side: 256 pixels
    // across, 192 up or down.
    EXPECT_TRUE((heli->startX >= -256 && heli->startX <= 0) || (heli->startX >= 1024 && heli->startX <= 1280));
    EXPECT_TRUE((heli->startY >= -192 && heli->startY <= 0) || (heli->startY >= 768 && heli->startY <= 960));
    const TFlight flight = FlyOut(heli);
    EXPECT_EQ(flight.crates, 1);
    // The crate leaves near the cell's corner: a frame's flight plus the whole-degree heading.
    EXPECT_LE(Distance(flight.dropX, flight.dropY, 48.0f * c.i, 48.0f * c.j), 30.0f);
    EXPECT_TRUE(gCarriers.Empty());
    EXPECT_GT(Distance(heli->x, heli->y, heli->startX, heli->startY), 1992.0f);
    // The distance is tested once a frame, so the helicopter may overshoot 1992 by one frame's
    // flight, at most 5 pixels.
    EXPECT_LE(Distance(heli->x, heli->y, heli->startX, heli->startY), 1992.0f + 5.0f);
    // A crate still falling here would be taken by the next FlyOut for its own drop, in its very
    // first frame.
    ListClear(gDrops);
  }
}

TEST_F(Helicopter, StandsStillThroughTimeStopsAndStillDropsOverTheCell) {
  SpawnHelicopter(48 * 9, 48 * 7, 1);
  auto heli = All<THelicopter>(gCarriers).at(0);
  // Two stops during the flight: the drop waits for both, so it still comes over the cell.
  for (int stop = 0; stop < 2; ++stop) {
    Frames(20);
    StartStop();
    const float x = heli->x, y = heli->y;
    // 40 frames of 25 ms make 1000 ms a stop. If the 2000 ms of both counted toward the drop, the
    // crate would come out short of the cell.
    Frames(40);
    EXPECT_EQ(heli->x, x);
    EXPECT_EQ(heli->y, y);
    EndStop();
  }
  const TFlight flight = FlyOut(heli);
  EXPECT_EQ(flight.crates, 1);
  EXPECT_LE(Distance(flight.dropX, flight.dropY, 48.0f * 9, 48.0f * 7), 30.0f);
}

TEST_F(Helicopter, TheRotorSoundPlaysThroughAStopAndEndsWhenItLeaves) {
  {
    // A short looping clip of silence.
    std::ofstream out("heli.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after its own field: 36 bytes of headers plus 800 of
    // samples.
    u32(36 + 800);
    out << "WAVEfmt ";
    // Plain PCM, one channel, 44100 samples a second of 16 bits, hence 88200 bytes a second and 2
    // bytes a sample. The 800 bytes last about 9 ms, so a voice still playing after 10 frames (250
    // ms) must be looping.
    u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    out << "data";
    u32(800);
    out << std::string(800, '\0');
  }
  gResourceCache->AddSound(u"heli.wav", u"heli_snd", 1, u"Game");
  // The block above has closed the stream by now, so the whole clip is on disk when it is loaded.
  // It has to be loaded before the helicopter spawns, since the voice is expected right after
  // that.
  gResourceCache->entries.back()->Load();
  SpawnHelicopter(0, 0, 2);
  auto heli = All<THelicopter>(gCarriers).at(0);
  // The test holds its own pointer because heli->voice is null once the helicopter has left, and
  // the voice must still be asked whether it stopped.
  const TSoundVoicePtr voice = heli->voice;
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(IsVoicePlaying(voice));
  StartStop();
  Frames(10);
  EXPECT_TRUE(IsVoicePlaying(voice));
  EndStop();
  FlyOut(heli);
  EXPECT_FALSE(IsVoicePlaying(voice));
  EXPECT_EQ(heli->voice, nullptr);
}

using SupplyCrate = AircraftTest;

TEST_F(SupplyCrate, LandsAfterItsFallAsABonusOfItsKindAndCountsTowardTheKind) {
  struct {
    int kind;
    int* counter;
  } cases[] = {{1, &gDropCountDefend},   {2, &gDropCountStrike}, {3, &gDropCountStar},
               {4, &gDropCountTimestop}, {5, &gDropCountRepair}, {6, &gDropCountLive},
               {7, &gDropCountNuke},     {8, &gDropCountImmort}, {9, &gDropCountMines}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const int before = *c.counter;
    // Bonuses from earlier kinds are still lying, so each case counts from what it finds: 0, then
    // 2, then 4 if the list began empty.
    const size_t lying = ListCount(gBonuses);
    // Two of one kind both land and both count, whatever the cap: the cap only stops new drops.
    SpawnCrate(96, 144, c.kind, 3000, gColorFire);
    SpawnCrate(144, 144, c.kind, 3000, gColorFire);
    auto crate = All<TSupplyCrate>(gDrops).at(0);
    // The scale shrinks by 0.005 a frame, to 1.2 - 0.595 = 0.605 here. The next frame reaches 3000
    // ms and lands the crate at once; unlike a bomb, it need not go past its fall time.
    Frames(119);  // 2975 ms
    EXPECT_EQ(ListCount(gDrops), 2u);
    EXPECT_NEAR(crate->scale, 1.2f - 119 * 0.005f, 1e-4);
    EXPECT_EQ(*c.counter, before);
    Frame();
    EXPECT_TRUE(gDrops.Empty());
    EXPECT_EQ(*c.counter, before + 2);
    EXPECT_EQ(ListCount(gBonuses), lying + 2);
  }
}

TEST_F(SupplyCrate, LandsDuringATimeStopAndAnUnknownKindLandsAsNothing) {
  int* const counters[] = {&gDropCountStar,   &gDropCountStrike, &gDropCountDefend,
                           &gDropCountRepair, &gDropCountTimestop, &gDropCountLive,
                           &gDropCountNuke,   &gDropCountImmort, &gDropCountMines};
  // All nine counters are summed, so an unknown kind counted under any of them would show.
  int total = 0;
  for (int* c : counters) total += *c;
  // Kinds 0 and 10 sit just outside the known 1 to 9. They fall for the full time, then vanish
  // without a bonus or a count.
  SpawnCrate(0, 0, 0, 3000, gColorFire);
  SpawnCrate(0, 0, 10, 3000, gColorFire);
  SpawnCrate(48, 48, 5, 1000, gColorFire);
  StartStop();
  // 40 frames are 1000 ms, so the kind 5 crate lands although time is stopped, leaving the two
  // unknown ones. The 80 frames after that complete their 3000 ms.
  Frames(40);
  EXPECT_EQ(ListCount(gDrops), 2u);
  Frames(80);
  EXPECT_TRUE(gDrops.Empty());
  int after = 0;
  for (int* c : counters) after += *c;
  EXPECT_EQ(after, total + 1);
  EXPECT_EQ(ListCount(gBonuses), 1u);
}

}  // namespace
