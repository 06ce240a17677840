/*
 * Checks the screenshot keys by pressing them, running CheckSnapshotKeys and reading the saved
 * files back byte by byte. F12 saves the screen under a number, F11 the menu's back image under a
 * fixed name. Each press is followed by FlipBuffers, which lets the key go up before the next one.
 * The Snapshot paths are relative to the empty folder that SetUp enters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/main_menu_state.h"
#include "core/screenshots.h"
#include "harness/harness.h"
#include "platform/graphics.h"

namespace {

// A file that can't be opened gives an empty vector, so a check of the size also catches a missing
// file.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  // Lowest byte first: 0, 4, 0, 0 reads as 1024. The top byte is made unsigned because 128 or more
  // shifted by 24 doesn't fit an int.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

class ScreenshotTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    // A frame with a known bottom-left pixel.
    SetClearColor(10, 20, 30);
    ClearScreen();
    SetBlendMode(BlendSolid);
    SetDrawColor(200, 100, 50);
    FillRect(0, 767, 1, 1);
  }
};

TEST_F(ScreenshotTest, F12SavesTheScreenUnderTheFirstFreeNumber) {
  for (int i = 0; i < 2; ++i) {
    TTestHooks::PressKey(KeyF12);
    CheckSnapshotKeys();
    FlipBuffers();  // the key goes up
  }
  const auto file = ReadFile("Snapshot/0.bmp");
  // 1024 * 3 * 768 = 2359296 bytes of pixels plus 54 of headers. It is an ASSERT because the lines
  // below index into the file.
  ASSERT_EQ(file.size(), 2359350u);
  EXPECT_TRUE(std::filesystem::exists("Snapshot/1.bmp"));
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Pairs of offset and value: file size at 2, start of the pixels at 10, width and height at 18
  // and 22, pixel bytes at 34.
  const int32_t header[][2] = {{2, 2359350}, {6, 0},     {10, 54},       {14, 40}, {18, 1024}, {22, 768},
                               {30, 0},      {34, 2359296}, {38, 2834}, {42, 2834}, {46, 0},  {50, 0}};
  for (const auto& field : header) EXPECT_EQ(I32(file, field[0]), field[1]) << "offset " << field[0];
  EXPECT_EQ(file[26] | file[27] << 8, 1);
  EXPECT_EQ(file[28] | file[29] << 8, 24);
  // The bottom row comes first, each pixel blue, green, red.
  EXPECT_EQ(file[54], 50);
  EXPECT_EQ(file[55], 100);
  EXPECT_EQ(file[56], 200);
  // The second pixel's blue, 30 from the clear colour, shows that pixels follow each other without
  // a gap.
  EXPECT_EQ(file[57], 30);
}

TEST_F(ScreenshotTest, F11SavesTheMenuBackdropOverTheLastOne) {
  gMainMenu = std::make_shared<TMainMenuState>();
  gMainMenu->backImage = CreateBlankImage(3, 2, 1, ImageDynamic);
  for (int i = 0; i < 2; ++i) {
    TTestHooks::PressKey(KeyF11);
    CheckSnapshotKeys();
    FlipBuffers();
  }
  const auto file = ReadFile("Snapshot/scr.bmp");
  EXPECT_EQ(file.size(), 54u + 12u * 2u);  // rows of 9 bytes padded to 12
  EXPECT_FALSE(std::filesystem::exists("Snapshot/0.bmp"));
  gMainMenu.reset();
}

// A folder that cannot be made, or a file that cannot be written, saves nothing and says so.
TEST_F(ScreenshotTest, AShotThatCannotBeWrittenSaysSoInOneLine) {
  gMainMenu = std::make_shared<TMainMenuState>();
  gMainMenu->backImage = CreateBlankImage(3, 2, 1, ImageDynamic);
  // The messages carry the full path, so the expected lines are built from the current folder.
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    const char* what;
    void (*arrange)();
    int key;
    std::string line;
  } cases[] = {
      {"a file in the folder's place", [] { std::ofstream("Snapshot") << "x"; }, KeyF12,
       "Could not make the folder " + here + "/Snapshot/\n"},
      {"a folder in the shot's place", [] { std::filesystem::create_directories("Snapshot/scr.bmp/x"); }, KeyF11,
       "Could not write " + here + "/Snapshot/scr.bmp\n"},
  };
  for (const Case& c : cases) {
    // Clears away what the case before put in the way, be it a file or a folder.
    std::filesystem::remove_all("Snapshot");
    c.arrange();
    TTestHooks::PressKey(c.key);
    testing::internal::CaptureStdout();
    CheckSnapshotKeys();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.what;
    FlipBuffers();
  }
  gMainMenu.reset();
}

}  // namespace
