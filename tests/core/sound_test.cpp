/*
 * Plays one short silent WAV through the sound functions and checks which voices they hand out,
 * hold, pause and drop. The fixture loads the file into a fresh cache before each test and empties
 * the voice lists after it, because the tests count entries in the shared gSoundVoices and
 * gPausedVoices. The last test turns to music, with the track handles in gMusicSamples knocked
 * out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/resource_cache.h"
#include "core/sound.h"
#include "harness/harness.h"
#include "platform/random.h"
#include "squall/squall.h"
#include "test_wav.h"

namespace {

class SoundTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    WriteWav("loop.wav", 4410);
    gResourceCache = std::make_shared<TResourceCache>();
    // Registered as "Engine" but asked for as "engine" below, so the lookup has to ignore case.
    gResourceCache->AddSound(u"loop.wav", u"Engine", 1, u"Game");
    gResourceCache->entries.front()->Load();
  }
  void TearDown() override {
    // Voices stop while the cache that holds their sound still exists.
    StopAllSounds();
    gResourceCache.reset();
    GameHarness::TearDown();
  }
};

TEST_F(SoundTest, SixteenVoicesAtMostAndAStoppedOneMakesRoom) {
  std::vector<TSoundVoicePtr> held;
  for (int i = 0; i < 16; ++i) held.push_back(CueSfx(u"engine", 0.0f));
  for (const auto& voice : held) ASSERT_NE(voice, nullptr);
  EXPECT_EQ(PlaySfx(u"engine", 0.0f), nullptr);
  EXPECT_EQ(PruneChannels(), 0);
  StopVoice(held[3]);
  EXPECT_NE(PlaySfx(u"engine", -1.0f), nullptr);  // silent, yet a voice
  // Fifteen voices left after the stop, plus the silent one, make sixteen again.
  EXPECT_EQ(ListCount(gSoundVoices), 16u);
}

TEST_F(SoundTest, PauseAndResumeEveryVoice) {
  TSoundVoicePtr a = PlaySfx(u"engine", 0.5f);
  TSoundVoicePtr b = CueSfx(u"engine", 0.0f);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(IsVoicePlaying(a));
  PauseAllSounds(0);
  EXPECT_FALSE(IsVoicePlaying(a));
  EXPECT_EQ(ListCount(gPausedVoices), 2u);
  ResumeAllSounds(0);
  EXPECT_TRUE(IsVoicePlaying(a));
  EXPECT_TRUE(IsVoicePlaying(b));
  EXPECT_EQ(ListCount(gPausedVoices), 0u);
  StopAllSounds();
  EXPECT_TRUE(ListEmpty(gSoundVoices));
}

TEST_F(SoundTest, AMissingSoundPlaysNothing) {
  EXPECT_EQ(PlaySfx(u"nothing", 0.0f), nullptr);
  EXPECT_TRUE(ListEmpty(gSoundVoices));
}

// Tracks that failed to load leave every music call harmless: nothing plays, and no call tries
// a game track more than a few times, never without end. Each try draws the track at random, so
// the draws a call takes count its tries.
TEST_F(SoundTest, MusicWithoutTracksPlaysNothingAndTriesOnlyAFewTimesAFrame) {
  // These handles are globals that outlive the test, so they are put back at the end.
  const int kept[3] = {gMusicSamples[1], gMusicSamples[2], gMusicSamples[3]};
  gMusicSamples[1] = gMusicSamples[2] = gMusicSamples[3] = -1;
  auto tries = [](const std::function<void()>& call) {
    SeedRandom(11);
    call();
    const int next = RandomInt(0, 1 << 30);
    SeedRandom(11);
    // Replays the same seed until the value drawn after the call turns up: a call that drew twice
    // matches at n = 2.
    for (int n = 0; n < 100; ++n)
      if (RandomInt(0, 1 << 30) == next) return n;
    return -1;
  };
  for (const auto& [what, call] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"menu track", [] { PlayMusic(1); }}, {"game track", [] { PlayMusic(0); }}, {"upkeep", [] { UpdateMusic(); }}}) {
    const int n = tries(call);
    EXPECT_GE(n, 0) << what << ": more than 100 tries";
    EXPECT_LE(n, 3) << what;
    EXPECT_LE(SQUALL_Channel_Status(gMusicChannel), 0) << what;
  }
  for (int i = 0; i < 3; ++i) gMusicSamples[i + 1] = kept[i];
}

}  // namespace
