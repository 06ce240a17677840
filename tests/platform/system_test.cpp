#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

// A stand-in opener on PATH writes down how it was called. A missing file opens nothing; the
// file is found whatever the case of its name and handed over whole, as one absolute path that
// cannot pass for an option; without an opener nothing happens and nothing fails.
TEST_F(SystemTest, OpenWithSystemHandsTheOpenerTheWholePathAndAMissingOpenerIsNoError) {
  UseEmptyFolder();
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path calls = here / "calls.txt";
  std::ofstream(here / "xdg-open") << "#!/bin/sh\necho \"$# $1\" >> '" << calls.string() << "'\n";
  std::filesystem::permissions(here / "xdg-open", std::filesystem::perms::owner_all);
  std::ofstream("-Vex lane.url") << "[InternetShortcut]\n";
  auto callsMade = [&calls] {
    std::ifstream in(calls);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  // The opener runs apart from the game: its line comes when it comes.
  auto waitForCalls = [&](size_t n) {
    for (int i = 0; i < 500 && callsMade().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", here.c_str(), 1);
  OpenWithSystem(u"Vexlane.url");
  OpenWithSystem(u"-vex LANE.URL");
  waitForCalls(1);
  setenv("PATH", "/nonexistent", 1);
  OpenWithSystem(u"-Vex lane.url");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time for a call that should not come
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(callsMade(), std::vector<std::string>{"1 " + (here / "-Vex lane.url").string()});
}
