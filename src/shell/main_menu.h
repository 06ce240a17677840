#pragma once
// The main menu. Its widgets hold the player's options for the whole run.
#include <memory>

#include "platform/image.h"
#include "shell/menu_widgets.h"

class TMainMenu {
 public:
  virtual ~TMainMenu() = default;

  std::shared_ptr<TSlider> musicSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> effectsSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> brightnessSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> densitySlider = std::make_shared<TSlider>();
  std::shared_ptr<TCheckBox> talkBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> infantryBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> windowedBox = std::make_shared<TCheckBox>();
  // The menu backdrop, or the last battle frame grabbed by the level run.
  TImagePtr backImage;
};

extern std::shared_ptr<TMainMenu> gMainMenu;
