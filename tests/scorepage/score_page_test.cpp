/*
 * Checks how the score page is put together: splitting lists into fields, the template with its
 * placeholders, filling in entries, and turning the image folder into a URL. ScorePage takes the
 * folder when it is built, and each FillEntry call then adds one entry to the text that Text()
 * returns. Much of the checking is about hostile-looking values, which have to appear as plain
 * text and must not change the page's structure.
 */
#include "scorepage/score_page.h"

#include <gtest/gtest.h>

#include <string>

#include "scorepage/page_template.h"

namespace {

using drovenkel::FileUrl;
using drovenkel::GetField;
using drovenkel::ScorePage;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(GetField, FindsFieldsAndRefusesWhatDoesNotFit) {
  // The size includes one place for a terminator: with 30, a field of 29 characters fits and one
  // of 30 is refused with a message. An empty field is a result, whereas an index past the last
  // field, or a negative one, gives none and stays silent.
  struct Case {
    const char* text;
    int index;
    size_t size;
    const char* field;  // null: none
    bool tooBig;
  } cases[] = {
      {"Ann,Bob", 0, 30, "Ann", false},
      {"Ann,Bob", 1, 30, "Bob", false},
      {"Ann,Bob", 2, 30, nullptr, false},
      {"Ann,", 1, 30, "", false},
      {",Bob,Cid", 0, 30, "", false},
      {",Bob,Cid", 1, 30, "Bob", false},
      {"Ann", 1, 30, nullptr, false},
      {"Ann", -1, 30, nullptr, false},
      {"12345678901234567890123456789,x", 0, 30, "12345678901234567890123456789", false},
      {"123456789012345678901234567890,x", 0, 30, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
    testing::internal::CaptureStderr();
    const auto field = GetField(c.text, ',', c.index, c.size);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.tooBig ? "Error: Too big blok\n" : "");
    ASSERT_EQ(field.has_value(), c.field != nullptr);
    if (field) {
      EXPECT_EQ(*field, c.field);
    }
  }
}

TEST(PageTemplate, HoldsEachPlaceholderAndCrLfLines) {
  const std::string& page = drovenkel::PageTemplate();
  EXPECT_EQ(Count(page, "%Game%"), 2u);
  EXPECT_EQ(Count(page, "%GameMess%"), 1u);
  // Five of these stand in CSS url() values and six in image attributes, as the last ScorePage
  // test counts them.
  EXPECT_EQ(Count(page, "%Path%"), 11u);
  EXPECT_EQ(Count(page, "<!--- Insert Users and Scores -->"), 1u);
  EXPECT_EQ(Count(page, "<!--- Insert Codes -->"), 1u);
  // Equal counts mean that no line feed stands without its carriage return.
  EXPECT_EQ(Count(page, "\n"), Count(page, "\r\n"));
  EXPECT_NE(page.find("/hiscores/addscores.html?CODE=%GameMess%\""), std::string::npos);
}

TEST(ScorePage, ShowsEveryValueEscaped) {
  ScorePage page("/games/a&b/images/");
  // The arguments come as game, score, mode, name, while the row shows name, mode, score. The last
  // argument is the entry's index, counted from 0.
  page.FillEntry("Ironvale", "9<9", "One Player", "<b>\"Al\" & 'Bo'</b>", "c+/=", "", "iron&vale",
                 0);
  const std::string& text = page.Text();
  EXPECT_NE(text.find("<td>&lt;b&gt;&quot;Al&quot; &amp; &#39;Bo&#39;&lt;/b&gt;</td>"
                      "<td>One Player</td><td>9&lt;9</td>"),
            std::string::npos);
  EXPECT_NE(text.find("?CODE=iron&amp;vale\""), std::string::npos);
  // In the folder "&" becomes %26 by URL encoding, while in the other values it becomes &amp;.
  EXPECT_EQ(Count(text, "file:///games/a%26b/images/"), 11u);
  EXPECT_EQ(text.find("<b>\"Al"), std::string::npos);
}

TEST(ScorePage, ValuesHoldingPlaceholdersStayAsTheyAre) {
  // A value that names a placeholder or marker neither fills later places nor loops the filling.
  ScorePage page("/x/%Path%/");
  // Each value names a placeholder that is filled at another point. They survive because "%" is
  // written as &#37; in values and as %25 in the folder, so later replacements find nothing to
  // match.
  page.FillEntry("%Game%", "%Path%", "%Mode%", "%Score%", "%Code2%", "%Name%",
                 "<!--- Insert Codes -->", 0);
  page.FillEntry("%Game%", "2", "Two Players", "Bob", "B", "", "%GameMess%", 1);
  const std::string& text = page.Text();
  for (const char* placeholder : {"%Game%", "%GameMess%", "%Path%", "%Name%", "%Mode%", "%Score%", "%Code1%",
                                  "%Code2%", "%Comments%", "%History%", "%Message%"})
    EXPECT_EQ(Count(text, placeholder), 0u) << placeholder;
  // Only the template's own marker may count. The one passed in as a value has its brackets
  // escaped.
  EXPECT_EQ(Count(text, "<!--- Insert Codes -->"), 1u);
  EXPECT_EQ(Count(text, "file:///x/%25Path%25/"), 11u);
  EXPECT_NE(text.find("<td>&#37;Score&#37;</td><td>&#37;Mode&#37;</td><td>&#37;Path&#37;</td>"),
            std::string::npos);
  EXPECT_NE(text.find("<td>Bob</td><td>Two Players</td><td>2</td>"), std::string::npos);
}

TEST(FileUrl, EncodesAllButThePlainCharactersOfAPath) {
  const struct {
    const char* path;
    const char* want;
  } cases[] = {
      {"/games/Gravelmoor-1.0_x~/images/", "file:///games/Gravelmoor-1.0_x~/images/"},
      {"/my games/it's (new)/", "file:///my%20games/it%27s%20%28new%29/"},
      {"/a\\b\"c;d}e<f>&%g#h?/", "file:///a%5Cb%22c%3Bd%7De%3Cf%3E%26%25g%23h%3F/"},
      {"/\xC3\xBC" "ber/", "file:///%C3%BCber/"},
      {"images/", "images/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUrl(c.path), c.want) << c.path;
}

TEST(ScorePage, TheImageFolderStaysWholeInsideEveryCssUrl) {
  // HTML escaping means nothing inside a style sheet: a bracket, quote or brace in the folder's
  // name would end the url() or the rule early.
  ScorePage page("/home/jo (old)/g\"a'me;}/images/");
  page.FillEntry("Ironvale", "1", "One Player", "Al", "c", "", "ironvale", 0);
  const std::string& text = page.Text();
  const std::string folder = "file:///home/jo%20%28old%29/g%22a%27me%3B%7D/images/";
  size_t urls = 0;
  // Takes the text from each "url(" to the next ")". An unencoded bracket in the folder's name
  // would cut it short, and the prefix check would fail.
  for (size_t at = text.find("url("); at != std::string::npos; at = text.find("url(", at + 1)) {
    const size_t end = text.find(')', at);
    ASSERT_NE(end, std::string::npos);
    const std::string inside = text.substr(at + 4, end - at - 4);
    EXPECT_EQ(inside.rfind(folder, 0), 0u) << inside;
    // The search starts behind the folder, which has just been compared in full, so it covers the
    // image's file name.
    EXPECT_EQ(inside.find_first_of(" \"'\\;{}<>&", folder.size()), std::string::npos) << inside;
    ++urls;
  }
  EXPECT_EQ(urls, 5u);
  EXPECT_EQ(Count(text, "src=\"" + folder), 6u) << "the same URL in the image attributes";
}

}  // namespace
