#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/media_file.h"
#include "core/string_table.h"
#include "harness/temp_folder.h"
#include "platform/files.h"

namespace {

// Each test writes its own "media/StringE.dat" in a scratch folder and loads it.
class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Enter();
    std::filesystem::create_directory("media");
  }
  void TearDown() override {
    gStringTable.assign(1, Text());
    ForgetNamedMediaFiles();
  }
  void Load(const std::string& bytes) {
    folder_.Write("media/stringe.dat", bytes);
    LoadStringTable();
  }
  TTempFolder folder_;
};

TEST_F(StringTableTest, TableSizeFollowsTheLargestIndex) {
  Load("header\n001 one\n042 last\n");
  EXPECT_EQ(gStringTable.size(), 43u);
  EXPECT_EQ(StringTableText(42), u"last");
  EXPECT_EQ(StringTableText(2), u"");
}

TEST_F(StringTableTest, LineCases) {
  struct Case {
    std::string line;
    int index;
    Text text;
  } cases[] = {
      {"019 word  ", 19, u"word"},         // trailing blanks trimmed
      {"19  word", 19, u"word"},           // index then two blanks
      {"19 word", 19, u"ord"},             // the text always starts at character 5
      {" 19 word", 19, u"word"},           // leading blank before the index
      {"005", 5, u""},                     // too short for a text
      {"007 a\rb", 7, u"ab"},              // carriage returns vanish
      {"xyz hello", 0, u"hello"},          // no number: index 0
  };
  for (const Case& c : cases) {
    Load("header\n" + c.line + "\n");
    EXPECT_EQ(StringTableText(c.index), c.text) << c.line;
  }
}

TEST_F(StringTableTest, LaterLineWinsAndZeroByteEndsALine) {
  Load(std::string("header\n007 first\n007 second\0" "008 eight", 37));
  EXPECT_EQ(StringTableText(7), u"second");
  EXPECT_EQ(StringTableText(8), u"eight");
}

// A file far larger than any real table is no table: it is named in one line and read as
// none, without costing the time and memory of reading it.
TEST_F(StringTableTest, AFileLargerThanAMegabyteIsNamedAndReadAsNone) {
  std::string bytes = "header\n001 one\n002 two\n";
  bytes.append(3 << 20, 'x');
  bytes += "\n003 three\n";
  testing::internal::CaptureStdout();
  Load(bytes);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "media/stringe.dat cannot be read: it is larger than 1 MB\n");
  EXPECT_EQ(StringTableText(1), u"");
  EXPECT_EQ(gStringTable.size(), 1u);
}

TEST_F(StringTableTest, NegativeIndexIgnoredAndMissingFileGivesEmptyTexts) {
  Load("header\n-01 bad\n003 ok\n");
  EXPECT_EQ(gStringTable.size(), 4u);
  std::filesystem::remove("media/stringe.dat");
  LoadStringTable();
  EXPECT_EQ(StringTableText(3), u"");
  EXPECT_EQ(StringTableText(1000), u"");
}

}  // namespace
