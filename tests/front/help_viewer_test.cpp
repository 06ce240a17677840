// The help viewer: page files, their fields, and paging.
#include "core/help_viewer.h"
#include "core/joystick_keys.h"
#include "menu_fixture.h"
#include "platform/input.h"

namespace {

class HelpTest : public MenuTest {
 protected:
  // The item list is global, so it is emptied both before and after a test: an item left by
  // another test would break the exact comparison of loaded items.
  void SetUp() override {
    MenuTest::SetUp();
    UseEmptyFolder();
    // Page writes to the relative path media/, so this must come after the switch to the empty
    // folder.
    std::filesystem::create_directory("media");
    ListClear(gHelpItems);
    gHelp = std::make_shared<THelp>();
  }
  void TearDown() override {
    gHelp.reset();
    ListClear(gHelpItems);
    MenuTest::TearDown();
  }
  // The bytes go out exactly as given, so each test chooses its own line ends; n = 2 writes
  // media/help2.dat.
  static void Page(int n, const std::string& text) {
    const std::string bytes = text;
    WriteFileBytes("media/help" + std::to_string(n) + ".dat", std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
};

}  // namespace

// Fields count from 1. An empty field still holds its place, and asking past the end, as for field
// 3 of an empty line, gives an empty text.
TEST(HelpItem, FieldsAreSplitAtSemicolonsAndTheLastNeedsNoClosingOne) {
  const struct {
    const char16_t* line;
    int n;
    const char16_t* want;
  } cases[] = {
      {u"t;Hello;100;200", 1, u"t"},    {u"t;Hello;100;200", 2, u"Hello"}, {u"t;Hello;100;200", 3, u"100"},
      {u"t;Hello;100;200", 4, u"200"},  {u"t;Hello;100;200;", 4, u"200"},  {u"t;;5;6", 2, u""},
      {u"no separators", 1, u"no separators"}, {u"", 3, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(THelpItem::Field(c.n, c.line), c.want) << ToUtf8(c.line) << " #" << c.n;
}

TEST_F(HelpTest, PagesLoadUpToTheFirstMissingNumber) {
  // Mixes both kinds of line end, a capital kind that must load as "t", and a kind that is kept
  // though unknown.
  Page(1, "T;Hello;100;200\r\ni;nothing;5;6\nx;kept but never drawn;1;2\n");
  Page(2, "t;Second page;10;20");
  // Page 3 does not exist, so loading stops at 2 and this file must add neither a page nor items.
  Page(4, "t;After a gap;1;1\n");
  gHelp->Load();
  EXPECT_EQ(gHelp->pageCount, 2);
  std::vector<std::tuple<Text, Text, int, int, int>> items;
  for (const auto& item : gHelpItems) items.emplace_back(item->kind, item->text, item->x, item->y, item->page);
  const std::vector<std::tuple<Text, Text, int, int, int>> want = {
      {u"t", u"Hello", 100, 200, 1},
      {u"i", u"nothing", 5, 6, 1},
      {u"x", u"kept but never drawn", 1, 2, 1},
      {u"t", u"Second page", 10, 20, 2},
  };
  EXPECT_EQ(items, want);
}

TEST_F(HelpTest, PagingStopsAtBothEndsAndEscClosesOnPageOne) {
  Page(1, "t;One;10;10\n");
  Page(2, "t;Two;10;10\n");
  Page(3, "t;Three;10;10\n");
  gHelp->Load();
  std::vector<int> pages;
  const int keys[] = {KeyLeft, KeyRight, KeyRight, KeyRight, KeyLeft, KeyEscape};
  size_t next = 0;
  // The hook notes the page before it presses a key, so each entry shows the effect of the key
  // before: Left on page 1 and the third Right on page 3 change nothing.
  TTestHooks::OnFrame([&](int) {
    pages.push_back(gHelp->page);
    if (next < std::size(keys)) TTestHooks::PressKey(keys[next++]);
  });
  gHelp->Run();
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 2, 3, 3, 2}));
  EXPECT_EQ(gHelp->page, 1);
}

TEST_F(HelpTest, AnEscLeftOverInTheMenuDoesNotCloseTheViewerHelpOpens) {
  Page(1, "t;One;10;10\n");
  gHelp->Load();
  // Pressed before the hook is set, so the flip of this first menu frame is not counted.
  TTestHooks::PressKey(KeyEscape);  // the main menu has no use for it
  menu->Frame();
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    if (++flips == 3) TTestHooks::PressKey(KeyEscape);
  });
  TTestHooks::Click(1, 250, 570);  // Help
  menu->Frame();
  EXPECT_EQ(flips, 3) << "the menu's frame, then the viewer until the next Esc";
}

TEST_F(HelpTest, TheCloseButtonOrAJoystickButtonClosesTheViewer) {
  Page(1, "t;One;10;10\n");
  gHelp->Load();
  Place(gHelp->closeButton, 13, 732, 60, 30);
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    if (++flips == 2) TTestHooks::Click(1, 30, 745);
  });
  // The click made on the second flip closes the viewer after one more frame, hence 3.
  gHelp->Run();
  EXPECT_EQ(flips, 3);

  gJoy1Present = 1;
  gJoyArmed[0] = 1;
  flips = 0;
  TTestHooks::OnFrame([&](int) {
    if (++flips == 2) TTestHooks::SetJoystick(0, true, 0.0, 0.0, 1);
  });
  gHelp->Run();
  EXPECT_EQ(flips, 3);
  // This global outlives the test, so it is put back for the tests that follow.
  gJoy1Present = 0;
}

TEST_F(HelpTest, WithoutPageFilesTheViewerShowsNoPage) {
  gHelp->Load();
  EXPECT_EQ(gHelp->pageCount, 0);
  TTestHooks::OnFrame([](int) { TTestHooks::PressKey(KeyRight); });
  int flips = 0;
  TTestHooks::OnFrame([&](int) {
    EXPECT_EQ(gHelp->page, 0);
    // Right goes down on the first two flips and Esc on the third, so the check above sees page 0
    // after both Rights.
    TTestHooks::PressKey(++flips < 3 ? KeyRight : KeyEscape);
  });
  gHelp->Run();
}
