#pragma once
// The main menu: five buttons on the left and a panel that slides out to the right with one
// of four pages (options, statistics, play, credits). Its widgets hold the player's options
// for the whole run; its Run never returns.
#include <array>
#include <memory>

#include "platform/image.h"
#include "platform/text.h"
#include "shell/menu_widgets.h"

class TMainMenu {
 public:
  // Pages of the sliding panel.
  enum : int { kNoPage = 0, kOptionsPage = 1, kStatisticsPage = 2, kPlayPage = 3, kCreditsPage = 4 };
  // Panel buttons pressed in a frame.
  enum : int { kActionPlay = 1, kActionOptions = 2, kActionStatistics = 3, kActionExit = 4, kActionHelp = 6 };
  // Where the panel stands: closed 130, open 400.
  static constexpr int kPanelClosed = 130;
  static constexpr int kPanelOpen = 400;

  virtual ~TMainMenu() = default;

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

 private:
  // The five panel buttons drawn without taking a click (fades and the question box).
  void DrawIdleButtons();
};

extern std::shared_ptr<TMainMenu> gMainMenu;
extern const Text gVersionText;
