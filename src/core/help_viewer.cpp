/*
 * Reads numbered page files into one flat list and shows it a page at a time. Load has Parse turn
 * each line into an item tagged with its page number, then sets the page count and the buttons.
 * Run redraws the items whose tag matches the current page each frame, reads mouse, keys and
 * joystick, and returns once the viewer is closed.
 */
#include "core/help_viewer.h"

#include "core/color_presets.h"
#include "core/display.h"
#include "core/joystick_keys.h"
#include "core/resource_cache.h"
#include "core/string_table.h"
#include "core/text_file.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/timing.h"

TList<THelpItem> gHelpItems;
std::shared_ptr<THelp> gHelp;

namespace {
Text PagePath(int n) { return u"media/help" + IntToText(n) + u".dat"; }
}  // namespace

// Positions count from 1, and start is the separator before the field. In "t;Hello;10;20" field 2
// has start 2 and p 8, so 5 characters are taken from position 3. For field 4 no separator
// follows, the length turns negative and -1 asks for the rest of the line. An empty field has
// length 0 and stays empty.
Text THelpItem::Field(int n, const Text& line) {
  int p = FindSubstring(line, u";", 1);
  int start = 0;
  for (int i = 1; i < n; ++i) {
    start = p;
    p = FindSubstring(line, u";", p + 1);
  }
  const int length = p - start - 1;
  return SubstringAt(line, start + 1, length < 0 ? -1 : length);
}

int THelpItem::Parse(const TStreamPtr& stream, int page) {
  auto item = std::make_shared<THelpItem>();
  const Text line = ReadTextLine(stream);
  item->kind = ToLowerCase(Field(1, line));
  item->text = Field(2, line);
  item->x = TextToInt(Field(3, line));
  item->y = TextToInt(Field(4, line));
  item->page = page;
  // For an image element the text is the image's name, looked up once here; without a cache the
  // image stays null.
  if (item->kind == u"i" && gResourceCache) item->image = gResourceCache->GetImage(item->text);
  ListAppend(gHelpItems, item);
  return 0;
}

int THelp::Load() {
  int n = 1;
  while (PathExists(PagePath(n))) {
    TStreamPtr stream = OpenTextFile(PagePath(n));
    if (!stream) break;  // no file that can be read (it is named): the pages end here
    while (!AtStreamEnd(stream)) THelpItem::Parse(stream, n);
    CloseDataStream(stream);
    ++n;
  }
  // n is the first number that gave no page: with pages 1 and 2 loaded it is 3, so the count is 2.
  pageCount = n - 1;
  page = 1;
  navImage = gResourceCache ? gResourceCache->GetImage(u"Help_nextback") : nullptr;
  nextButton->Init(u"NextB", 897, 732, 0, 0, 0, 0, u"");
  backButton->Init(u"BackB", 748, 732, 0, 0, 0, 0, u"");
  closeButton->Init(u"CloseB", 13, 732, 0, 0, 0, 0, u"");
  return 0;
}

int THelp::Run() {
  // A key hit left over from the menu (an Esc above all) would close the viewer at once.
  ClearKeyState();
  int close = 0;
  while (KeyPressCount(KeyEscape) == 0 && close != 1) {
    ClearScreen();
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(0.5f);
    DrawImageFrame(gHelpBackground, 0.0f, 0.0f);
    SetDrawAlpha(1.0f);
    DrawImageFrame(navImage, 0.0f, 724.0f);
    for (const auto& item : gHelpItems) {
      if (item->page != page) continue;
      const auto x = static_cast<float>(item->x);
      const auto y = static_cast<float>(item->y);
      if (item->kind == u"t") {
        SetBlendMode(BlendAlpha);
        // The shadow goes down first, slightly offset, so that the element drawn next covers it.
        gColorShadow->Apply();
        SetDrawAlpha(0.35f);
        DrawTextAt(item->text, x + 2.0f, y + 2.0f);
        SetDrawAlpha(1.0f);
        SetDrawColor(255, 255, 255);
        DrawTextAt(item->text, x, y);
      } else if (item->kind == u"i") {
        SetBlendMode(BlendAlpha);
        gColorShadow->Apply();
        SetDrawAlpha(0.35f);
        DrawImageFrame(item->image, x + 3.0f, y + 3.0f);
        SetDrawAlpha(1.0f);
        // Back to white, or the image would be drawn in the shadow's colour.
        SetDrawColor(255, 255, 255);
        SetImageAnchor(item->image, 0.0f, 0.0f);
        DrawImageFrame(item->image, x, y);
      }
    }
    int c = MouseClickCount(1);
    // Enter stands in for a click only when the mouse gave none.
    if (c == 0 && KeyPressCount(KeyEnter) != 0) c = 1;
    DrawTextAt(StringTableText(25) + u" " + IntToText(page) + u" " + StringTableText(26) + u" " + IntToText(pageCount),
               340.0f, 738.0f);
    SetBlendMode(BlendSolid);
    if (nextButton->Update(c) == 1) ++page;
    if (backButton->Update(c) == 1) --page;
    if (KeyPressCount(KeyRight) != 0 || JoyStickRight(1, 0) != 0) ++page;
    if (KeyPressCount(KeyLeft) != 0 || JoyStickLeft(1, 0) != 0) --page;
    close = closeButton->Update(c);
    // The stick queries above share one armed flag with this one, so a push that has just turned
    // the page cannot also close the viewer in the same frame.
    if (JoyAnyButton(1, 0) == 1) close = 1;
    SetBlendMode(BlendAlpha);
    // Steps past either end are pulled back here. With no pages loaded, the second test turns 1
    // into 0.
    if (page < 1) page = 1;
    if (page > pageCount) page = pageCount;
    if (gCursor) {
      gCursor->DrawSpotlight();
      gCursor->Draw();
    }
    FlipBuffers();
    // Without this call the first joystick would answer one push and then no more.
    RearmJoystick(0);
    HandleFocusLoss();
    WaitForTicks(gFrameTimer);
  }
  page = 1;
  // Keeps the key that closed the viewer from reaching the menu behind it.
  ClearKeyState();
  return 0;
}
