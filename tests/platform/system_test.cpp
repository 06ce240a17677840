#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "harness/harness.h"
#include "platform/hooks_internal.h"
#include "platform/system.h"

using SystemTest = GameHarness;

TEST_F(SystemTest, EndProgramIsCaughtAndFramesCallBack) {
  std::vector<int> frames;
  TTestHooks::OnFrame([&](int frame) {
    frames.push_back(frame);
    if (frame == 3) EndProgram(5);
  });
  const auto code = RunUntilEnd([] {
    for (;;) HooksFrameFlipped();  // stands in for the game's FlipBuffers
  });
  EXPECT_EQ(code, 5);
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(TTestHooks::FrameCount(), 3);
  EXPECT_EQ(RunUntilEnd([] {}), std::nullopt);
}

TEST_F(SystemTest, PrintLineWritesOneLine) {
  testing::internal::CaptureStdout();
  PrintLine(u"Not found caf\u00E9");
  PrintLine("ERROR - NO DX MODE");
  PrintLine(static_cast<const char*>(nullptr));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not found caf\xC3\xA9\nERROR - NO DX MODE\n\n");
}

TEST_F(SystemTest, OpenWithSystemWithoutAnOpenerIsNoError) {
  UseEmptyFolder();
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  OpenWithSystem(u"Vexlane.url");  // missing file
  std::ofstream("Vexlane.url") << "[InternetShortcut]\n";
  OpenWithSystem(u"vexlane.URL");  // missing opener
  setenv("PATH", path.c_str(), 1);
}
