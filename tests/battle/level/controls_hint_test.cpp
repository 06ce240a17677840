#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/fixture.h"
#include "battle/level/controls_hint.h"
#include "battle/level/reinforcements.h"
#include "battle/map/map.h"
#include "core/string_table.h"
#include "platform/font.h"
#include "core/any_key.h"

using ControlsHint = ExtrasTest;
using Tutorial = ExtrasTest;

namespace {

// A level run whose scene only counts its frames.
class TCountingRun : public TLevelRun {
 public:
  int UpdateScene() override { return ++scenes, 0; }
  int scenes = 0;
};

}  // namespace

TEST_F(ControlsHint, WaitsForAKeyOrTheJoystickThenFadesInAHundredFrames) {
  struct Case {
    const char* name;
    std::function<void()> input;
    bool ends;
  };
  const Case cases[] = {
      {"key", [] { TTestHooks::HoldKey('A', true); }, true},
      {"a tap shorter than a frame", [] { TTestHooks::TapKey('A'); }, true},
      {"joystick button", [] { TTestHooks::SetJoystick(0, true, 0, 0, 1); }, true},
      {"joystick left", [] { TTestHooks::SetJoystick(0, true, -1, 0, 0); }, true},
      {"mouse click", [] { TTestHooks::Click(1, 500, 400); }, false},
  };
  for (const Case& c : cases) {
    TTestHooks::Reset();
    TTestHooks::UseVirtualClock(true);
    ClearKeyState();
    gJoyArmed[0] = 1;
    Player(gPlayer1, 480, 720);
    gHintStage = 1;
    gHintAlpha = 1.0f;
    for (int k = 0; k < 30; ++k) DrawControlsHint();
    EXPECT_EQ(gHintStage, 1) << c.name;
    EXPECT_EQ(gHintAlpha, 1.0f) << c.name;
    c.input();
    DrawControlsHint();
    EXPECT_EQ(gHintStage, c.ends ? 0 : 1) << c.name;
    TTestHooks::Reset();
    TTestHooks::UseVirtualClock(true);
    ClearKeyState();
    gJoyArmed[0] = 1;
    if (!c.ends) continue;
    int frames = 1;
    while (gHintAlpha > 0 && frames < 1000) {
      DrawControlsHint();
      ++frames;
    }
    EXPECT_GE(frames, 99) << c.name;
    EXPECT_LE(frames, 101) << c.name;
    EXPECT_EQ(gHintAlpha, 0.0f) << c.name;
    TLevelRun::Cleanup();
  }
}

TEST_F(Tutorial, RunsOnceInTheFirstLevelOfTheFirstChapter) {
  Player(gPlayer1, 480, 720);
  Enemy(240, 240);
  gChapter = 1;
  gLevel = 1;
  gTutorialFrames = 40;
  TCountingRun run;
  gHintAlpha = 0.0f;
  const int flipsBefore = TTestHooks::FrameCount();
  const int start = GameMillisecs();
  // The final wait ends when a key goes down half a second into it. Sleeps also pace the
  // darkening frames: only those after the still frame count.
  int polls = 0;
  TTestHooks::OnSleep([&](uint32_t) {
    if (TTestHooks::FrameCount() - flipsBefore >= 42 && ++polls == 150) TTestHooks::HoldKey(KeySpace, true);
  });
  UpdateTutorial(run);
  EXPECT_EQ(run.scenes, 42) << "41 darkening frames and the still one";
  EXPECT_EQ(TTestHooks::FrameCount() - flipsBefore, 42);
  EXPECT_EQ(gTutorialFrames, 501);
  EXPECT_GE(gLastSpawnTime, start + 41 * 25) << "the spawn clock held back up to the still frame";
  EXPECT_GE(GameMillisecs(), gLastSpawnTime + 1500) << "then it waited for the key";

  // Never twice: the counters stop short of it now.
  TTestHooks::HoldKey(KeySpace, false);
  SpawnEnemyTank(1);
  UpdateUnits();
  EXPECT_EQ(gTutorialFrames, 501);
  UpdateTutorial(run);
  EXPECT_EQ(run.scenes, 42);
}

TEST_F(Tutorial, NotInOtherLevelsNorBeforeTheCount) {
  struct Case {
    int chapter, level, frames;
  };
  for (const Case& c : {Case{2, 1, 40}, Case{1, 2, 40}, Case{1, 1, 39}, Case{1, 1, 500}}) {
    gChapter = c.chapter;
    gLevel = c.level;
    gTutorialFrames = c.frames;
    TCountingRun run;
    UpdateTutorial(run);
    EXPECT_EQ(run.scenes, 0) << c.chapter << "-" << c.level << " at " << c.frames;
    EXPECT_EQ(gTutorialFrames, c.frames);
  }
}

// An enemy's label stands centred under its ring, or as near as it can stand whole in the
// battlefield the side panel leaves: at the top-left corner and in the field's last column too.
TEST_F(Tutorial, EveryEnemysLabelStandsWholeInTheVisibleField) {
  const TDrawFontPtr font = LoadDrawFont(FromUtf8(std::string(GM_GAME_DIR) + "/media/font.ttf"), 15, 4);
  ASSERT_TRUE(font);
  SetDrawFont(font);
  const std::vector<Text> keep = gStringTable;
  gStringTable.assign(6, Text());
  gStringTable[4] = u"Enemy tank";
  struct Case {
    const char* what;
    int x, y;  // the tank's resting corner: its centre lies 24 pixels up and left
  };
  const Case cases[] = {{"at the top-left corner", 48, 48}, {"in the last column", 912, 400}, {"mid-field", 480, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLevelRun::Cleanup();
    Enemy(c.x, c.y);
    gChapter = 1;
    gLevel = 1;
    gTutorialFrames = 40;
    SetClearColor(0, 0, 0);
    TCountingRun run;
    // The final wait for a key ends at once.
    TTestHooks::OnSleep([](uint32_t) { TTestHooks::HoldKey(KeySpace, true); });
    UpdateTutorial(run);
    TTestHooks::OnSleep(nullptr);
    TTestHooks::HoldKey(KeySpace, false);
    // The label's lettering: the bright pixels of its line, under the ring.
    int left = gScreenWidth, right = -1;
    for (int y = c.y + 15; y < c.y + 15 + FontLineHeight(); ++y)
      for (int x = 0; x < gScreenWidth; ++x) {
        int r = 0, g = 0, b = 0;
        ASSERT_TRUE(TTestHooks::ReadPixel(x, y, r, g, b));
        if (r < 150 || g < 150 || b < 150) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    ASSERT_GE(right, 0);
    EXPECT_GE(left, 2);
    EXPECT_LT(right, gSidePanelX);
    if (std::string(c.what) == "mid-field") {
      EXPECT_NEAR((left + right) / 2, c.x - 24, 3);  // centred under its ring
    }
  }
  gStringTable = keep;
  SetDrawFont(nullptr);
}
