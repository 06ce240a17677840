#pragma once
// What the main menu holds for the whole run and the rest of the game reads: its widgets,
// which keep the player's options (volumes, brightness, density, talk, infantry, windowed),
// the panel's place, which panel-relative widgets follow, and the menu backdrop, which the
// level run leaves its last battle frame in. The menu's own code is front/main_menu.h.
#include <array>
#include <memory>

#include "core/menu_widgets.h"
#include "platform/image.h"

class TMainMenuState {
 public:
  // Pages of the sliding panel.
  enum : int { kNoPage = 0, kOptionsPage = 1, kStatisticsPage = 2, kPlayPage = 3, kCreditsPage = 4 };
  // Panel buttons pressed in a frame.
  enum : int { kActionPlay = 1, kActionOptions = 2, kActionStatistics = 3, kActionExit = 4, kActionHelp = 6 };
  // Where the panel stands: closed 130, open 400.
  static constexpr int kPanelClosed = 130;
  static constexpr int kPanelOpen = 400;

  virtual ~TMainMenuState();

  TImagePtr menuBackImage;
  TImagePtr panelImage;
  // The menu background, or the last battle frame grabbed by the level run.
  TImagePtr backImage;
  std::shared_ptr<TButton> playButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> exitButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> optionsButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> helpButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> statisticsButton = std::make_shared<TButton>();
  int action = 0;
  std::shared_ptr<TButton> creditsButton = std::make_shared<TButton>();
  int page = kNoPage;
  int click = 0;
  std::shared_ptr<TCheckBox> onePlayerBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> twoPlayersBox = std::make_shared<TCheckBox>();
  std::array<std::shared_ptr<TCheckBox>, 4> difficultyBoxes{
      std::make_shared<TCheckBox>(), std::make_shared<TCheckBox>(), std::make_shared<TCheckBox>(),
      std::make_shared<TCheckBox>()};
  std::shared_ptr<TCheckBox> tableOnePlayerBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> tableTwoPlayersBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TButton> defaultButton = std::make_shared<TButton>();
  std::shared_ptr<TCheckBox> infantryBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> talkBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TCheckBox> windowedBox = std::make_shared<TCheckBox>();
  std::shared_ptr<TSlider> musicSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> effectsSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> brightnessSlider = std::make_shared<TSlider>();
  std::shared_ptr<TSlider> densitySlider = std::make_shared<TSlider>();
  int targetPage = kNoPage;
  int panelX = kPanelClosed;
  int panelSpeed = 0;
  int panelRest = 0;
  // 0 closing or closed, 1 opening, 2 bouncing back, 3 bouncing out, 4 open and at rest.
  int slidePhase = 0;
  int focus = 0;         // panel button 1..5, 0 before the first key
  int chapterFocus = 0;  // play page: 0 the play button, 1..4 the chapter icons
  std::shared_ptr<TButton> startButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> continueButton = std::make_shared<TButton>();
  std::array<std::shared_ptr<TChapterIcon>, 4> chapterIcons{
      std::make_shared<TChapterIcon>(), std::make_shared<TChapterIcon>(), std::make_shared<TChapterIcon>(),
      std::make_shared<TChapterIcon>()};
  TImagePtr yesNoImage;
  std::shared_ptr<TButton> yesButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> noButton = std::make_shared<TButton>();
  int exitRequested = 0;
  int helpRequested = 0;
};

// The main menu while the game runs (a TMainMenu); none before start-up builds it.
extern std::shared_ptr<TMainMenuState> gMainMenu;
