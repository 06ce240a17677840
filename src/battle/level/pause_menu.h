#pragma once
// The menu Esc opens during a level: the battle stands still (game clock and effect sounds
// paused, the music plays on) behind four buttons. Run answers 1 to go back to the game and 2
// to leave the level for the main menu; a confirmed exit ends the program inside it.
#include <memory>

#include "core/menu_widgets.h"
#include "platform/image.h"
#include "platform/text.h"

class TPauseMenu {
 public:
  enum : int { kResume = 1, kMainMenu = 2, kExit = 4 };

  virtual ~TPauseMenu() = default;
  virtual int Init();
  // The frozen battlefield, the grabbed frame over it and the menu's frame.
  virtual int DrawGameBehind();
  virtual int Run();
  virtual int MoveMouseTo(const std::shared_ptr<TButton>& button, int xOffset);
  virtual int FadeIn();
  virtual int FadeOut();
  virtual int YesNo(const Text& line1, const Text& line2);

  int click = 0;
  std::shared_ptr<TButton> resumeButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> mainMenuButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> exitButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> helpButton = std::make_shared<TButton>();
  int focus = 1;  // 1 back to the game, 2 main menu, 3 help, 4 exit
  TImagePtr yesNoImage;
  std::shared_ptr<TButton> yesButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> noButton = std::make_shared<TButton>();
  int helpRequested = 0;

 private:
  // The four buttons drawn without taking a click, then the spotlight, logo and pointer.
  void DrawIdleButtons();
  // One faded frame of the menu under a black cover of the given alpha.
  void FadeFrame(float alpha);
};

extern std::shared_ptr<TPauseMenu> gPauseMenu;
