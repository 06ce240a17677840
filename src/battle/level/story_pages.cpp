#include "battle/level/story_pages.h"

#include "battle/level/level_run.h"
#include "core/any_key.h"
#include "core/display.h"
#include "core/joystick_keys.h"
#include "core/resource_cache.h"
#include "core/settings_files.h"
#include "core/shadow_text.h"
#include "core/speech.h"
#include "core/string_table.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/timing.h"

namespace {

constexpr int kTextGoOn = 1, kTextAwarded = 35;

struct TStoryPage {
  const char16_t* category;
  const char16_t* medal;  // none for the introduction
  int* flag;
};

// The page of an id, or none for an id that names no page.
const TStoryPage* PageOf(int id) {
  static const TStoryPage kPages[] = {
      {u"intro", nullptr, nullptr},
      {u"chapter1", u"MedalChapter1", &gMedalChapter1},
      {u"chapter2", u"MedalChapter2", &gMedalChapter2},
      {u"chapter3", u"MedalChapter3", &gMedalChapter3},
      {u"outro", u"MedalComplete", &gMedalComplete},
  };
  if (id < gIntroStoryPage || id > gClosingStoryPage) return nullptr;
  return &kPages[id - gIntroStoryPage];
}

bool Skipped() {
  return AnyKeyHit() != 0 || JoyAnyButton(1, 0) != 0 || MouseClickCount(1) != 0 || MouseClickCount(2) != 0;
}

}  // namespace

int TLevelRun::DrawStoryPage(int id) {
  const TStoryPage* page = PageOf(id);
  if (!page) return 0;
  const std::vector<Text>& lines = PhrasesOf(page->category);
  int total = 0;
  for (size_t k = 0; k < lines.size(); ++k) total += FontLineHeight();
  int y = gScreenHeight / 2 - total / 2;
  for (const Text& line : lines) {
    DrawShadowText(line, 180, y, 1);
    y += 20;
  }
  if (!page->medal) return 0;
  const Text& award = StringTableText(kTextAwarded);
  DrawShadowText(award, gScreenWidth / 2 - MeasureTextWidth(award) / 2 - 30, y + 100, 0);
  // Won the moment the page shows, even when the player skips it at once.
  *page->flag = 1;
  const TImagePtr medal = gResourceCache ? gResourceCache->GetImage(page->medal) : TImagePtr();
  DrawImageFrame(medal, static_cast<float>(gScreenWidth / 2 - MeasureTextWidth(u"Rewarded with medal:") / 2 + 190),
                 static_cast<float>(y + 60), 0);
  return 0;
}

int TLevelRun::ShowStoryPage(int id) {
  SetDrawFont(gFontLarge);
  // One frame of the page: the background at alpha a, the text at a + 0.5. False when skipped.
  auto frame = [this, id](float a) {
    ClearScreen();
    SetBlendMode(BlendAlpha);
    SetDrawScale(1, 1);
    SetDrawAlpha(a);
    SetDrawColor(255, 255, 255);
    DrawImageFrame(gHelpBackground, 0, 0, 0);
    SetDrawAlpha(a + 0.5f);
    DrawStoryPage(id);
    const Text& prompt = StringTableText(kTextGoOn);
    DrawShadowText(prompt, gScreenWidth / 2 - MeasureTextWidth(prompt) / 2, gScreenHeight - 40, 1);
    if (Skipped()) {
      SetDrawAlpha(1.0f);
      SetDrawFont(gFontNormal);
      return false;
    }
    RearmJoystick(0);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
    return true;
  };
  for (float a = 0.0f; a <= 0.5f; a += 0.01f)
    if (!frame(a)) return 0;
  ClearKeyState();
  RearmJoystick(0);
  // Polls gently rather than spinning a core while the player reads.
  while (AnyKeyHit() == 0 && JoyAnyButton(1, 0) == 0) {
    RearmJoystick(0);
    SleepMillis(10);
  }
  for (float a = 0.5f; a >= 0.0f; a -= 0.01f)
    if (!frame(a)) return 0;
  ClearKeyState();
  RearmJoystick(0);
  SetDrawFont(gFontNormal);
  return 0;
}
