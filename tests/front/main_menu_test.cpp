// The main menu: the panel's slide, keyboard focus, the question box, the exit, and what its pages show and take.
#include <functional>
#include <ostream>

#include <SDL.h>

#include "core/campaign.h"
#include "core/display.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "core/score_tables.h"
#include "core/string_table.h"
#include "core/settings_files.h"
#include "menu_fixture.h"
#include "platform/font.h"
#include "platform/input.h"

namespace {

struct TPanelState {
  int x, page, phase;
  bool operator==(const TPanelState&) const = default;
};

std::vector<TPanelState> Slide(TMainMenu* menu, int frames) {
  std::vector<TPanelState> states;
  for (int i = 0; i < frames; ++i) {
    menu->SlidePanel();
    states.push_back({menu->panelX, menu->page, menu->slidePhase});
  }
  return states;
}

// What a panel button does before the slide: ask for its page, or close it when it is open.
void Ask(TMainMenu* menu, int page) {
  menu->targetPage = page;
  menu->slidePhase = 0;
  if (menu->page == page) menu->targetPage = TMainMenu::kNoPage;
}

}  // namespace

TEST_F(MenuTest, AClosedPanelOpensAtOnceBouncesAndSettles) {
  Slide(menu, 1);  // the menu's first frame: closed and at rest
  Ask(menu, TMainMenu::kOptionsPage);
  const auto states = Slide(menu, 50);
  EXPECT_EQ(states[0], (TPanelState{130, 1, 1}));  // the page switches in the same frame
  for (int i = 1; i <= 18; ++i) EXPECT_EQ(states[i].x, 130 + 15 * i) << i;
  EXPECT_EQ(states[18], (TPanelState{400, 1, 1}));  // there on the 19th frame
  EXPECT_EQ(states[19], (TPanelState{400, 1, 2}));
  EXPECT_EQ(states[20].x, 398);
  EXPECT_EQ(states[27], (TPanelState{384, 1, 3}));  // back 2 a frame to 384
  EXPECT_EQ(states[28].x, 385);                     // then out 1 a frame
  EXPECT_EQ(states[43], (TPanelState{400, 1, 3}));
  EXPECT_EQ(states[44], (TPanelState{400, 1, 4}));
  EXPECT_EQ(states[49], (TPanelState{400, 1, 4}));
}

TEST_F(MenuTest, AnOpenPagesButtonClosesThePanelForGood) {
  Slide(menu, 1);
  Ask(menu, TMainMenu::kOptionsPage);
  Slide(menu, 60);
  Ask(menu, TMainMenu::kOptionsPage);
  const auto states = Slide(menu, 60);
  EXPECT_EQ(states[16].x, 145);
  EXPECT_EQ(states[17].x, 130);
  EXPECT_EQ(states.back(), (TPanelState{130, 0, 0}));
  EXPECT_EQ(menu->panelRest, 50);
}

TEST_F(MenuTest, AnotherPagesButtonClosesThePanelSwitchesWhileItRestsAndOpensAgain) {
  Slide(menu, 1);
  Ask(menu, TMainMenu::kOptionsPage);
  Slide(menu, 60);
  Ask(menu, TMainMenu::kStatisticsPage);
  const auto states = Slide(menu, 90);
  EXPECT_EQ(states[17], (TPanelState{130, 1, 0}));  // 18 frames to close
  EXPECT_EQ(states[26].page, 1);
  EXPECT_EQ(states[27].page, 2);  // switches on the 11th frame of rest
  EXPECT_EQ(states[37], (TPanelState{130, 2, 1}));
  EXPECT_EQ(states[38].x, 145);  // and moves out again after the 21st
  EXPECT_EQ(states.back(), (TPanelState{400, 2, 4}));
}

TEST_F(MenuTest, ArrowKeysMoveThePointerOverThePanelButtonsAndWrap) {
  TTestHooks::OnFrame([&](int) { TTestHooks::PressKey(KeyDown); });
  const int buttonY[] = {400, 450, 500, 550, 600};
  TTestHooks::PressKey(KeyDown);
  for (int i = 0; i < 6; ++i) {
    menu->Frame();
    EXPECT_EQ(GetMouseX(), 250) << i;
    EXPECT_EQ(GetMouseY(), buttonY[i % 5] + 20) << i;
  }
  // Up from the start goes to the last one.
  TTestHooks::OnFrame(nullptr);
  ClearKeyState();
  menu->focus = 0;
  TTestHooks::PressKey(KeyUp);
  menu->Frame();
  EXPECT_EQ(GetMouseY(), 620);
}

TEST_F(MenuTest, TheQuestionBoxAnswersByKeysAndClicks) {
  // Each step runs after one flip of the box; the box clears the input as it opens.
  struct Case {
    const char* what;
    std::vector<std::function<void()>> steps;
    int want;
  };
  const Case cases[] = {
      {"Left then Enter clicks yes", {[] { TTestHooks::PressKey(KeyLeft); }, [] { TTestHooks::PressKey(KeyEnter); }}, 1},
      {"Right then Enter clicks no", {[] { TTestHooks::PressKey(KeyRight); }, [] { TTestHooks::PressKey(KeyEnter); }},
       0},
      {"a click on no", {[] { TTestHooks::Click(1, 550, 420); }}, 0},
      {"a click on yes", {[] { TTestHooks::Click(1, 400, 420); }}, 1},
      {"a click beside both, then on yes", {[] { TTestHooks::Click(1, 480, 420); }, [] {
         TTestHooks::Click(1, 400, 420);
       }},
       1},
  };
  for (const Case& c : cases) {
    TTestHooks::MoveMouse(10, 10);
    size_t next = 0;
    TTestHooks::OnFrame([&](int) {
      if (next < c.steps.size()) c.steps[next++]();
    });
    EXPECT_EQ(menu->YesNo(u"Really?"), c.want) << c.what;
    EXPECT_EQ(next, c.steps.size()) << c.what;
  }
}

TEST_F(MenuTest, EscInTheQuestionBoxAnswersNo) {
  // Esc comes between two frames, as a player's key does; were it lost, the click on yes two
  // frames later would end the box.
  TTestHooks::MoveMouse(400, 420);
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    if (++flips == 1) TTestHooks::PressKey(KeyEscape);
    if (flips == 3) TTestHooks::Click(1, 400, 420);
  });
  EXPECT_EQ(menu->YesNo(u"Really?"), 0);
  EXPECT_EQ(flips, 2);
}

TEST_F(MenuTest, ExitAnsweredNoStaysAndYesSavesAndEndsWithZero) {
  UseEmptyFolder();
  menu->SetUp();
  for (const auto& b : {menu->playButton, menu->optionsButton, menu->statisticsButton, menu->helpButton,
                        menu->exitButton})
    b->w = 100, b->h = 40;
  Place(menu->yesButton, 373, 408, 80, 30);
  Place(menu->noButton, 513, 408, 80, 30);

  TTestHooks::Click(1, 250, 620);  // Exit
  int frame = 0;
  TTestHooks::OnFrame([&](int) {
    if (++frame == 2) TTestHooks::PressKey(KeyRight);
    if (frame == 3) TTestHooks::PressKey(KeyEnter);
  });
  EXPECT_FALSE(RunUntilEnd([&] { menu->Frame(); }).has_value());
  EXPECT_EQ(menu->exitRequested, 0);

  menu->musicSlider->value = 0.3f;
  TTestHooks::Click(1, 250, 620);
  frame = 0;
  TTestHooks::OnFrame([&](int) {
    if (++frame == 2) TTestHooks::PressKey(KeyLeft);
    if (frame == 3) TTestHooks::PressKey(KeyEnter);
  });
  EXPECT_EQ(RunUntilEnd([&] { menu->Frame(); }), 0);
  EXPECT_EQ(ReadSettings().musicVolume, 0.3f);
  EXPECT_TRUE(std::filesystem::exists("scores.dat"));
}

TEST_F(MenuTest, ThePlayPageStartsNothingWhileThePanelIsFarIn) {
  UseEmptyFolder();
  menu->page = TMainMenu::kPlayPage;
  menu->targetPage = TMainMenu::kPlayPage;
  Place(menu->startButton, 610, 615, 100, 30);
  menu->startButton->panelRelative = 1;
  menu->panelX = 250;  // shift -200
  TTestHooks::MoveMouse(610 - 200 + 50, 630);
  menu->click = 1;
  gChapter = 3;
  menu->PlayPage();
  EXPECT_EQ(gChapter, 1);  // the click was taken, the game not started
  EXPECT_EQ(menu->page, TMainMenu::kPlayPage);
}

TEST_F(MenuTest, RightAndLeftOnThePlayPageVisitTheChapterIconsAndThePlayButton) {
  for (int i = 0; i < 4; ++i) {
    menu->chapterIcons[i]->x = 545 + 60 * i;
    menu->chapterIcons[i]->y = 465;
    menu->chapterIcons[i]->w = menu->chapterIcons[i]->h = 50;
  }
  for (int i = 0; i < 5; ++i) {
    TTestHooks::PressKey(KeyRight);
    menu->PlayPage();
    FlipBuffers();
  }
  EXPECT_EQ(GetMouseX(), 725 + 25 - 50);
  EXPECT_EQ(GetMouseY(), 465 + 25);
  for (int i = 0; i < 5; ++i) {
    TTestHooks::PressKey(KeyLeft);
    menu->PlayPage();
    FlipBuffers();
  }
  EXPECT_EQ(GetMouseX(), 250);
  EXPECT_EQ(GetMouseY(), 420);
}

TEST_F(MenuTest, TheStatisticsPageShowsOnlyRowsScoringAboveZero) {
  const std::string font = std::string(GM_GAME_DIR) + "/media/font.ttf";
  gFontNormal = LoadDrawFont(FromUtf8(font), 15);
  gFontSmall = LoadDrawFont(FromUtf8(font), 14);
  // Scores compare as texts against "0": a blank, a zero or a negative score is an empty row.
  const struct {
    const char16_t* score;
    bool shown;
  } rows[gScoreRows] = {{u"950", true}, {u"0", false}, {u"1", true},  {u"", false},
                        {u"-3", false}, {u"40", true}, {u"0", false}, {u"5", true}};
  for (int row = 1; row <= gScoreRows; ++row) {
    gScoresOnePlayer[row][1] = u"Ace";
    gScoresOnePlayer[row][2] = rows[row - 1].score;
  }
  gNewRowOnePlayer = 0;
  menu->tableOnePlayerBox->checked = 1;
  menu->tableTwoPlayersBox->checked = 0;
  menu->panelX = 400;  // open: the rows start 95 pixels right of the panel's shift
  SetClearColor(0, 0, 0);
  ClearScreen();
  menu->StatisticsPage();
  FlipBuffers();
  for (int row = 1; row <= gScoreRows; ++row) {
    int lit = 0;
    for (int y = 410 + 20 * row; y < 428 + 20 * row; ++y)
      for (int x = 490; x < 720; ++x) {
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(TTestHooks::ReadPixel(x, y, r, g, b));
        lit += r + g + b > 200;
      }
    EXPECT_EQ(lit > 0, rows[row - 1].shown) << "row " << row << " scoring \"" << ToUtf8(Text(rows[row - 1].score)) << "\"";
  }
  for (auto& row : gScoresOnePlayer) row = {};
  SetDrawFont(nullptr);
  gFontNormal = nullptr;
  gFontSmall = nullptr;
}

// The menu as the game sets it up, with the shipped art and texts and the panel open.
class MenuLayoutTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseScratchGameFolder();
    LoadStringTable();
    LoadGameFonts();
    gResourceCache = std::make_shared<TResourceCache>();
    RegisterResourceCatalogue(*gResourceCache);
    gResourceCache->LoadGroup(u"Menu");
    SetAutoCenterAnchor(true);
    gResourceCache->LoadGroup(u"Tanks");
    SetAutoCenterAnchor(false);
    menu->SetUp();
    menu->panelX = TMainMenu::kPanelOpen;
  }
  void TearDown() override {
    SetDrawFont(nullptr);
    gFontSmall = gFontNormal = gFontLarge = nullptr;
    gResourceCache.reset();
    MenuTest::TearDown();
  }
};

// The page's frame is the brass brackets on the panel: x 524..784 and y 371..674 of the
// widgets' own coordinates. Every button of a page stands inside it.
TEST_F(MenuLayoutTest, EveryPageButtonStandsInsideThePagesFrame) {
  const struct {
    const char* what;
    std::shared_ptr<TButton> button;
  } buttons[] = {{"Defaults", menu->defaultButton},
                 {"Credits", menu->creditsButton},
                 {"New campaign", menu->startButton},
                 {"Continue", menu->continueButton}};
  for (const auto& b : buttons) {
    ASSERT_GT(b.button->w, 0) << b.what;
    EXPECT_GE(b.button->x, 524 + 4) << b.what;
    EXPECT_LE(b.button->x + b.button->w, 784 - 4) << b.what;
    EXPECT_GE(b.button->y, 371 + 4) << b.what;
    EXPECT_LE(b.button->y + b.button->h, 674 - 4) << b.what;
  }
}

// The statistics page's rule under the table choice runs across the frame, not over its edge.
TEST_F(MenuLayoutTest, TheStatisticsRuleEndsInsideThePagesFrame) {
  const int dx = menu->panelX - 450;
  SetClearColor(0, 0, 0);
  ClearScreen();
  menu->click = 0;
  menu->StatisticsPage();
  FlipBuffers();
  int left = -1, right = -1;
  for (int x = 0; x < gScreenWidth; ++x) {
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(TTestHooks::ReadPixel(x, 425, r, g, b));
    if (r + g + b < 600) continue;
    if (left < 0) left = x;
    right = x;
  }
  EXPECT_GE(left, dx + 524 + 4);
  EXPECT_LE(right, dx + 784 - 4);
}

// A chapter's caption, shown under the icons while the pointer is on one, keeps clear of the
// "Difficulty" heading below it.
TEST_F(MenuLayoutTest, TheChapterCaptionKeepsClearOfTheDifficultyHeading) {
  menu->page = TMainMenu::kPlayPage;
  const int dx = menu->panelX - 450;
  const auto& icon = menu->chapterIcons[0];
  TTestHooks::MoveMouse(icon->x + dx + icon->w / 2, icon->y + icon->h / 2);
  SetClearColor(0, 0, 0);
  ClearScreen();
  menu->click = 0;
  menu->PlayPage();
  FlipBuffers();
  ASSERT_EQ(icon->hovered, 1);
  // Below the icons, over the heading's width: the caption's amber rows, then the heading's white.
  int lastCaptionRow = -1, firstHeadingRow = -1;
  for (int y = icon->y + icon->h; y < 550 && firstHeadingRow < 0; ++y)
    for (int x = dx + 600; x < dx + 690; ++x) {
      int r = 0, g = 0, b = 0;
      ASSERT_TRUE(TTestHooks::ReadPixel(x, y, r, g, b));
      if (r > 150 && g > 100 && b < 60) lastCaptionRow = y;
      if (r > 150 && g > 150 && b > 150 && lastCaptionRow >= 0) {
        firstHeadingRow = y;
        break;
      }
    }
  ASSERT_GE(lastCaptionRow, 0);
  ASSERT_GT(firstHeadingRow, 0);
  EXPECT_GE(firstHeadingRow - lastCaptionRow, 4) << "rows " << lastCaptionRow << " and " << firstHeadingRow;
}

namespace {

struct TSliderValues {
  float effects, music, density, brightness;
  bool operator==(const TSliderValues&) const = default;
};

void PrintTo(const TSliderValues& v, std::ostream* os) {
  *os << "effects " << v.effects << ", music " << v.music << ", density " << v.density << ", brightness "
      << v.brightness;
}

TSliderValues SliderValues(const TMainMenu* menu) {
  return {menu->effectsSlider->value, menu->musicSlider->value, menu->densitySlider->value,
          menu->brightnessSlider->value};
}

void SetSliderValues(TMainMenu* menu, const TSliderValues& v) {
  menu->effectsSlider->value = v.effects;
  menu->musicSlider->value = v.music;
  menu->densitySlider->value = v.density;
  menu->brightnessSlider->value = v.brightness;
}

// The pointer through the points with the left button held, one menu frame at each.
void MoveThrough(TMainMenu* menu, const std::vector<std::pair<int, int>>& points) {
  for (const auto& [x, y] : points) {
    TTestHooks::MoveMouse(x, y);
    menu->Frame();
  }
}

}  // namespace

// The options page open, as the player finds it: every slider at 1.0 but the effects at 0.65.
class OptionsPageTest : public MenuLayoutTest {
 protected:
  void SetUp() override {
    MenuLayoutTest::SetUp();
    menu->page = menu->targetPage = TMainMenu::kOptionsPage;
    menu->slidePhase = 4;
    menu->Frame();  // on screen before the player presses
    before = SliderValues(menu);
  }
  void TearDown() override {
    TTestHooks::HoldMouseButton(1, false);
    MenuLayoutTest::TearDown();
  }
  TSliderValues before{};
};

// A drag moves the one slider it went down on, by its line or its knob, whatever others the
// pointer crosses while the button is held; a drag that went down beside them moves none.
TEST_F(OptionsPageTest, ADragMovesOnlyTheSliderItWentDownOn) {
  ASSERT_EQ(before, (TSliderValues{0.65f, 1.0f, 1.0f, 1.0f}));
  const int dx = menu->panelX - 450;
  const auto& talk = menu->talkBox;
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> points;  // the first where the button goes down
    float TSliderValues::*moved;              // none when no slider may move
    float want;
  } cases[] = {
      {"on the effects slider, swept down and left across the others",
       {{680, 420}, {670, 450}, {660, 480}, {650, 510}, {620, 525}, {600, 530}},
       &TSliderValues::effects,
       0.0f},
      {"on the brightness knob at the right end, swept up across the others",
       {{731, 510}, {700, 490}, {690, 470}, {680, 450}, {670, 420}},
       &TSliderValues::brightness,
       1.0f - 61.0f / 85.0f},  // the knob taken 6 pixels right of its left edge, let go at 670
      {"beside them, swept across them",
       {{600, 395}, {680, 420}, {700, 450}, {700, 480}, {700, 510}, {600, 510}},
       nullptr,
       0.0f},
      {"on the tank-talk box, swept up across them",
       {{talk->x + dx + talk->w / 2, talk->y + talk->h / 2}, {690, 510}, {690, 480}, {690, 450}, {690, 420}},
       nullptr,
       0.0f},
  };
  for (const auto& c : cases) {
    SetSliderValues(menu, before);
    TTestHooks::MoveMouse(c.points.front().first, c.points.front().second);
    TTestHooks::HoldMouseButton(1, true);
    MoveThrough(menu, c.points);
    TTestHooks::HoldMouseButton(1, false);
    menu->Frame();
    TSliderValues want = before;
    if (c.moved) want.*c.moved = c.want;
    EXPECT_EQ(SliderValues(menu), want) << c.what;
  }
}

// A click on a knob, however often, leaves every slider where it stands; a knob dragged keeps
// the point it was taken by under the pointer.
TEST_F(OptionsPageTest, AKnobClickedStaysAndAKnobDraggedKeepsItsGrabPoint) {
  const struct {
    std::shared_ptr<TSlider> slider;
    float TSliderValues::*value;
  } sliders[] = {{menu->effectsSlider, &TSliderValues::effects},
                 {menu->musicSlider, &TSliderValues::music},
                 {menu->densitySlider, &TSliderValues::density},
                 {menu->brightnessSlider, &TSliderValues::brightness}};
  const int dx = menu->panelX - 450;
  for (const auto& [slider, value] : sliders) {
    const int knobW = GetImageWidth(slider->markImage), knobH = GetImageHeight(slider->markImage);
    ASSERT_GT(knobW, 4);
    const int knobX = slider->x + dx + static_cast<int>(85.0f * slider->value) + knobW / 2;
    const int knobY = slider->y + knobH / 2;
    for (int click = 0; click < 5; ++click) {
      MoveThrough(menu, {{knobX, knobY}});
      TTestHooks::HoldMouseButton(1, true);
      menu->Frame();
      TTestHooks::HoldMouseButton(1, false);
      menu->Frame();
    }
    EXPECT_EQ(SliderValues(menu), before) << "five clicks on the knob at " << knobX << "," << knobY;

    TTestHooks::HoldMouseButton(1, true);
    MoveThrough(menu, {{knobX - 5, knobY + 30}, {knobX - 20, knobY}});
    TTestHooks::HoldMouseButton(1, false);
    menu->Frame();
    EXPECT_NEAR(85.0f * slider->value, 85.0f * (before.*value) - 20.0f, 0.01f)
        << "the knob at " << knobX << "," << knobY << " dragged 20 pixels left";
    SetSliderValues(menu, before);
  }
}

// A press that went down before the page opened, and is still held when the pointer crosses the
// sliders, moves none of them.
TEST_F(OptionsPageTest, APressFromBeforeThePageOpenedMovesNoSlider) {
  const struct {
    const char* what;
    std::function<void()> open;  // with the button held
  } cases[] = {
      {"on the Options button where the music slider passes as the page opens, held while it opens",
       [] {
         TTestHooks::MoveMouse(400, 455);
         TTestHooks::HoldMouseButton(1, true);
       }},
      {"where the effects slider comes to be, the page then opened from the keyboard",
       [this] {
         TTestHooks::MoveMouse(400, 420);
         TTestHooks::HoldMouseButton(1, true);
         menu->Frame();
         for (const int key : {KeyDown, KeyDown, KeyEnter}) {
           TTestHooks::PressKey(key);
           menu->Frame();
         }
       }},
  };
  for (const auto& c : cases) {
    menu->page = menu->targetPage = TMainMenu::kNoPage;
    menu->panelX = TMainMenu::kPanelClosed;
    menu->panelRest = 50;
    menu->slidePhase = 0;
    menu->focus = 0;
    c.open();
    for (int frame = 0; frame < 100 && menu->slidePhase != 4; ++frame) menu->Frame();
    ASSERT_EQ(menu->page, TMainMenu::kOptionsPage) << c.what;
    ASSERT_EQ(menu->slidePhase, 4) << c.what << ": the panel is out and at rest";
    MoveThrough(menu, {{680, 420}, {680, 450}, {680, 480}, {680, 510}, {620, 510}});
    TTestHooks::HoldMouseButton(1, false);
    menu->Frame();
    EXPECT_EQ(SliderValues(menu), before) << c.what;
  }
}

namespace {

// The window system's mouse, as SDL queues it for the game's window (1024x768 here, so window
// units are the game's): a motion or a button event where the pointer is.
void QueueMouseEvent(Uint32 type, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// SDL's own idea of where the pointer is, which holds its last place by the time the game looks
// (set by a warp, whose report the dummy driver makes for no window and which is dropped).
void PointerStateAt(int x, int y) {
  SDL_WarpMouseInWindow(SDL_GetWindowFromID(1), x, y);
  SDL_FlushEvent(SDL_MOUSEMOTION);
}

}  // namespace

// Pressed on the effects line and moved on to the music line before the menu's next frame, as a
// quick hand does: the window system's events put the press on the effects slider, which the
// drag then moves, and the music slider stays.
TEST_F(OptionsPageTest, APressFromTheWindowSystemLandsWhereTheButtonWentDown) {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  PointerStateAt(680, 450);
  QueueMouseEvent(SDL_MOUSEMOTION, 680, 420);
  QueueMouseEvent(SDL_MOUSEBUTTONDOWN, 680, 420);
  QueueMouseEvent(SDL_MOUSEMOTION, 680, 450);
  menu->Frame();
  PointerStateAt(620, 450);
  QueueMouseEvent(SDL_MOUSEMOTION, 620, 450);
  menu->Frame();
  QueueMouseEvent(SDL_MOUSEBUTTONUP, 620, 450);
  menu->Frame();
  TSliderValues want = before;
  want.effects = 0.0f;  // dragged past the line's left end at 640
  EXPECT_EQ(SliderValues(menu), want);
}

namespace {

// The pixels of the frame last shown inside a box.
std::vector<int> Patch(int x, int y, int w, int h) {
  std::vector<int> pixels;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      int r = 0, g = 0, b = 0;
      EXPECT_TRUE(TTestHooks::ReadPixel(px, py, r, g, b));
      pixels.insert(pixels.end(), {r, g, b});
    }
  return pixels;
}

}  // namespace

// The play page ticks the difficulty the next game will use, whatever set it last.
TEST_F(MenuLayoutTest, ThePlayPageTicksTheDifficultyTheNextGameUses) {
  menu->page = TMainMenu::kPlayPage;
  const int dx = menu->panelX - 450;
  const auto& boxes = menu->difficultyBoxes;
  const struct {
    const char* what;
    std::function<void()> set;
    int want;
  } cases[] = {
      {"config.cfg at start", [] {}, 2},
      {"a word typed in a level", [] { gDifficulty = 1; }, 1},
      {"a click on the fourth box",
       [&] {
         TTestHooks::MoveMouse(boxes[3]->x + dx + boxes[3]->w / 2, boxes[3]->y + boxes[3]->h / 2);
         menu->click = 1;
         menu->PlayPage();
         menu->click = 0;
         TTestHooks::MoveMouse(10, 10);
       },
       4},
  };
  // Each box as it looks ticked and clear, drawn alone where the page draws it.
  std::vector<std::vector<int>> ticked, clear;
  for (const auto& box : boxes) {
    for (auto* looks : {&ticked, &clear}) {
      SetClearColor(0, 0, 0);
      ClearScreen();
      DrawImageFrame(looks == &ticked ? box->checkedImage : box->clearImage, static_cast<float>(box->x + dx),
                     static_cast<float>(box->y));
      FlipBuffers();
      looks->push_back(Patch(box->x + dx, box->y, box->w, box->h));
    }
  }
  ASSERT_NE(ticked[0], clear[0]);
  for (const auto& c : cases) {
    c.set();
    ClearScreen();
    menu->PlayPage();
    FlipBuffers();
    for (size_t i = 0; i < boxes.size(); ++i) {
      const bool wantTicked = static_cast<int>(i) + 1 == c.want;
      EXPECT_EQ(Patch(boxes[i]->x + dx, boxes[i]->y, boxes[i]->w, boxes[i]->h), wantTicked ? ticked[i] : clear[i])
          << c.what << ": box " << i + 1;
    }
    EXPECT_EQ(gDifficulty, c.want) << c.what;
  }
}

// A name stays inside its column, left of its score: one too wide for it is cut short with
// "..." in the drawing (the tables keep it whole); one that fits is drawn whole.
TEST_F(MenuLayoutTest, TheStatisticsPageKeepsEveryNameInsideItsColumn) {
  menu->page = TMainMenu::kStatisticsPage;
  const int dx = menu->panelX - 450;
  const int nameX = dx + 570, scoreX = dx + 700;
  const struct {
    const char* what;
    Text name;
    bool fits;
  } cases[] = {
      {"ten wide letters", u"WWWWWWWWWW", false},
      {"nine wide letters", u"WWWWWWWWW", false},
      {"a burst of keys typed in one frame", Text(40, u'W'), false},
      {"a short name", u"Zed", true},
      {"eight letters and a space that fit", u"MMMM MMMM", true},
      {"nine narrow letters", u"Iiiiiiiii", true},
  };
  const int rowY = 430;
  // The row's band, drawn with the given name and the score "12345".
  auto drawRow = [&](const Text& name, const Text* alsoDrawn) {
    gScoresOnePlayer[1][1] = name;
    gScoresOnePlayer[1][2] = u"12345";
    SetClearColor(0, 0, 0);
    ClearScreen();
    menu->click = 0;
    menu->StatisticsPage();
    if (alsoDrawn) {
      SetDrawFont(gFontSmall);
      SetDrawColor(255, 255, 255);
      DrawTextAt(*alsoDrawn, static_cast<float>(nameX), static_cast<float>(rowY));
    }
    FlipBuffers();
    return Patch(0, rowY - 2, gScreenWidth, 24);
  };
  gNewRowOnePlayer = 0;
  for (const auto& c : cases) {
    const std::vector<int> unnamed = drawRow(u"", nullptr);
    const std::vector<int> named = drawRow(c.name, nullptr);
    EXPECT_EQ(gScoresOnePlayer[1][1], c.name) << c.what << ": kept whole in the table";
    int left = gScreenWidth, right = -1;
    for (size_t i = 0; i < named.size(); ++i) {
      if (named[i] == unnamed[i]) continue;
      const int x = static_cast<int>(i / 3 % gScreenWidth);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    ASSERT_GE(right, 0) << c.what << ": the name is drawn";
    EXPECT_GE(left, nameX) << c.what;
    EXPECT_LT(right, scoreX - 4) << c.what << ": clear of the score";
    if (c.fits) {
      EXPECT_EQ(named, drawRow(u"", &c.name)) << c.what << ": drawn whole";
    } else {
      EXPECT_GE(right, scoreX - 30) << c.what << ": as much of it as fits";
    }
  }
  for (auto& row : gScoresOnePlayer) row = {};
}
