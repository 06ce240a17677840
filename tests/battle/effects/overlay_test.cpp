// Flashes, the shake, the paralysis overlay, decals, glows and the alarm, mostly on known pixels.
#include <cstdio>
#include <string>
#include <vector>

#include "battle/effects/decal.h"
#include "battle/effects/glow.h"
#include "battle/effects/muzzle_flash.h"
#include "battle/effects/screen_flash.h"
#include "battle/effects/screen_shake.h"
#include "battle/effects/spawn.h"
#include "battle/fixture.h"
#include "battle/units/paralyze_effect.h"
#include "core/alarm.h"
#include "platform/audio.h"

namespace {

using Overlays = EffectsTest;

// Where a one-pixel mark drawn at (500, 400) lands: the drawing origin.
std::array<int, 2> OriginOnScreen() {
  // The whole drawing state is set by hand, because the code under test may have left another
  // blend, alpha, scale or colour behind, and the search below accepts nothing but a red of
  // exactly 255 on black.
  SetClearColor(0, 0, 0);
  ClearScreen();
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  SetDrawColor(255, 255, 255);
  FillRect(500, 400, 1, 1);
  FlipBuffers();
  // Searches the 21 by 21 pixels around (500, 400), so shifts of up to 10 either way are found,
  // enough for the largest step of 8. A mark further off gives {99, 99}, which matches no expected
  // offset.
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      int r, g, b;
      // The colour variables hold nothing until ReadPixel reports success, so r is compared after
      // that check.
      if (TTestHooks::ReadPixel(500 + dx, 400 + dy, r, g, b) && r == 255) return {dx, dy};
    }
  return {99, 99};
}

// Each update moves the drawing origin by one entry of the table. The entries are multiplied by
// the shake's own signs, so the test holds whichever way each axis went.
TEST_F(Overlays, AShakeMovesTheOriginThroughItsTwentyOneSteps) {
  const int offsets[20] = {8, 6, 4, 0, -1, -3, -4, -4, -3, -1, 0, 1, 2, 2, 2, 1, 0, 0, -1, -1};
  // The duration asked for makes no difference.
  for (int duration : {1400, 500}) {
    SpawnScreenShake(8, duration);
    auto shake = All<TScreenShake>().at(0);
    for (int step = 0; step < 20; ++step) {
      shake->Update();
      const auto origin = OriginOnScreen();
      EXPECT_EQ(origin[0], shake->signX * offsets[step]) << "step " << step << ", duration " << duration;
      EXPECT_EQ(origin[1], shake->signY * offsets[step]) << "step " << step << ", duration " << duration;
      EXPECT_EQ(shake->removed, 0);
    }
    // The twentieth step leaves the origin one pixel off. The twenty-first has to put it back to
    // zero as it ends the shake, or later drawing would stay displaced.
    shake->Update();
    EXPECT_EQ(shake->removed, 1);
    EXPECT_EQ(OriginOnScreen(), (std::array<int, 2>{0, 0}));
    // Without this, the second round's at(0) would find the first round's ended shake.
    gEffects.Clear();
  }
}

// The level falls in a straight line over the 1000 ms: 255 at birth, half of it (127.5) at 500, a
// tenth (25.5) at 900. At exactly 1000 the flash is still there with nothing left to show, and it
// is removed one millisecond later.
TEST_F(Overlays, AScreenFlashFadesFromFullWhiteAndShowsOnceMoreAsItEnds) {
  auto flash = std::make_shared<TScreenFlash>();
  flash->Init(10, 10, 0.2f, 1000);
  struct TCase {
    int at, level, removed;
  };
  const int born = flash->start;
  for (const TCase& c : {TCase{0, 255, 0}, TCase{500, 128, 0}, TCase{900, 26, 0}, TCase{1000, 0, 0},
                         TCase{1001, 0, 1}}) {
    // The ages are counted from birth while Wait takes a span, so the time already passed is
    // subtracted: going from age 500 to 900 waits 400.
    Wait(born + c.at - GameMillisecs());
    ResetDrawing();
    flash->Update();
    EXPECT_NEAR(Shown(700, 600)[1], c.level, 2) << "at " << c.at;
    EXPECT_EQ(flash->removed, c.removed) << "at " << c.at;
  }
}

// A unit's position lies 24 pixels right of and below its sprite's centre, so a unit at (200, 200)
// has its flash looked for at (176, 176).
TEST_F(Overlays, AMuzzleFlashRidesOnItsUnitAndFades) {
  AddImage(u"shoot", 8, 8);
  auto unit = std::make_shared<TUnit>();
  unit->x = 200;
  unit->y = 200;
  SpawnMuzzleFlash(unit.get(), 500, gColorMuzzleFlash, 4, 4, 1.0f);
  auto flash = All<TMuzzleFlash>().at(0);
  flash->Update();
  EXPECT_EQ(Shown(176, 176), (TRgb{230, 200, 150}));
  // Moved between two updates: the flash must read the unit's position anew each time, leaving
  // (176, 176) black and showing at 276. At 250 of its 500 ms the colour is halved, 230 to 115 and
  // 150 to 75.
  unit->x = 300;
  Wait(250);
  ResetDrawing();
  flash->Update();
  EXPECT_EQ(Shown(176, 176), (TRgb{0, 0, 0}));
  const TRgb half = Pixel(276, 176);
  EXPECT_NEAR(half[0], 115, 2);
  EXPECT_NEAR(half[2], 75, 2);
  // 250 + 251 = 501 ms, one past the life of 500.
  Wait(251);
  flash->Update();
  EXPECT_EQ(flash->removed, 1);
}

TEST_F(Overlays, AParalysisOverlayEndsWithTheFreezeOrTheUnit) {
  struct TCase {
    const char* name;
    int after, hp, frozen, removed;
  };
  // One cause of ending at a time. TimeUp is one millisecond past the freeze of 3000, while
  // Destroyed and Released are looked at after 100 ms, when the time alone would keep the overlay
  // running.
  for (const TCase& c : {TCase{"Running", 2000, 10, 1, 0}, TCase{"TimeUp", 3001, 10, 1, 1},
                         TCase{"Destroyed", 100, 0, 1, 1}, TCase{"Released", 100, 10, 0, 1}}) {
    auto unit = std::make_shared<TUnit>();
    unit->hp = 10;
    unit->frozen = 1;
    unit->freezeMs = 3000;
    SpawnParalyzeEffect(unit.get());
    auto overlay = All<TParalyzeEffect>().at(0);
    Wait(c.after);
    unit->hp = c.hp;
    unit->frozen = c.frozen;
    overlay->Update();
    EXPECT_EQ(overlay->removed, c.removed) << c.name;
    gEffects.Clear();
  }
}

// A decal goes when its age exceeds its life. With a life of 0 the age of 0 does not exceed it
// yet, so that decal survives the first pass without being visible and leaves at the next one,
// after the clock has moved.
TEST_F(Overlays, ADecalFadesOverItsLifeAndOneOfNoLifeShowsNothing) {
  AddImage(u"voronka", 10, 10);
  SpawnNamedDecal(100, 100, u"voronka", 1000, 0, 1);
  SpawnNamedDecal(300, 100, u"voronka", 0, 0, 1);
  SetBlendMode(BlendAlpha);
  UpdateDecals();
  // The ambient tint (140) at full alpha; the decal of no life not at all.
  EXPECT_NEAR(Shown(100, 100)[0], 140, 2);
  EXPECT_EQ(Pixel(300, 100)[0], 0);
  EXPECT_EQ(gDecals.Count(), 2u);
  Wait(500);
  ResetDrawing();
  UpdateDecals();
  // Half the life is gone, so half of the 140 is left.
  EXPECT_NEAR(Shown(100, 100)[0], 70, 2);
  EXPECT_EQ(gDecals.Count(), 1u) << "the decal of no life goes once the clock has moved";
  // The age is now 1001 against a life of 1000.
  Wait(501);
  UpdateDecals();
  EXPECT_TRUE(gDecals.Empty());
}

TEST_F(Overlays, AGlowFollowsItsUnitOrStaysWhereItWasPlaced) {
  AddImage(u"Shadow", 10, 10);
  auto unit = std::make_shared<TUnit>();
  unit->x = 200;
  unit->y = 300;
  TGlow follower, placed;
  follower.Attach(unit.get(), gColorWhite, 1);
  placed.Place(600, 500, gColorWhite, 2);
  follower.Draw(0.5f);
  placed.Draw(1);
  // Blend mode and alpha are shared by everything drawn afterwards, so a glow has to leave them at
  // plain alpha blending and full opacity, even after a draw at 0.5.
  EXPECT_EQ(GetBlendMode(), BlendAlpha);
  EXPECT_EQ(GetDrawAlpha(), 1);
  // The follower sits on the sprite centre, 24 less than the unit's position on both axes; half of
  // 255 is 127.
  EXPECT_NEAR(Shown(176, 276)[0], 127, 2);
  EXPECT_EQ(Pixel(609, 509)[0], 254);
}

// A short looping sound under the alarm's name.
void AddAlarmSound() {
  std::vector<uint8_t> wav;
  // WAV numbers are stored lowest byte first; shifting them out byte by byte gives that order on a
  // machine of either byte order.
  auto u32 = [&wav](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&wav](uint16_t v) {
    wav.push_back(static_cast<uint8_t>(v));
    wav.push_back(static_cast<uint8_t>(v >> 8));
  };
  const uint32_t samples = 4410;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows its own field: 36 header bytes and 8820 bytes of samples,
  // 8856 in all.
  u32(36 + samples * 2);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // The format block is 16 bytes long: PCM, one channel, 44100 samples a second, 88200 bytes a
  // second, 2 bytes a sample, 16 bits.
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  u32(samples * 2);
  // A sawtooth that restarts every 100 samples. Its peak of 99 * 300 = 29700 stays within a signed
  // 16-bit sample.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100) * 300));
  FILE* f = std::fopen("alarm.wav", "wb");
  std::fwrite(wav.data(), 1, wav.size(), f);
  std::fclose(f);
  auto entry = std::make_shared<TReadyEntry>();
  // The clip lasts a tenth of a second, so it has to loop for its voice to be still playing
  // whenever the tests ask.
  entry->sound = LoadSoundClip(u"alarm.wav", SoundLoop);
  // A fatal assertion leaves just this helper, not the calling test, which is why the test checks
  // the alarm's voice again.
  ASSERT_NE(entry->sound, nullptr);
  gResourceCache->Register(u"test", u"Alarm", entry, u"Game");
}

TEST_F(Overlays, TheAlarmPulsesItsHalo) {
  AddImage(u"Shadow", 10, 10);
  gAlarm = std::make_shared<TAlarm>();
  gAlarm->Init(400, 300);
  gAlarm->active = 1;
  // The halo's red is the alarm colour's 200 times the pulse of the frame.
  struct TCase {
    int frame;
    float pulse;
  };
  // The frames straddle the jump between 9 and 10: the red goes from 14 at frame 0 to 140, then
  // 186, and is down to 60 at frame 19.
  for (const TCase& c : {TCase{0, 0.07f}, TCase{9, 0.70f}, TCase{10, 0.93f}, TCase{19, 0.30f}}) {
    gAlarm->frame = c.frame;
    // Stamped with the current time so that the frame set above is the one drawn.
    gAlarm->lastFrameTime = GameMillisecs();
    ResetDrawing();
    gAlarm->Draw();
    EXPECT_NEAR(Shown(450, 350)[0], 200 * c.pulse, 2) << "frame " << c.frame;
  }
}

TEST_F(Overlays, TheAlarmPausesItsSirenAndFadesOutThenResumes) {
  // The sound is registered before Init, after which the alarm must already hold a voice.
  AddAlarmSound();
  gAlarm = std::make_shared<TAlarm>();
  gAlarm->Init(400, 300);
  ASSERT_NE(gAlarm->voice, nullptr);
  EXPECT_FALSE(IsVoicePlaying(gAlarm->voice)) << "cued paused";
  gAlarm->active = 1;
  gAlarm->Draw();
  EXPECT_TRUE(IsVoicePlaying(gAlarm->voice));
  EXPECT_EQ(gAlarm->level, 1);
  gAlarm->active = 0;
  gAlarm->Draw();
  EXPECT_FALSE(IsVoicePlaying(gAlarm->voice));
  // The difference matters for the end of the test, where the same voice has to start again.
  EXPECT_FALSE(IsVoiceFinished(gAlarm->voice)) << "paused, not stopped";
  EXPECT_NEAR(gAlarm->level, 0.99f, 1e-5);
  // The level drops by 0.01 a draw, so about 100 draws use it up. Without a stop the 120 would
  // take it to -0.21; the bound of -0.02 leaves room for one step past zero and rounding.
  for (int i = 0; i < 120; ++i) gAlarm->Draw();
  EXPECT_LE(gAlarm->level, 0);
  EXPECT_GT(gAlarm->level, -0.02f) << "it stops fading once gone";
  gAlarm->active = 1;
  gAlarm->Draw();
  EXPECT_TRUE(IsVoicePlaying(gAlarm->voice));
}

}  // namespace
