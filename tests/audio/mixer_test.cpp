// The software mixer, driven directly on a buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio_mixer.h"

namespace {

// A stereo clip whose frame i holds (left(i), right(i)).
template <typename F>
TSoundClipPtr Clip(int frames, bool loop, F sample) {
  auto clip = std::make_shared<TSoundClip>();
  clip->loop = loop;
  for (int i = 0; i < frames; i++) {
    clip->samples.push_back(int16_t(sample(i)));
    clip->samples.push_back(int16_t(-sample(i)));
  }
  return clip;
}

// The buffer starts filled with 12345, so a frame the mixer fails to write shows up as that value
// instead of passing for silence.
std::vector<int16_t> Mix(TMixer& mixer, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(Mixer, VoicesAddUpAndClip) {
  // The sums run past both ends of int16_t: 25000 + 25000 is 50000 and must stop at 32767, not
  // wrap round to a negative sample. The last pair cancels to 0.
  struct {
    int a, b, want;
  } cases[] = {{10000, 20000, 30000}, {25000, 25000, 32767}, {-25000, -25000, -32768}, {30000, -30000, 0}};
  for (auto c : cases) {
    TMixer mixer;
    auto va = mixer.Cue(Clip(64, false, [&](int) { return c.a; }));
    auto vb = mixer.Cue(Clip(64, false, [&](int) { return c.b; }));
    ResumeVoice(va);
    ResumeVoice(vb);
    auto out = Mix(mixer, 32);
    EXPECT_EQ(out[0], c.want) << c.a << " + " << c.b;
    // Index 63 is the right sample of the last of 32 frames. The negated sum is clamped afresh
    // because the two limits differ: for 25000 + 25000 the right side is -50000 and ends at
    // -32768, while negating the left result would give -32767.
    EXPECT_EQ(out[63], std::clamp(-(c.a + c.b), -32768, 32767)) << "right channel";
  }
}

// A mono clip sounds the same on both sides, sample for sample as a stereo clip holding it twice
// would, and wraps and ends as one.
TEST(Mixer, AMonoClipPlaysOnBothSides) {
  auto mono = std::make_shared<TSoundClip>();
  mono->channels = 1;
  for (int i = 0; i < 50; i++) mono->samples.push_back(int16_t(i * 601 - 15000));
  auto twice = Clip(50, false, [&](int i) { return mono->samples[size_t(i)]; });
  // Clip negates the right channel, so each right sample is overwritten with the left one before
  // it to give a true doubled mono clip.
  for (size_t i = 1; i < twice->samples.size(); i += 2) twice->samples[i] = twice->samples[i - 1];
  TMixer a, b;
  auto va = a.Cue(mono), vb = b.Cue(twice);
  SetVoiceVolume(va, 0.37f);
  SetVoiceVolume(vb, 0.37f);
  ResumeVoice(va);
  ResumeVoice(vb);
  // The clip has 50 frames, so the second part of 30 crosses its end and compares the last 20
  // frames as well as the 10 after them.
  for (int part : {30, 30}) EXPECT_EQ(Mix(a, part), Mix(b, part));
  EXPECT_TRUE(IsVoiceFinished(va));
}

TEST(Mixer, PauseAndResumeKeepThePosition) {
  TMixer mixer;
  // Frame i holds i * 10, so a mixed sample tells which frame it came from.
  auto voice = mixer.Cue(Clip(1000, false, [](int i) { return i * 10; }));
  EXPECT_FALSE(IsVoicePlaying(voice)) << "a cued voice waits paused";
  // Mixing while the voice is paused must not use up frames. The next 100 frames therefore start
  // at frame 0, and index 198, the left sample of frame 99, reads 990.
  EXPECT_EQ(Mix(mixer, 10)[0], 0);
  ResumeVoice(voice);
  EXPECT_TRUE(IsVoicePlaying(voice));
  EXPECT_EQ(Mix(mixer, 100)[198], 990);
  PauseVoice(voice);
  EXPECT_FALSE(IsVoicePlaying(voice));
  EXPECT_FALSE(IsVoiceFinished(voice));
  for (int16_t s : Mix(mixer, 50)) EXPECT_EQ(s, 0);
  ResumeVoice(voice);
  auto out = Mix(mixer, 10);
  // The 50 frames mixed during the pause were not skipped: playing goes on at frame 100, and index
  // 18 is frame 109.
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[18], 1090);
}

TEST(Mixer, ALoopingClipWrapsSampleExactlyAndAOnceClipEnds) {
  TMixer mixer;
  // The sine's period is the clip's 300 frames. Mixing 1000 frames takes three whole passes and
  // 100 frames of a fourth, so a wrap that is off by one frame breaks the comparison from the
  // first seam on.
  auto wave = [](int i) { return int(20000 * std::sin(2 * M_PI * i / 300.0)); };
  auto looping = mixer.Cue(Clip(300, true, wave));
  ResumeVoice(looping);
  auto out = Mix(mixer, 1000);
  for (int i = 0; i < 1000; i++) ASSERT_EQ(out[size_t(i) * 2], int16_t(wave(i % 300))) << "frame " << i;
  EXPECT_TRUE(IsVoicePlaying(looping));

  TMixer other;
  auto once = other.Cue(Clip(300, false, wave));
  ResumeVoice(once);
  out = Mix(other, 1000);
  EXPECT_EQ(out[2 * 299], int16_t(wave(299)));
  for (int i = 300; i < 1000; i++) ASSERT_EQ(out[size_t(i) * 2], 0) << "frame " << i;
  EXPECT_FALSE(IsVoicePlaying(once));
  EXPECT_TRUE(IsVoiceFinished(once));
  ResumeVoice(once);
  EXPECT_FALSE(IsVoicePlaying(once)) << "a finished voice stays finished";
}

TEST(Mixer, VolumeScales) {
  struct {
    float volume;
    // Volumes outside 0 to 1 are pulled back into the range, so 2 plays like 1 and -1 is silent.
    // NaN, which fails every ordered comparison, must come out silent too.
    int want;
  } cases[] = {{1, 20000}, {0.5f, 10000}, {0.25f, 5000}, {0, 0}, {2, 20000}, {-1, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto c : cases) {
    TMixer mixer;
    auto voice = mixer.Cue(Clip(16, false, [](int) { return 20000; }));
    SetVoiceVolume(voice, c.volume);
    ResumeVoice(voice);
    EXPECT_NEAR(Mix(mixer, 8)[4], c.want, 1) << c.volume;
  }
}

TEST(Mixer, StopEndsTheVoiceForGood) {
  TMixer mixer;
  // The clip loops and so cannot run out: if the voice is finished later, StopVoice did it.
  auto voice = mixer.Cue(Clip(100, true, [](int) { return 1000; }));
  ResumeVoice(voice);
  Mix(mixer, 10);
  StopVoice(voice);
  EXPECT_TRUE(IsVoiceFinished(voice));
  ResumeVoice(voice);
  EXPECT_FALSE(IsVoicePlaying(voice));
  EXPECT_EQ(Mix(mixer, 10)[0], 0);
}

TEST(Mixer, EveryVoiceCallAcceptsNone) {
  TSoundVoicePtr none;
  ResumeVoice(none);
  PauseVoice(none);
  StopVoice(none);
  SetVoiceVolume(none, 0.5f);
  EXPECT_FALSE(IsVoicePlaying(none));
  EXPECT_TRUE(IsVoiceFinished(none));
  EXPECT_FALSE(CueSoundClip(nullptr));
}

}  // namespace
