// Loading sound effects: formats, conversion to the mix format, damaged files.
#include <gtest/gtest.h>

#include "harness/temp_folder.h"
#include "ogg_writer.h"
#include "platform/audio_mixer.h"

namespace {

// The folder object ends with this call, so the returned clip must not need its file again.
TSoundClipPtr Load(const std::string& name, const std::vector<uint8_t>& bytes, int flags = 0) {
  const TTempFolder folder;
  return LoadSoundClip(FromLatin1(folder.Write(name, bytes)), flags);
}

TEST(SoundFiles, ClipsAreConvertedToTheMixRateMonoStayingMono) {
  std::vector<int> ramp;
  // At 22050 Hz, 2205 samples last 0.1 s. The ramp climbs by 100 a sample, which makes an
  // interpolated value easy to predict.
  for (int i = 0; i < 2205; i++) ramp.push_back((i % 100) * 100);
  std::vector<int> stereo;
  for (int i = 0; i < 4410; i++) stereo.insert(stereo.end(), {1000, -1000});
  struct {
    const char* name;
    std::vector<uint8_t> file;
    double seconds;
    int channels;
  } cases[] = {
      {"mono22k.wav", EncodeWav(1, 22050, 16, ramp), 0.1, 1},
      {"mono8bit11k.wav", EncodeWav(1, 11025, 8, std::vector<int>(1102, 64)), 0.1, 1},
      {"stereo44k.wav", EncodeWav(2, 44100, 16, stereo), 0.1, 2},
      {"mono22k.ogg", EncodeOgg(1, 22050, 0.25), 0.25, 1},
      {"stereo44k.ogg", EncodeOgg(2, 44100, 0.25), 0.25, 2},
  };
  for (auto& c : cases) {
    TSoundClipPtr clip = Load(c.name, c.file, SoundLoop);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_TRUE(clip->loop);
    EXPECT_EQ(clip->channels, c.channels) << c.name;
    // Dividing by the mix rate gives the length after conversion. The tolerance leaves room for
    // rounding: 1102 samples at 11025 Hz are slightly under 0.1 s.
    EXPECT_NEAR(double(clip->Frames()) / kMixRate, c.seconds, 0.01) << c.name;
    int16_t peak = 0;
    for (int16_t s : clip->samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
    // The floor only rules out silence; the quietest 16-bit input here already peaks at 1000.
    EXPECT_GT(peak, 200) << c.name << " is silent";
  }
  // The 22 kHz ramp's samples land between the source's, interpolated.
  TSoundClipPtr mono = Load("ramp.wav", EncodeWav(1, 22050, 16, ramp));
  ASSERT_TRUE(mono);
  // Each source sample takes up two mixed ones, so index 2 is source sample 1, which is 100. Index
  // 3 lies halfway between 100 and 200.
  EXPECT_EQ(mono->samples[2], 100);
  EXPECT_EQ(mono->samples[3], 150);
}

TEST(SoundFiles, MissingDamagedOrUnknownFilesGiveNone) {
  std::vector<uint8_t> ogg = EncodeOgg(2, 44100, 0.2);
  std::vector<uint8_t> wav = EncodeWav(2, 44100, 16, std::vector<int>(2000, 5));
  std::vector<uint8_t> scrambled = ogg;
  // Starting at byte 0 breaks the first page's capture pattern, and every seventh byte after that
  // is damaged as well.
  for (size_t i = 0; i < scrambled.size(); i += 7) scrambled[i] ^= 0xA5;
  std::vector<uint8_t> badChannels = wav;
  // Byte 22 is the low byte of the channel count, after 12 bytes of RIFF header, 8 of chunk header
  // and 2 of format code. The high byte is already 0, so the count becomes 0.
  badChannels[22] = 0;  // no channels at all
  // The two cut files stop inside their headers: 30 bytes of the WAV's 44, and 40 bytes of the
  // Ogg's first page.
  struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"empty.ogg", {}},
      {"head.ogg", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 40)},
      {"scrambled.ogg", scrambled},
      {"head.wav", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
      {"nochannels.wav", badChannels},
      {"text.wav", std::vector<uint8_t>(100, 'x')},
  };
  for (auto& c : cases) EXPECT_FALSE(Load(c.name, c.file)) << c.name;
  EXPECT_FALSE(LoadSoundClip(u"/no/such/sound.wav", 0));
}

TEST(SoundFiles, VoicesOfTheOutputWorkWithOrWithoutADevice) {
  TSoundClipPtr clip = Load("short.wav", EncodeWav(2, 44100, 16, std::vector<int>(200, 5)));
  TSoundVoicePtr voice = CueSoundClip(clip);
  // A voice is handed out even when there is no device to play it, so callers need no separate
  // path for silent machines.
  ASSERT_TRUE(voice);
  EXPECT_FALSE(IsVoicePlaying(voice));
  EXPECT_FALSE(IsVoiceFinished(voice));
  SetVoiceVolume(voice, 0.3f);
  // Whether the voice is playing is not checked after this. The clip is 100 frames, about 2 ms,
  // and on a real device it could end before the question is asked.
  ResumeVoice(voice);
  StopVoice(voice);
  EXPECT_TRUE(IsVoiceFinished(voice));
  (void)AudioAvailable();
}

}  // namespace
