// The game's music over the music library: the menu track loops, a game track plays once
// and the upkeep puts another game track in its place.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "harness/temp_folder.h"
#include "ogg_writer.h"
#include "core/sound.h"
#include "squall/squall.h"

namespace {

class Music : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SQUALL_Init(nullptr), 0);
    // The music library opens a track again at every play: the files stay for the whole test.
    const std::string menu = tracks_.Write("menu.ogg", EncodeOgg(2, 44100, 0.2));
    const std::string game = tracks_.Write("game.ogg", EncodeOgg(2, 44100, 0.1, 660));
    gMusicSamples[1] = SQUALL_Sample_LoadFile(menu.c_str(), 1, nullptr);
    gMusicSamples[2] = gMusicSamples[3] = SQUALL_Sample_LoadFile(game.c_str(), 1, nullptr);
    ASSERT_GT(gMusicSamples[1], 0);
    ASSERT_GT(gMusicSamples[2], 0);
  }
  void TearDown() override {
    SQUALL_Channel_Stop(gMusicChannel);
    gMusicChannel = 0;
    for (int& sample : gMusicSamples) sample = 0;
    SQUALL_Sample_UnloadAll();
    SQUALL_Free();
  }
  // The music upkeep of one frame, then a short real wait: the tracks play in real time.
  static void Frame() {
    UpdateMusic();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  TTempFolder tracks_;
};

TEST_F(Music, TheMenuTrackLoopsAGameTrackPlaysOnceAndIsReplacedWhenItEnds) {
  PlayMusic(1);
  const int menu = gMusicChannel;
  ASSERT_GT(SQUALL_Channel_Status(menu), 0);
  // Three times the menu track's length: the same channel plays on.
  for (int k = 0; k < 60; ++k) Frame();
  EXPECT_EQ(gMusicChannel, menu);
  EXPECT_GT(SQUALL_Channel_Status(menu), 0);

  PlayMusic(0);
  EXPECT_EQ(SQUALL_Channel_Status(menu), 0) << "a game track stops the menu track";
  // Each game track ends by itself and the next frame's upkeep starts another.
  std::vector<int> played{gMusicChannel};
  for (int k = 0; k < 500 && played.size() < 3; ++k) {
    Frame();
    if (gMusicChannel == played.back()) continue;
    EXPECT_EQ(SQUALL_Channel_Status(played.back()), 0) << "it ended before it was replaced";
    played.push_back(gMusicChannel);
  }
  ASSERT_EQ(played.size(), 3u) << "the game tracks were not replaced";
  EXPECT_GT(SQUALL_Channel_Status(played.back()), 0);
}

}  // namespace
