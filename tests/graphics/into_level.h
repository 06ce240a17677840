#pragma once
// Drives the real game from its start into chapter 1 level 1 as a player would: the splash
// screens skipped, then Play and Start clicked on the main menu. `onMenu` sees each main-menu
// frame (its number from 1; Play is clicked after the 10th), `onLevel` each frame once the level
// is set up (from 1).
#include <functional>
#include <memory>
#include <utility>

#include "battle/map/map.h"
#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "platform/test_hooks.h"

inline void DriveIntoLevel(std::function<void(int)> onMenu, std::function<void(int)> onLevel) {
  auto clickOn = [](const std::shared_ptr<TButton>& b) {
    TTestHooks::Click(1, b->x + PanelShift(b->panelRelative) + b->w / 2, b->y + b->h / 2);
  };
  // Counted outside the callback, which the hooks may copy.
  auto frames = std::make_shared<std::pair<int, int>>(0, 0);
  TTestHooks::OnFrame([=](int) {
    auto& [menuFrames, levelFrames] = *frames;
    if (!gMainMenu || !gMainMenu->menuBackImage) {
      TTestHooks::PressKey(KeySpace);  // skips the splash screens
      return;
    }
    if (gMap) {
      onLevel(++levelFrames);
      return;
    }
    onMenu(++menuFrames);
    if (menuFrames == 10) clickOn(gMainMenu->playButton);
    if (menuFrames == 70) clickOn(gMainMenu->startButton);  // the play page has slid in
  });
}
