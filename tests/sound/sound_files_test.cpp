// The synthesised sound files as the game reads them: decoded with vorbisfile and checked
// against what the manifest declares, and against what a player would hear as a fault.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One line of the manifest: the file's path below the game folder, its length, whether it loops,
// and its level in dB relative to full scale.
struct Declared {
  std::string path;
  double seconds = 0.0;
  bool loop = false;
  double levelDb = 0.0;
};

// Reads path, seconds, play mode and level, separated by white space, so a path cannot contain a
// space. Any play mode other than "loop" counts as a one-shot. If the manifest cannot be opened
// the list is empty.
std::vector<Declared> Manifest() {
  std::vector<Declared> out;
  std::ifstream in(std::string(GM_SOURCE_DIR) + "/tools/media/sound/manifest.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Declared d;
    std::string play;
    f >> d.path >> d.seconds >> play >> d.levelDb;
    d.loop = play == "loop";
    out.push_back(d);
  }
  return out;
}

// Samples are kept apart by channel, all of the same length, so the first channel gives the frame
// count. ok turns true only after the whole file has been decoded.
struct Decoded {
  bool ok = false;
  long rate = 0;
  std::vector<std::vector<float>> channels;
  size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
  double Seconds() const { return rate ? double(Frames()) / double(rate) : 0.0; }
};

// Several tests use the same files, so each is decoded once and kept. The entry is added before
// decoding, which means a failure is remembered too, with ok still false. The returned references
// stay valid because a std::map does not move its elements when others are added.
const Decoded& Decode(const std::string& relative) {
  static std::map<std::string, Decoded> cache;
  auto [it, fresh] = cache.try_emplace(relative);
  if (!fresh) return it->second;
  Decoded& d = it->second;
  const std::string path = std::string(GM_GAME_DIR) + "/" + relative;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  const vorbis_info* info = ov_info(&vf, -1);
  d.rate = info->rate;
  d.channels.resize(size_t(info->channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // A call returns at most 4096 samples per channel and often fewer: 0 marks the end of the
    // file, and a negative number is an error.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      ov_clear(&vf);
      return d;
    }
    if (n == 0) break;
    for (size_t c = 0; c < d.channels.size(); ++c) d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  d.ok = true;
  return d;
}

// RMS in dBFS of the loudest window, over all channels; the whole file when shorter.
double LevelDb(const Decoded& d, double windowSeconds) {
  const size_t n = d.Frames();
  const size_t w = std::min(n, size_t(windowSeconds * double(d.rate)));
  // Power is averaged over the channels, so a stereo file with two equal channels measures the
  // same as its mono version.
  std::vector<double> power(n, 0.0);
  for (const auto& c : d.channels)
    for (size_t i = 0; i < n; ++i) power[i] += double(c[i]) * c[i] / double(d.channels.size());
  double sum = 0.0;
  for (size_t i = 0; i < w; ++i) sum += power[i];
  double best = sum;
  // Slides the window by one frame: the new frame's power is added and the one that drops out is
  // subtracted, which avoids summing each window again.
  for (size_t i = w; i < n; ++i) best = std::max(best, sum += power[i] - power[i - w]);
  // The lower bound keeps the logarithm defined for pure silence, which comes out as -200 dB.
  return 10.0 * std::log10(std::max(best / double(w), 1e-20));
}

// Anything over 20 s is measured as a whole: the window of twice its length is cut down to the
// file. Shorter sounds are judged by their loudest 0.2 s, which is 8820 frames at 44100 Hz, so a
// fading tail does not lower their level.
double LevelDb(const Declared& m, const Decoded& d) {
  return LevelDb(d, m.seconds > 20.0 ? m.seconds * 2.0 : 0.2);
}

// GoogleTest finds this by argument type and prints the path for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const Declared& d, std::ostream* os) { *os << d.path; }

class SoundFile : public ::testing::TestWithParam<Declared> {};

TEST_P(SoundFile, DecodesAsDeclared) {
  const Declared& m = GetParam();
  const Decoded& d = Decode(m.path);
  ASSERT_TRUE(d.ok) << m.path;
  EXPECT_EQ(d.rate, 44100);
  // The length may differ by one percent: 0.02 s for a sound declared as 2 s.
  EXPECT_NEAR(d.Seconds(), m.seconds, 0.01 * m.seconds);
  EXPECT_NEAR(LevelDb(m, d), m.levelDb, 1.5) << "level";
}

TEST_P(SoundFile, StaysUnderFullScaleWithoutDcOffset) {
  const Decoded& d = Decode(GetParam().path);
  ASSERT_TRUE(d.ok);
  for (const auto& c : d.channels) {
    float peak = 0.0f;
    double mean = 0.0;
    for (float x : c) {
      peak = std::max(peak, std::fabs(x));
      mean += x;
    }
    EXPECT_LT(peak, 0.98f);
    // The mean of a channel is its DC offset.
    EXPECT_LT(std::fabs(mean / double(c.size())), 0.003);
  }
}

// A loop's last sample runs into its first: that step must look like any other step of
// the sound. A one-shot starts and ends in near silence, so it never clicks when cut.
TEST_P(SoundFile, JoinsWithoutAStep) {
  const Declared& m = GetParam();
  const Decoded& d = Decode(m.path);
  ASSERT_TRUE(d.ok);
  for (const auto& c : d.channels) {
    const size_t n = c.size();
    ASSERT_GT(n, 100u);
    if (m.loop) {
      std::vector<float> steps;
      for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(c[i] - c[i - 1]));
      // Puts the step at the 99 percent position in its sorted place without sorting the rest.
      // With 1000 steps that is index 990, so the jump from last to first sample may be as large
      // as the sound's steeper steps but not as its rare extremes.
      std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
      const float typical = steps[steps.size() * 99 / 100];
      EXPECT_LE(std::fabs(c[0] - c[n - 1]), typical) << m.path;
    } else {
      EXPECT_LT(std::fabs(c[0]), 0.01f) << m.path;
      EXPECT_LT(std::fabs(c[n - 1]), 0.01f) << m.path;
    }
  }
}

// Test names may hold only letters, digits and underscores, so "d-fence" becomes "d_fence". A stem
// that starts with a digit gets a prefix: "1" becomes "music1".
std::string CaseName(const ::testing::TestParamInfo<Declared>& info) {
  std::string name = std::filesystem::path(info.param.path).stem().string();
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return std::isdigit(static_cast<unsigned char>(name[0])) ? "music" + name : name;
}

// Runs each SoundFile test once per manifest entry. The names come from the file stems alone, so
// two entries with the same stem in different folders would clash.
INSTANTIATE_TEST_SUITE_P(Manifest, SoundFile, ::testing::ValuesIn(Manifest()), CaseName);

TEST(SoundSet, ManifestListsEverySoundOfTheGame) {
  std::vector<std::string> paths;
  for (const auto& m : Manifest()) paths.push_back(m.path);
  const char* expected[] = {
      "media/sound/object_explode.ogg", "media/sound/tank_explode.ogg", "media/sound/tank_fire_bullet.ogg",
      "media/sound/scream01.ogg",       "media/sound/scream02.ogg",     "media/sound/scream03.ogg",
      "media/sound/bomb_fall.ogg",      "media/sound/fighter.ogg",      "media/sound/rocket.ogg",
      "media/sound/missle.ogg",         "media/sound/bomber.ogg",       "media/sound/chvak.ogg",
      "media/sound/button.ogg",         "media/sound/tankengine.ogg",   "media/sound/alarm2.ogg",
      "media/sound/heli.ogg",           "media/sound/d-fence.ogg",      "media/sound/emp_turret.ogg",
      "media/sound/bonus_pick.ogg",     "media/sound/bonus_drop.ogg",   "media/sound/timestop_in.ogg",
      "media/sound/timestop_out.ogg",   "media/1.ogg",                  "media/2.ogg",
      "media/3.ogg"};
  // Each expected path must be listed, and the equal count below then rules out extra or repeated
  // entries.
  for (const char* p : expected) EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
  EXPECT_EQ(paths.size(), std::size(expected));
  // The engine, the alarm, the helicopter and the menu track are the ones that loop.
  for (const auto& m : Manifest()) {
    const bool loops = m.path == "media/sound/tankengine.ogg" || m.path == "media/sound/alarm2.ogg" ||
                       m.path == "media/sound/heli.ogg" || m.path == "media/1.ogg";
    EXPECT_EQ(m.loop, loops) << m.path;
  }
}

TEST(SoundSet, AllFilesTogetherStayUnderEightMegabytes) {
  std::uintmax_t total = 0;
  // file_size throws if a listed file is missing, which fails the test as well.
  for (const auto& m : Manifest()) total += std::filesystem::file_size(std::string(GM_GAME_DIR) + "/" + m.path);
  EXPECT_LT(total, 8u * 1024 * 1024);
}

// What must stand out over what in a battle, by at least `gap` dB.
TEST(SoundSet, LoudnessIsBalanced) {
  struct Pair {
    const char* louder;
    const char* quieter;
    double gap;
  };
  const Pair pairs[] = {
      {"tank_explode", "tank_fire_bullet", 3.0}, {"object_explode", "tank_fire_bullet", 1.0},
      {"tank_explode", "scream01", 5.0},         {"tank_fire_bullet", "tankengine", 6.0},
      {"tank_fire_bullet", "heli", 3.0},         {"tank_fire_bullet", "alarm2", 3.0},
  };
  for (const Pair& p : pairs) {
    const Decoded& a = Decode(std::string("media/sound/") + p.louder + ".ogg");
    const Decoded& b = Decode(std::string("media/sound/") + p.quieter + ".ogg");
    ASSERT_TRUE(a.ok && b.ok);
    // Both sides use the same 0.2 s window, even for sounds that loop, so the difference compares
    // their loudest moments.
    EXPECT_GE(LevelDb(a, 0.2) - LevelDb(b, 0.2), p.gap) << p.louder << " over " << p.quieter;
  }
}

TEST(SoundSet, MusicTracksAreLongEnoughStereoAndEquallyLoud) {
  const struct {
    const char* path;
    double minSeconds;
  } tracks[] = {{"media/1.ogg", 60.0}, {"media/2.ogg", 90.0}, {"media/3.ogg", 90.0}};
  std::vector<double> levels;
  for (const auto& t : tracks) {
    const Decoded& d = Decode(t.path);
    ASSERT_TRUE(d.ok) << t.path;
    EXPECT_GE(d.Seconds(), t.minSeconds) << t.path;
    ASSERT_EQ(d.channels.size(), 2u) << t.path;
    // Two identical channels would be a mono track stored as stereo.
    EXPECT_NE(d.channels[0], d.channels[1]) << t.path;
    // Twice the track's length as window means the level of the whole track, not of its loudest
    // passage.
    levels.push_back(LevelDb(d, d.Seconds() * 2.0));
  }
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 1.0);
}

}  // namespace
