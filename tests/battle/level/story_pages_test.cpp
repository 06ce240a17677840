#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/fixture.h"
#include "battle/level/story_pages.h"
#include "core/display.h"
#include "core/settings_files.h"
#include "core/speech.h"
#include "platform/font.h"

namespace {

class StoryPages : public ExtrasTest {
 protected:
  void SetUp() override {
    ExtrasTest::SetUp();
    const std::string font = std::string(GM_GAME_DIR) + "/media/font.ttf";
    gFontNormal = LoadDrawFont(FromUtf8(font), 15);
    gFontLarge = LoadDrawFont(FromUtf8(font), 18);
    SetDrawFont(gFontNormal);
    gSpeech = std::make_shared<TSpeech>();
    gSpeech->phrases[9] = {u"The intro's first line", u"and its second"};
    gSpeech->phrases[10] = {u"Chapter one is won"};
    gMedalChapter1 = gMedalChapter2 = gMedalChapter3 = gMedalComplete = 0;
  }
};

}  // namespace

TEST_F(StoryPages, EveryChapterPageAwardsItsMedalTheIntroductionNone) {
  struct Case {
    int id;
    int* flag;
  };
  const Case cases[] = {{10, nullptr},
                        {11, &gMedalChapter1},
                        {12, &gMedalChapter2},
                        {13, &gMedalChapter3},
                        {14, &gMedalComplete},
                        {9, nullptr},
                        {15, nullptr}};
  TLevelRun run;
  for (const Case& c : cases) {
    gMedalChapter1 = gMedalChapter2 = gMedalChapter3 = gMedalComplete = 0;
    run.DrawStoryPage(c.id);
    const int set = gMedalChapter1 + gMedalChapter2 + gMedalChapter3 + gMedalComplete;
    EXPECT_EQ(set, c.flag ? 1 : 0) << c.id;
    if (c.flag) {
      EXPECT_EQ(*c.flag, 1) << c.id;
    }
  }
}

TEST_F(StoryPages, FadeHoldAndFadeByInput) {
  struct Case {
    const char* name;
    std::function<void()> atStart;    // before the page
    std::function<void(int)> inHold;  // at each poll of the hold, by count
    int flips;
  };
  const Case cases[] = {
      // Skipped in the first frame of the fade-in, before any flip: the medal is won all the same.
      {"key held from before", [] { TTestHooks::HoldKey(KeySpace, true); }, [](int) {}, 0},
      // The key that ends the hold is still down when the fade-out begins, which it skips.
      {"key in the hold", [] {},
       [](int n) {
         if (n == 3) TTestHooks::Click(1, 500, 400);
         if (n == 20) TTestHooks::HoldKey(KeySpace, true);
       },
       51},
      // A joystick button answers once until the stick comes back to rest: the fade-out runs.
      {"joystick button in the hold", [] {},
       [](int n) {
         if (n == 20) TTestHooks::SetJoystick(0, true, 0, 0, 1);
       },
       102},
  };
  for (const Case& c : cases) {
    TTestHooks::Reset();
    TTestHooks::UseVirtualClock(true);
    ClearKeyState();
    gJoyArmed[0] = 1;
    gMedalChapter1 = 0;
    int polls = 0;
    const int before = TTestHooks::FrameCount();
    // Sleeps also pace the fade's frames: only those after the fade-in are the hold's polls.
    TTestHooks::OnSleep([&](uint32_t) {
      if (TTestHooks::FrameCount() - before >= 51) c.inHold(++polls);
    });
    c.atStart();
    TLevelRun run;
    run.ShowStoryPage(11);
    EXPECT_EQ(TTestHooks::FrameCount() - before, c.flips) << c.name;
    EXPECT_EQ(gMedalChapter1, 1) << c.name;
    EXPECT_EQ(CurrentDrawFont(), gFontNormal) << c.name;
    if (c.flips > 0) {
      EXPECT_GE(polls, 20) << c.name << ": the click did not end the hold";
    }
  }
}
