// The music library's channel status through a track's life.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "harness/temp_folder.h"
#include "harness/watchdog.h"
#include "ogg_writer.h"
#include "squall/squall.h"

namespace {

// Polls the status for up to `seconds` until `done` holds for it.
template <typename F>
int StatusWhen(int channel, double seconds, F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = SQUALL_Channel_Status(channel);
  while (!done(status) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    status = SQUALL_Channel_Status(channel);
  }
  return status;
}

class Squall : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SQUALL_Init(nullptr), 0);
    track = folder.Write("track.ogg", EncodeOgg(2, 44100, 0.25));
    sample = SQUALL_Sample_LoadFile(track.c_str(), 0, nullptr);
    ASSERT_GT(sample, 0);
  }
  void TearDown() override {
    SQUALL_Sample_UnloadAll();
    SQUALL_Free();
  }
  TTempFolder folder;  // the music library opens a track again at every play
  std::string track;
  int sample = 0;
};

TEST_F(Squall, AOnceTrackPlaysPausesResumesAndEndsByItself) {
  const int channel = SQUALL_Sample_Play(sample, 0, 0, 1);
  ASSERT_GT(channel, 0);
  EXPECT_GT(SQUALL_Channel_Status(channel), 0);
  EXPECT_EQ(SQUALL_Channel_Pause(channel, 1), 0);
  // Paused for longer than the track lasts: it neither ends nor counts as stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_GT(SQUALL_Channel_Status(channel), 0);
  EXPECT_EQ(SQUALL_Channel_SetVolume(channel, 150), 0);
  EXPECT_EQ(SQUALL_Channel_Pause(channel, 0), 0);
  EXPECT_EQ(StatusWhen(channel, 3, [](int s) { return s == 0; }), 0) << "never finished";
  EXPECT_EQ(SQUALL_Channel_Pause(channel, 0), 0);
  EXPECT_EQ(SQUALL_Channel_Status(channel), 0) << "a finished track does not start again";
}

TEST_F(Squall, ALoopingTrackPlaysOnUntilStopped) {
  const int paused = SQUALL_Sample_Play(sample, 1, 0, 0);
  const int looping = SQUALL_Sample_Play(sample, 1, 0, 1);
  ASSERT_GT(looping, 0);
  EXPECT_NE(paused, looping);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_GT(SQUALL_Channel_Status(looping), 0);
  EXPECT_GT(SQUALL_Channel_Status(paused), 0);
  EXPECT_EQ(SQUALL_Channel_Stop(looping), 0);
  EXPECT_EQ(SQUALL_Channel_Status(looping), 0);
  SQUALL_Sample_UnloadAll();
  EXPECT_EQ(SQUALL_Channel_Status(paused), 0);
}

TEST_F(Squall, UnknownHandlesAndBadFilesAnswerNegative) {
  for (int handle : {0, -3, 9999}) {
    EXPECT_LT(SQUALL_Channel_Status(handle), 0) << handle;
    EXPECT_LT(SQUALL_Channel_Pause(handle, 1), 0) << handle;
    EXPECT_LT(SQUALL_Channel_Stop(handle), 0) << handle;
    EXPECT_LT(SQUALL_Channel_SetVolume(handle, 50), 0) << handle;
    EXPECT_LT(SQUALL_Sample_Play(handle, 0, 0, 1), 0) << handle;
  }
  EXPECT_LT(SQUALL_Sample_LoadFile("/no/such/track.ogg", 0, nullptr), 0);
  EXPECT_LT(SQUALL_Sample_LoadFile(folder.Write("junk.ogg", std::vector<uint8_t>(500, 7)).c_str(), 0, nullptr), 0);
  EXPECT_LT(SQUALL_Sample_LoadFile(nullptr, 0, nullptr), 0);
  // A named pipe in a track's place is no track, and the load does not wait for a writer.
  const std::string pipe = (folder.Path() / "pipe.ogg").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_LT(SQUALL_Sample_LoadFile(pipe.c_str(), 0, nullptr), 0);
}

// Whatever follows a track, it opens at once and plays what it holds; what holds no track is
// refused at once. Bytes after a track once held each open for a time growing with the square
// of their number: 64 MB for half a minute, 64 GB for ever.
TEST_F(Squall, ATrackOpensAtOnceWhateverFollowsItAndWhatIsNoTrackIsRefused) {
  const std::vector<uint8_t> whole = EncodeOgg(2, 44100, 0.25);
  const std::vector<uint8_t> longer = EncodeOgg(2, 44100, 2);  // pages of sound after the first
  std::vector<uint8_t> noise(1 << 20);
  std::mt19937 draw(7);
  for (uint8_t& b : noise) b = uint8_t(draw());
  auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint64_t zerosAfter;  // sparse: they take no disk
    bool plays;
  } cases[] = {
      {"the whole track", whole, 0, true},
      {"64 MB of zeros after it", whole, uint64_t(64) << 20, true},
      {"64 GB of zeros after it", whole, uint64_t(64) << 30, true},
      {"1 MB of random bytes after it", join(whole, noise), 0, true},
      {"cut short in its sound", std::vector<uint8_t>(longer.begin(), longer.end() - 500), 0, true},
      {"cut short in its headers", std::vector<uint8_t>(whole.begin(), whole.begin() + 100), 0, false},
      {"random bytes", noise, 0, false},
      {"64 GB of zeros", {}, uint64_t(64) << 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWatchdog watch(std::chrono::seconds(60), std::string("a track of ") + c.what);
    const std::string path = folder.Write("case.ogg", c.bytes);
    std::filesystem::resize_file(path, c.bytes.size() + c.zerosAfter);
    const auto start = std::chrono::steady_clock::now();
    const int loaded = SQUALL_Sample_LoadFile(path.c_str(), 0, nullptr);
    if (!c.plays) {
      EXPECT_LT(loaded, 0);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
      continue;
    }
    ASSERT_GT(loaded, 0);
    const int once = SQUALL_Sample_Play(loaded, 0, 0, 1);
    const int looping = SQUALL_Sample_Play(loaded, 1, 0, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GT(SQUALL_Channel_Status(once), 0);
    // What the track holds plays to its end, and a looping one starts again from its beginning.
    EXPECT_EQ(StatusWhen(once, 3, [](int s) { return s == 0; }), 0) << "never finished";
    std::this_thread::sleep_until(start + std::chrono::milliseconds(400));
    EXPECT_GT(SQUALL_Channel_Status(looping), 0);
    SQUALL_Channel_Stop(looping);
  }
}

}  // namespace
