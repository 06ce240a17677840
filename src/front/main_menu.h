#pragma once
// The main menu: five buttons on the left and a panel that slides out to the right with one
// of four pages (options, statistics, play, credits). Its widgets hold the player's options
// for the whole run; its Run never returns. The widgets and the panel's state are the core's
// TMainMenuState, which the battle and the shared screens read through gMainMenu.
#include <memory>

#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "platform/text.h"

class TMainMenu : public TMainMenuState {
 public:
  virtual int Draw();
  [[noreturn]] void Run();
  // Loads the tables and settings and builds every widget: the first half of Run.
  virtual int SetUp();
  // One pass of the menu loop; answers after the flip, before help and the exit question.
  virtual int Frame();
  virtual int FocusButton();
  virtual int MoveMouseTo(const std::shared_ptr<TButton>& button, int xOffset);
  virtual int Update();
  // One frame of the panel's movement.
  virtual int SlidePanel();
  virtual int OptionsPage();
  virtual int PlayPage();
  virtual int StatisticsPage();
  virtual int CreditsPage();
  virtual int FadeOut();
  virtual int FadeIn();
  virtual int YesNo(const Text& text);
  virtual int StartGame(int continueSaved);

 private:
  // The five panel buttons drawn without taking a click (fades and the question box).
  void DrawIdleButtons();
  // One frame of a fade: the menu as it stands, under a black cover of the given alpha.
  void FadeFrame(float alpha);
};

extern const Text gVersionText;
