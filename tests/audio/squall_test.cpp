// The music library's channel status through a track's life.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "harness/temp_folder.h"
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

}  // namespace
