#pragma once
// The pause menu over the frozen battle. Run answers 2 when the player leaves to the main menu.
#include <memory>

class TPauseMenu {
 public:
  virtual ~TPauseMenu() = default;
  virtual int Run();
};

extern std::shared_ptr<TPauseMenu> gPauseMenu;
