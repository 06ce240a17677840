// Whole frames of the real game on the software path against pictures kept beside this file: a
// main-menu frame and two of chapter 1 level 1, as the player's tank arrives and in play. Any
// change to how the software path draws must leave them as they are, within a step a channel, and
// each frame drawn only where it changed must equal the same frame drawn whole.
// Where a frame differs, the frame drawn is left in the temporary folder for a look (and, after
// a deliberate change of the picture, to take its place here).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "front/game_main.h"
#include "harness/harness.h"
#include "into_level.h"
#include "platform/image_decode.h"
#include "platform/random.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFrames = fs::path(GM_SOURCE_DIR) / "tests" / "graphics" / "frames";

TDecodedImage ReadPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TDecodedImage image;
  DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
  return image;
}

// The frame last shown against the kept picture `name`: every channel within 1. The frame drawn
// is written beside this program, out of the temporary folder, and stays there where it differs.
void ExpectFrameAsKept(const std::string& name) {
  const fs::path drawn = fs::read_symlink("/proc/self/exe").parent_path() / ("drawn-" + name);
  ASSERT_TRUE(TTestHooks::SaveFramePng(drawn.string()));
  const TDecodedImage got = ReadPng(drawn), kept = ReadPng(kFrames / name);
  ASSERT_GT(kept.width, 0) << "no picture " << (kFrames / name) << "; the frame drawn is " << drawn;
  ASSERT_EQ(got.width, kept.width) << "the frame drawn is " << drawn;
  ASSERT_EQ(got.height, kept.height) << "the frame drawn is " << drawn;
  size_t apart = 0, first = 0;
  for (size_t i = 0; i < got.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(got.rgba[i + c]) - int(kept.rgba[i + c])) > 1) {
        if (apart++ == 0) first = i / 4;
        break;
      }
  EXPECT_EQ(apart, 0u) << name << ": first at (" << first % size_t(got.width) << ", " << first / size_t(got.width)
                       << "); the frame drawn is " << drawn;
  if (apart == 0) fs::remove(drawn);
}

}  // namespace

TEST_F(GameHarness, MenuAndLevelFramesDrawAsKept) {
  UseScratchGameFolder();
  // Every frame the software path draws only where it changed is held against the whole frame.
  TTestHooks::CheckRedrawnFrames(true);
  DriveIntoLevel(
      [](int frame) {
        if (frame == 10) ExpectFrameAsKept("menu.png");
      },
      [](int frame) {
        // The same play every run, whatever went before.
        if (frame == 1) SeedRandom(18);
        // The arrival ring spreads over the field here: an image drawn at many times its size.
        if (frame == 78) ExpectFrameAsKept("arrival.png");
        if (frame == 150) {
          ExpectFrameAsKept("level.png");
          EndProgram(0);
        }
      });
  AnswerScreensThatWait();
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 0);
  EXPECT_EQ(TTestHooks::RedrawnFramesApart(), 0);
}
