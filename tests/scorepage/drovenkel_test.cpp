// The library's one entry point, called through the shared library as the game would.
#include "scorepage/drovenkel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "harness/temp_folder.h"
#include "scorepage/score_coder.h"
#include "scorepage/score_page.h"

namespace {

namespace fs = std::filesystem;

// The key has 30 characters, the length Call() passes by default. KeyUnitsFromText pairs them into
// 15 units and ends the list with a zero unit.
constexpr const char* kKey = "abcdefghijklmnopqrstuvwxyz0123";
// An entry holds identifier, name, score and mode, each closed by "||". A comma separates entries
// in the message, so an entry must not contain one.
constexpr const char* kEntry1 = "ironvale||Ann||120||One Player||";
constexpr const char* kEntry2 = "ironvale||Bob & Cy||95||Two Players||";

// Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
// reads as an empty string, so a missing page shows up as a failed comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Codes an entry directly with ScoreCoder, so the page test checks which text and key reached the
// coder; the coding itself is checked against hand-worked vectors in the coder's own test. The
// unit list has only 16 elements although 30 is passed as its length: its last unit is zero, and
// units after a zero do not count.
std::string CodeOf(const std::string& entry) {
  const auto units = drovenkel::KeyUnitsFromText(kKey, 30);
  drovenkel::ScoreCoder coder;
  EXPECT_TRUE(coder.MakeCode(entry.data(), static_cast<int>(entry.size()), units.data(), 30));
  return coder.GetCodeText();
}

// A private folder with "TEMP" inside it, and a stub "xdg-open" first on PATH that records its
// arguments, so no test ever starts a real browser.
class ScorePageCall : public testing::Test {
 protected:
  // The stub must be in place, executable and first on PATH before a test makes its first call.
  // PATH and the working folder are saved here because TearDown puts both back.
  void SetUp() override {
    temp_ = root_ / "temp";
    fs::create_directories(temp_);
    fs::create_directories(root_ / "bin");
    const fs::path stub = root_ / "bin" / "xdg-open";
    // The stub writes to a ".part" file and then renames it. Opened() polls for the final name, so
    // it cannot pick up a half-written record.
    std::ofstream(stub) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } "
                           "> \"$STUB_OUT.part\" && mv \"$STUB_OUT.part\" \"$STUB_OUT\"\n";
    fs::permissions(stub, fs::perms::owner_all);
    // The value is copied into a string before setenv runs, since setenv may invalidate the
    // pointer that getenv returned.
    const char* path = getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    setenv("PATH", ((root_ / "bin").string() + ":" + oldPath_).c_str(), 1);
    setenv("STUB_OUT", (root_ / "opened").c_str(), 1);
    setenv("TEMP", temp_.c_str(), 1);
    oldCwd_ = fs::current_path();
  }

  void TearDown() override {
    // Every opener a call started ends before the folder goes: one still writing would leave
    // the folder behind.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    // The working folder must move out of the private folder before that is deleted along with the
    // fixture; PageFolderFollowsTemp leaves it inside.
    fs::current_path(oldCwd_);
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("TEMP");
  }

  // Each call replaces stderr_ with just its own messages, so a test has to check stderr_ before
  // it calls again.
  int Call(const char* message, const char* names, const char* scores, const char* key = kKey,
           int keyLength = 30) {
    testing::internal::CaptureStderr();
    const int answer = SetParamAndCode(message, names, scores, key, keyLength);
    stderr_ = testing::internal::GetCapturedStderr();
    return answer;
  }

  // Two entries with two matching names and scores: the input that answers 1 as long as the page
  // can be written.
  int CallGood() {
    return Call((std::string(kEntry1) + "," + kEntry2).c_str(), "Ann,Bob & Cy", "120,95");
  }

  // What the stub opener received: its argument count, then one argument a line.
  std::string Opened() {
    // The opener runs in its own process and may finish after the call returns. The wait is at
    // most 500 * 10 ms = 5 s; after that the missing file reads as "" and the comparison fails
    // instead of hanging.
    const fs::path out = root_ / "opened";
    for (int i = 0; i < 500 && !fs::exists(out); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(out);
  }

  // folder_ has to stay declared before root_, because members are initialised in declaration
  // order and root_ is bound through it.
  TTempFolder folder_;
  const fs::path& root_ = folder_.Path();
  fs::path temp_, oldCwd_;
  std::string oldPath_, stderr_;
};

TEST_F(ScorePageCall, WritesThePageWithBothEntriesAndOpensIt) {
  ASSERT_EQ(CallGood(), 1);
  EXPECT_EQ(stderr_, "");
  const std::string page = ReadFile(temp_ / "sendscore.htm");

  // Cells run name, mode, score, comment, which is not the order of the fields in the entry. The
  // second row is searched together with the marker behind it, which proves that rows go in before
  // the marker and that the marker survives.
  const size_t row1 = page.find(
      "<tr align=\"center\"><td>Ann</td><td>One Player</td><td>120</td>"
      "<td><input id=\"Comments\" type=\"text\" name=\"Comments1\"></td></tr>");
  const size_t row2 = page.find(
      "<tr align=\"center\"><td>Bob &amp; Cy</td><td>Two Players</td><td>95</td>"
      "<td><input id=\"Comments\" type=\"text\" name=\"Comments2\"></td></tr>"
      "<!--- Insert Users and Scores -->");
  ASSERT_NE(row1, std::string::npos);
  ASSERT_NE(row2, std::string::npos);
  EXPECT_LT(row1, row2);

  // The codes come from the entries as the game wrote them, not from the escaped text.
  EXPECT_NE(page.find("<INPUT type=hidden value=\"" + CodeOf(kEntry1) +
                      "\" name=Score1><INPUT type=hidden value=\"\" name=History1>\r\n"
                      "<INPUT type=hidden value=\"" + CodeOf(kEntry2) +
                      "\" name=Score2><INPUT type=hidden value=\"\" name=History2>\r\n"
                      "<!--- Insert Codes -->"),
            std::string::npos);
  // The link carries the identifier as the entry spells it, while title and heading show it with a
  // capital letter.
  EXPECT_NE(page.find("/hiscores/addscores.html?CODE=ironvale\""), std::string::npos);
  EXPECT_NE(page.find("<title>Send Hiscores for Ironvale | Quillby studios</title>"),
            std::string::npos);
  EXPECT_EQ(Count(page, ">Ironvale</div>"), 1u);
  // Eleven is the number of %Path% placeholders in the template. The path is made canonical first,
  // because the page names the folder without links or ".." parts.
  EXPECT_EQ(Count(page, drovenkel::FileUrl(fs::canonical(GM_GAME_DIR).string() + "/images/")), 11u);
  // No placeholder may be left over. The check relies on the image folder's URL having no percent
  // escapes of its own, so the game folder's path must consist of characters that FileUrl leaves
  // alone.
  EXPECT_EQ(Count(page, "%"), 0u);
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");

  // The leading "1" is the argument count: the path arrives as one argument.
  EXPECT_EQ(Opened(), "1\n" + (temp_ / "sendscore.htm").string() + "\n");
}

TEST_F(ScorePageCall, FailuresAnswerZeroWithTheirMessageAndWriteNoPage) {
  const std::string two = std::string(kEntry1) + "," + kEntry2;
  // This entry is 99 characters long, so its code takes 4 * (99 / 3 + 1) = 136 characters.
  const std::string longEntry = "ironvale||" + std::string(70, 'n') + "||120||One Player||";
  // `said` is the exact text expected on stderr. The last three cases have fewer entries, names or
  // scores than the two needed, and those fail without a message.
  struct Case {
    const char* what;
    std::string message, names, scores;
    const char* key;
    int keyLength;
    const char* said;
  } cases[] = {
      {"name of 30 characters", two, std::string(30, 'n') + ",Bob", "120,95", kKey, 30,
       "Error: Too big blok\n"},
      {"score of 40 characters", two, "Ann,Bob", "120," + std::string(40, '9'), kKey, 30,
       "Error: Too big blok\n"},
      {"entry whose code does not fit", longEntry + "," + kEntry2, "Ann,Bob", "120,95", kKey, 30,
       "Error: Too big blok\n"},
      {"entry too long to code", "ironvale||" + std::string(245, 'e') + "," + kEntry2, "Ann,Bob",
       "120,95", kKey, 30, "Error: Too big blok\n"},
      {"empty key", two, "Ann,Bob", "120,95", "", 30, "Load: Key==0\n"},
      {"key length 0", two, "Ann,Bob", "120,95", kKey, 0, "Load: Key==0\n"},
      {"one entry", kEntry1, "Ann,Bob", "120,95", kKey, 30, ""},
      {"one name", two, "Ann", "120,95", kKey, 30, ""},
      {"one score", two, "Ann,Bob", "120", kKey, 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Call(c.message.c_str(), c.names.c_str(), c.scores.c_str(), c.key, c.keyLength), 0);
    EXPECT_EQ(stderr_, c.said);
    // All cases share one folder, so a page written by one of them would also fail the cases after
    // it.
    EXPECT_FALSE(fs::exists(temp_ / "sendscore.htm"));
  }
  // Null pointers must give the same answer 0 instead of a crash.
  EXPECT_EQ(Call(nullptr, nullptr, nullptr, nullptr, 30), 0);
}

TEST_F(ScorePageCall, NamesAtTheEdgesOfTheirFields) {
  // 29 characters fit; an empty second name gives an empty cell; a long identifier is dropped
  // with a message while the page is still written.
  const std::string name29(29, 'n');
  // The first entry is 88 characters long and its code 4 * (88 / 3 + 1) = 120, which still fits.
  // The only thing too big here is the identifier.
  const std::string message = std::string(40, 'i') + "||" + name29 + "||1||One Player||," +
                              kEntry2;
  // The trailing comma makes the second name present but empty. Without it the name would be
  // missing and the call would answer 0, as in the "one name" case above.
  ASSERT_EQ(Call(message.c_str(), (name29 + ",").c_str(), "1,2"), 1);
  EXPECT_EQ(stderr_, "Error: Too big blok\n");
  const std::string page = ReadFile(temp_ / "sendscore.htm");
  EXPECT_NE(page.find("<td>" + name29 + "</td>"), std::string::npos);
  EXPECT_NE(page.find("<td></td><td>Two Players</td><td>2</td>"), std::string::npos);
  EXPECT_NE(page.find("?CODE=\""), std::string::npos);
}

// With TEMP unset or empty the page goes to the working folder, and a relative TEMP is taken from
// there. In each case the opener must receive the absolute path.
TEST_F(ScorePageCall, PageFolderFollowsTemp) {
  const fs::path here = root_ / "game dir";
  fs::create_directories(here / "rel");
  struct Case {
    const char* what;
    const char* temp;  // null: unset
    fs::path folder;
  } cases[] = {
      {"unset", nullptr, here},
      {"empty", "", here},
      {"relative", "rel", here / "rel"},
      {"absolute with a space", here.c_str(), here},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::current_path(here);
    if (c.temp == nullptr) {
      unsetenv("TEMP");
    } else {
      setenv("TEMP", c.temp, 1);
    }
    ASSERT_EQ(CallGood(), 1);
    EXPECT_TRUE(fs::exists(c.folder / "sendscore.htm"));
    EXPECT_EQ(Opened(), "1\n" + (c.folder / "sendscore.htm").string() + "\n");
    // Both files go before the next case: Opened() returns as soon as the record exists, so a
    // stale one would be read in place of the new one.
    fs::remove(c.folder / "sendscore.htm");
    fs::remove(root_ / "opened");
  }
}

TEST_F(ScorePageCall, TempPointingNowhereAnswersZero) {
  const fs::path nowhere = root_ / "missing";
  setenv("TEMP", nowhere.c_str(), 1);
  EXPECT_EQ(CallGood(), 0);
  EXPECT_EQ(stderr_, "Error: Cannot write " + (nowhere / "sendscore.htm").string() + "\n");
}

TEST_F(ScorePageCall, ReplacesWhatSitsAtThePathWithoutWritingThroughIt) {
  const fs::path page = temp_ / "sendscore.htm";
  const fs::path target = root_ / "victim.txt";
  std::ofstream(target) << "keep";
  // Each plant puts something else at the page's path, and the loop removes the page at its end so
  // that the next plant finds the path free.
  const struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a symbolic link", [&] { fs::create_symlink(target, page); }},
      {"a symbolic link to nothing yet", [&] { fs::create_symlink(root_ / "not-yet", page); }},
      {"a hard link", [&] { fs::create_hard_link(target, page); }},
      {"a FIFO, which would block an ordinary open", [&] { ASSERT_EQ(mkfifo(page.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    ASSERT_EQ(CallGood(), 1);
    // symlink_status looks at the path itself. A plain status would follow a surviving link to its
    // target and report a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(page)));
    EXPECT_EQ(ReadFile(page).substr(0, 6), "<html>");
    EXPECT_EQ(ReadFile(target), "keep");
    // The count drops back to 1 only if the page's name was detached from the target, so the hard
    // link was replaced and not written through.
    EXPECT_EQ(fs::hard_link_count(target), 1u);
    EXPECT_FALSE(fs::exists(root_ / "not-yet"));
    fs::remove(page);
  }

  // A folder in its place cannot be replaced: the call fails and leaves nothing behind.
  fs::create_directory(page);
  EXPECT_EQ(CallGood(), 0);
  EXPECT_EQ(stderr_, "Error: Cannot write " + page.string() + "\n");
  fs::remove(page);
  EXPECT_TRUE(fs::is_empty(temp_));
}

TEST_F(ScorePageCall, OverwritesAnOlderLongerPage) {
  std::ofstream(temp_ / "sendscore.htm") << std::string(20000, 'x');
  ASSERT_EQ(CallGood(), 1);
  const std::string page = ReadFile(temp_ / "sendscore.htm");
  // A run of eleven "x" can only come from the old content, which must not remain behind the new
  // page.
  EXPECT_EQ(page.find('x' + std::string(10, 'x')), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
}

TEST_F(ScorePageCall, FailedWriteAnswersZero) {
  std::ofstream(temp_ / "sendscore.htm") << "an older page";
  // A file size limit below the page's size makes the write itself fail.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1000;
  // The default action of SIGXFSZ ends the process. Once it is ignored, a write past the limit
  // fails with an error that the library can report.
  signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int answer = CallGood();
  // The limit covers the whole process, so it is lifted before the checks, whose output may itself
  // go to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(stderr_, "Error: Cannot write " + (temp_ / "sendscore.htm").string() + "\n");
  // The page of the last call stays whole, and the part written is gone.
  EXPECT_EQ(ReadFile(temp_ / "sendscore.htm"), "an older page");
  // Only the old page may be left in the folder, with no partial file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp_), fs::directory_iterator()), 1);
}

}  // namespace
