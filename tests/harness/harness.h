#pragma once
// Headless game tests. Derive a fixture from GameHarness (or use it directly with TEST_F):
//
//   #include "harness/harness.h"
//
//   TEST_F(GameHarness, EscLeavesTheMenu) {
//     UseScratchGameFolder();                  // config.cfg, scores.dat, ... land in a temp copy
//     TTestHooks::OnFrame([](int frame) {      // after every FlipBuffers
//       if (frame == 3) TTestHooks::PressKey(KeyEscape);
//       if (frame == 200) EndProgram(7);       // stops the run from inside
//     });
//     EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 7);
//   }
//
// SetUp selects SDL's dummy video and audio drivers (no X server, no sound card), resets every
// test hook, turns on the virtual clock (time moves only through WaitForTicks, SleepMillis and
// TTestHooks::AdvanceTime, from 1000 ms) and makes EndProgram throw TProgramEnd, then starts the
// platform. Scripted input: TTestHooks::PressKey/HoldKey/Click/MoveMouse/SetJoystick/SetFocus.
// TearDown puts the battle and the campaign back as the program starts them (ResetLevelState)
// and drops the menus a GameMain made, so a test leaves nothing for the next: CTest runs each
// program whole, shuffled, from the build's game folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "harness/temp_folder.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/test_hooks.h"

class GameHarness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `body`; answers the code EndProgram was called with, or nothing when `body` returned.
  static std::optional<int> RunUntilEnd(const std::function<void()>& body);

  // Screens that wait for a key without flipping (the story pages' hold, the tutorial) get Space
  // every fifth of a second of waiting, since a screen may clear a key it got before it waits.
  static void AnswerScreensThatWait();

  // Makes a temporary folder the current one, holding links to everything in the game folder
  // except the files the game writes; TearDown goes back and removes it.
  void UseScratchGameFolder();
  // An empty temporary folder made the current one; removed by TearDown.
  void UseEmptyFolder();

 private:
  void EnterTempFolder();
  std::optional<TTempFolder> tempFolder_;
};
