/*
 * Runs the menu: Run sets everything up once and then repeats Frame, which draws, reads the click
 * and lets the buttons act on it. A page button merely records the wanted page in targetPage;
 * SlidePanel shuts the panel, swaps the page and slides it out again. Exit is a request too,
 * answered at the end of the frame. Because Draw runs before the new click is read, an open page
 * reacts to the click of the frame before.
 */
#include "front/main_menu.h"

#include "core/campaign.h"
#include "core/damaged_file.h"
#include "core/display.h"
#include "core/exit_routine.h"
#include "core/joystick_keys.h"
#include "core/menu_frame.h"
#include "core/progress_file.h"
#include "core/resource_cache.h"
#include "core/score_tables.h"
#include "core/settings_files.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/timing.h"

const Text gVersionText = u"v1.07";

namespace {

// A click of this frame: the left button, else Enter or a joystick button.
int FrameClick() {
  const int c = MouseClickCount(1);
  if (c != 0) return c;
  return KeyPressCount(KeyEnter) != 0 || JoyAnyButton(1, 0) != 0 ? 1 : 0;
}

}  // namespace

int TMainMenu::SetUp() {
  ReleaseDamagedFiles();
  LoadScores();
  CheckProgressFile();
  SetAsideUnreadable(gConfigPath, u"settings");
  // With no settings file present the defaults are written first, so a first run goes through the
  // same read below as any other.
  if (!PathExists(gConfigPath) && !WriteSettings(TSettings())) PrintLine("Could not write config.cfg");
  Text fault;
  const TSettings settings = ReadSettings(&fault);
  if (!fault.empty()) ReportDamagedFile(gConfigPath, u"settings", fault);
  PrintLine(u"dif=" + IntToText(settings.difficulty));
  gDifficulty = settings.difficulty;
  gChapterReached = settings.chapterReached;
  gMusicVolume = settings.musicVolume;
  gEffectsVolume = settings.effectsVolume;
  gMedalChapter1 = settings.medalChapter1;
  gMedalChapter2 = settings.medalChapter2;
  gMedalChapter3 = settings.medalChapter3;
  gMedalComplete = settings.medalComplete;

  panelX = kPanelClosed;
  panelSpeed = panelRest = slidePhase = exitRequested = 0;

  yesNoImage = CachedImage(u"YesNo");
  yesButton->Init(u"Yes", 373, 408, 0, 0, 0, 0, u"");
  noButton->Init(u"No", 513, 408, 0, 0, 0, 0, u"");
  const char16_t* chapterNames[] = {u"jungle", u"city", u"winter", u"desert"};
  for (int i = 0; i < 4; ++i) chapterIcons[i]->Init(chapterNames[i], 545 + 60 * i, 465, 1);

  playButton->Init(u"Play", 200, 400, 0, 0, 1, 0, u"Button");
  optionsButton->Init(u"Options", 200, 450, 0, 0, 1, 0, u"Button");
  statisticsButton->Init(u"Statistics", 200, 500, 0, 0, 1, 0, u"Button");
  helpButton->Init(u"HelpB", 200, 550, 0, 0, 1, 0, u"Button");
  exitButton->Init(u"Exit", 200, 600, 0, 0, 1, 0, u"Button");

  // The page's frame, between the console's edge and the panel's grip, runs from x 524 to 784
  // of the widgets' own coordinates: the wide buttons stand centred in it, and the campaign
  // buttons end where they end.
  defaultButton->Init(u"Default", 540, 615, 0, 0, 1, 1, u"Button");
  creditsButton->Init(u"Credits", 540, 605, 0, 0, 1, 1, u"Button");
  startButton->Init(u"StartText", 600, 615, 0, 0, 0, 1, u"");
  continueButton->Init(u"ContinueGame", 580, 615, 0, 0, 0, 1, u"");

  onePlayerBox->Init(730, 390, 1, 1);
  twoPlayersBox->Init(730, 420, 0, 1);
  tableOnePlayerBox->Init(655, 383, 1, 1);
  tableTwoPlayersBox->Init(655, 403, 0, 1);
  const int boxX[] = {620, 620, 670, 670};
  const int boxY[] = {550, 580, 550, 580};
  // At most one box starts checked: a difficulty of 3 checks the third, at 670, 550.
  for (int i = 0; i < 4; ++i) difficultyBoxes[i]->Init(boxX[i], boxY[i], gDifficulty == i + 1 ? 1 : 0, 1);
  infantryBox->Init(730, 560, settings.infantry, 1);
  // Taken back from the box after its Init, so the flag and the box start out agreeing.
  gInfantryOption = infantryBox->checked;
  talkBox->Init(730, 530, settings.talk, 1);
  windowedBox->Init(730, 590, settings.windowed, 1);

  musicSlider->Init(690, 440, gMusicVolume, 1);
  effectsSlider->Init(690, 410, gEffectsVolume, 1);
  densitySlider->Init(690, 470, settings.density, 1);
  brightnessSlider->Init(690, 500, settings.brightness, 1);

  menuBackImage = CachedImage(u"MenuBack");
  panelImage = CachedImage(u"PanelBut");
  backImage = CachedImage(u"BackImage");
  PlayMusic(1);
  if (gCursor) gCursor->Init(u"cursor", u"Shad1", u"Shad2");
  action = 0;
  gScorePlayer1 = gScorePlayer2 = 0;
  gSoundResume = 0;
  return 0;
}

void TMainMenu::Run() {
  SetUp();
  // The loop has no exit of its own; the program ends from inside Frame.
  for (;;) Frame();
}

int TMainMenu::Frame() {
  ClearScreen();
  SetDrawOrigin(0, 0);
  Draw();
  click = FrameClick();
  Update();
  if (KeyPressCount(KeyDown) != 0 || JoyStickDown(1, 0) != 0) {
    // The focus runs from 1 to 5 and wraps: down from 5 gives 1, and up from 1 gives 5.
    focus = focus + 1 > 5 ? 1 : focus + 1;
    FocusButton();
  }
  if (KeyPressCount(KeyUp) != 0 || JoyStickUp(1, 0) != 0) {
    focus = focus - 1 < 1 ? 5 : focus - 1;
    FocusButton();
  }
  EndMenuFrame(helpRequested, true);
  if (exitRequested != 0) {
    if (YesNo(StringTableText(19)) == 1) {
      targetPage = kNoPage;
      slidePhase = 0;
      // Saving has to come before EndProgram, after which nothing more here runs.
      SaveConfig();
      ClearScreen();
      FlipBuffers();
      OpenUrlFile(u"Vexlane.url");
      EndProgram(0);
    }
    // After a "no" the request is dropped, or the question would come back on the next frame.
    exitRequested = 0;
  }
  return 0;
}

int TMainMenu::Draw() {
  HandleFocusLoss();
  UpdateMusic();
  SetDrawColor(255, 255, 255);
  DrawImageFrame(backImage, 50.0f, 0.0f);
  DrawImageFrame(panelImage, static_cast<float>(panelX), 355.0f);
  // The page methods handle clicks as well as drawing, so Draw is not passive. Code that draws the
  // menu merely as a backdrop has to zero `click` first, as YesNo and StartGame do.
  switch (page) {
    case kOptionsPage: OptionsPage(); break;
    case kStatisticsPage: StatisticsPage(); break;
    case kPlayPage: PlayPage(); break;
    case kCreditsPage: CreditsPage(); break;
    default: break;
  }
  // Painted after the panel and its page, so it covers whatever part of them lies beneath it.
  DrawImageFrame(menuBackImage, 0.0f, 0.0f);
  DrawMouseShadow(gLogoImage, 585.0f, 50.0f, 0, 0.005f);
  // Right-aligned, ending 40 pixels from the screen's edge: on a screen 1024 wide, a text 60 wide
  // starts at 924.
  DrawTextAt(gVersionText, static_cast<float>(gScreenWidth - MeasureTextWidth(gVersionText) - 40), 710.0f);
  if (gMedalChapter1 != 0) DrawImageShadowed(CachedImage(u"MedalChapter1"), 50, 40);
  if (gMedalChapter2 != 0) DrawImageShadowed(CachedImage(u"MedalChapter2"), 150, 40);
  if (gMedalChapter3 != 0) DrawImageShadowed(CachedImage(u"MedalChapter3"), 250, 60);
  if (gMedalComplete != 0) DrawImageShadowed(CachedImage(u"MedalComplete"), 360, 60);
  return 0;
}

int TMainMenu::Update() {
  action = 0;
  if (playButton->Update(click) == 1) action = kActionPlay;
  if (optionsButton->Update(click) == 1) action = kActionOptions;
  if (statisticsButton->Update(click) == 1) action = kActionStatistics;
  if (helpButton->Update(click) == 1) action = kActionHelp;
  if (exitButton->Update(click) == 1) action = kActionExit;
  if (action > 0) {
    chapterFocus = 0;
    PlaySfx(u"button_snd", 0.0f);
  }
  // A page's own button closes it again.
  auto ask = [this](int wanted) {
    targetPage = wanted;
    // Drops whatever stage the slide had reached; SlidePanel starts a new one from the closed
    // position.
    slidePhase = 0;
    if (page == wanted) targetPage = kNoPage;
  };
  switch (action) {
    case kActionPlay: ask(kPlayPage); break;
    case kActionOptions: ask(kOptionsPage); break;
    case kActionStatistics: ask(kStatisticsPage); break;
    case kActionExit:
      exitRequested = 1;
      action = 0;
      break;
    case kActionHelp: helpRequested = 1; break;
    default: break;
  }
  return SlidePanel();
}

// Moves the panel one step per call. While page and targetPage differ it heads for the closed
// position; once shut, panelRest counts the frames until it may open. slidePhase then runs from 1
// to 4: sliding out, springing back, creeping out again, at rest.
int TMainMenu::SlidePanel() {
  if (page != targetPage) panelSpeed = -15;
  panelX += panelSpeed;
  if (panelX <= kPanelClosed) {
    panelX = kPanelClosed;
    panelSpeed = 0;
    ++panelRest;
    // The page changes while the panel is shut. With panelRest counting from 0, the swap comes on
    // the 11th closed frame and the slide out starts on the 21st.
    if (panelRest > 10) page = targetPage;
    if (targetPage > 0 && panelRest > 20) {
      panelSpeed = 15;
      panelRest = 0;
      slidePhase = 1;
    }
  }
  if (panelX > kPanelOpen && slidePhase == 0) {
    panelX = kPanelOpen;
    panelSpeed = 0;
  }
  if (panelX > kPanelOpen && slidePhase == 1) {
    panelX = kPanelOpen;
    slidePhase = 2;
    // The rebound goes back 2 a frame until it is more than 15 short of open, which takes 8 frames
    // and ends 16 short. It then returns at 1 a frame, and passing the open position snaps the
    // panel there.
    panelSpeed = -2;
  }
  if (panelX < kPanelOpen - 15 && slidePhase == 2) {
    slidePhase = 3;
    panelSpeed = 1;
  }
  if (panelX > kPanelOpen && slidePhase == 3) {
    panelSpeed = 0;
    panelX = kPanelOpen;
    slidePhase = 4;
  }
  if (page == kNoPage && targetPage == kNoPage) {
    panelX = kPanelClosed;
    // 50 is already past both waits above, so the next page asked for starts sliding out at once.
    panelRest = 50;
  }
  return 0;
}

int TMainMenu::FocusButton() {
  const std::shared_ptr<TButton> buttons[] = {playButton, optionsButton, statisticsButton, helpButton, exitButton};
  // Focus just puts the mouse pointer on the button. Enter counts as a click in FrameClick, so the
  // keyboard and the joystick press buttons by the same path as the mouse.
  if (focus >= 1 && focus <= 5) MoveMouseTo(buttons[focus - 1], 0);
  return 0;
}

int TMainMenu::MoveMouseTo(const std::shared_ptr<TButton>& button, int xOffset) {
  SetMousePosition(button->x + button->w / 2 + xOffset, button->y + button->h / 2);
  return 0;
}

void TMainMenu::DrawIdleButtons() {
  // A click of 0 draws the buttons without letting them be pressed.
  for (const auto& button : {playButton, optionsButton, statisticsButton, helpButton, exitButton}) button->Update(0);
}

void TMainMenu::FadeFrame(float alpha) {
  ClearScreen();
  SetDrawAlpha(1.0f);
  Draw();
  DrawIdleButtons();
  MenuFrameHook();
  DrawMenuOverlay();
  DrawBlackVeil(alpha);
  FlipBuffers();
  WaitForTicks(gFrameTimer);
}

int TMainMenu::FadeOut() {
  for (float alpha = 0.0f; alpha <= 1.0f; alpha += 0.05f) FadeFrame(alpha);
  // Steps of 0.05 do not add up exactly in floating point, so the loop may end just short of full
  // black. This closing frame is fully black either way.
  ClearScreen();
  SetDrawOrigin(0, 0);
  DrawBlackVeil(1.0f);
  FlipBuffers();
  return 0;
}

int TMainMenu::FadeIn() {
  // Closes the panel before the first visible frame. A page wanted after the fade must be asked
  // for after this call, as StartGame does for the statistics.
  page = targetPage = kNoPage;
  slidePhase = 0;
  for (float alpha = 1.0f; alpha >= 0.0f; alpha -= 0.05f) FadeFrame(alpha);
  SetDrawAlpha(1.0f);
  SetDrawColor(255, 255, 255);
  // Drawn but not flipped: the Frame whose Draw led to StartGame goes on from here and does the
  // flip.
  ClearScreen();
  Draw();
  for (const auto& button : {playButton, optionsButton, statisticsButton, exitButton}) button->Update(0);
  return 0;
}

// Blocks in a loop of its own until there is an answer: 1 for yes, 0 for no or Esc.
int TMainMenu::YesNo(const Text& text) {
  int answer = -1;
  ClearKeyState();
  RearmJoystick(0);
  click = 0;
  while (answer == -1) {
    ClearScreen();
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(1.0f);
    click = 0;
    // The click goes into a local while the member stays 0, so the two answer buttons see it and
    // the page drawn behind them does not. It is read before ClearKeyState, which would discard an
    // Enter press.
    const int c = FrameClick();
    // Left and right put the pointer on an answer, which a later Enter or joystick button then
    // clicks.
    if (KeyPressCount(KeyLeft) != 0 || JoyStickLeft(1, 0) != 0) MoveMouseTo(yesButton, 0);
    if (KeyPressCount(KeyRight) != 0 || JoyStickRight(1, 0) != 0) MoveMouseTo(noButton, 0);
    // Esc is read before the clearing too, or a press that came during the flip would be lost.
    const bool escape = KeyPressCount(KeyEscape) != 0;
    ClearKeyState();
    RearmJoystick(0);
    Draw();
    DrawIdleButtons();
    DrawMouseShadow(yesNoImage, 345.0f, 286.0f, 0, 0.01f);
    MenuFrameHook();
    DrawImageFrame(yesNoImage, 345.0f, 286.0f);
    DrawTextAt(text, static_cast<float>(500 - MeasureTextWidth(text) / 2), 350.0f);
    if (yesButton->Update(c) == 1) answer = 1;
    if (noButton->Update(c) == 1) answer = 0;
    DrawMenuOverlay();
    if (escape || KeyPressCount(KeyEscape) != 0) answer = 0;
    if (KeyPressCount(KeyEnter) != 0) answer = 1;
    RearmJoystick(0);
    FlipBuffers();
  }
  // Clears the press that gave the answer, so the menu does not take it as a new click.
  ClearKeyState();
  RearmJoystick(0);
  click = 0;
  return answer;
}
