// "config.cfg" and "scores.dat" byte for byte, and every kind of damage to them.
#include <cmath>
#include <limits>

#include "core/campaign.h"
#include "core/exit_routine.h"
#include "core/score_tables.h"
#include "core/settings_files.h"
#include "core/string_table.h"
#include "menu_fixture.h"
#include "platform/stream.h"

namespace {

// Thirteen little-endian values of 4 bytes, 52 in all, in file order: chapter 1, music 1.0,
// effects 0.65, brightness 1.0, density 1.0, talk 1, infantry 1, windowed 0, difficulty 2 and four
// medals at 0. The order is the file format, so a field moved here no longer matches saved files.
std::vector<uint8_t> DefaultConfigBytes() {
  return TBytes().I32(1).F32(1.0f).F32(0.65f).F32(1.0f).F32(1.0f).I32(1).I32(1).I32(0).I32(2).I32(0).I32(0).I32(0)
      .I32(0).bytes;
}

// Floats are compared exactly, since they are stored bit for bit; a NaN that got through the
// reader would equal nothing and fail the case. A field added to TSettings has to be added here
// too, or the tests below do not see it.
bool SameSettings(const TSettings& a, const TSettings& b) {
  return a.chapterReached == b.chapterReached && a.musicVolume == b.musicVolume &&
         a.effectsVolume == b.effectsVolume && a.brightness == b.brightness && a.density == b.density &&
         a.talk == b.talk && a.infantry == b.infantry && a.windowed == b.windowed && a.difficulty == b.difficulty &&
         a.medalChapter1 == b.medalChapter1 && a.medalChapter2 == b.medalChapter2 &&
         a.medalChapter3 == b.medalChapter3 && a.medalComplete == b.medalComplete;
}

}  // namespace

TEST_F(MenuTest, FirstStartWritesBothFilesWithTheirDefaults) {
  UseScratchGameFolder();
  LoadStringTable();
  // The capture has to start before SetUp, which prints the difficulty it loaded.
  testing::internal::CaptureStdout();
  menu->SetUp();
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(FileBytes("config.cfg"), DefaultConfigBytes());
  EXPECT_NE(printed.find("dif=2"), std::string::npos);
  EXPECT_EQ(menu->musicSlider->value, 1.0f);
  EXPECT_EQ(menu->effectsSlider->value, 0.65f);
  EXPECT_EQ(menu->talkBox->checked, 1);
  EXPECT_EQ(menu->windowedBox->checked, 0);
  // The boxes count from 0 and the difficulty from 1, so difficulty 2 is box 1.
  EXPECT_EQ(menu->difficultyBoxes[1]->checked, 1);

  // One row per table: four salted texts of 4 bytes count and 5 bytes a character.
  const Text one = StringTableText(40), two = StringTableText(41);
  ASSERT_FALSE(one.empty());
  // The four texts are the two names and the scores "10" and "20", hence the + 2 after each name.
  // With names of 5 characters the file would have 16 + 5 * (7 + 7) = 86 bytes. Empty rows 2 to 8
  // add nothing, not even their counts.
  EXPECT_EQ(FileBytes("scores.dat").size(), 16 + 5 * (one.size() + 2 + two.size() + 2));
  EXPECT_EQ(gScoresOnePlayer[1][1], one);
  EXPECT_EQ(gScoresOnePlayer[1][2], u"10");
  EXPECT_EQ(gScoresTwoPlayers[1][1], two);
  EXPECT_EQ(gScoresTwoPlayers[1][2], u"20");
  for (int row = 2; row <= 8; ++row) EXPECT_TRUE(gScoresOnePlayer[row][2].empty()) << row;
}

TEST_F(MenuTest, EveryConfigFieldSurvivesTheRoundTripInItsPlace) {
  UseEmptyFolder();
  // Each value differs from its default, so a field that is not written or not read back shows up;
  // the four floats also differ from one another, which exposes a swap among them.
  TSettings s;
  s.chapterReached = 3;
  s.musicVolume = 0.25f;
  s.effectsVolume = 0.5f;
  s.brightness = 0.75f;
  s.density = 0.0f;
  s.talk = 0;
  s.infantry = 0;
  s.windowed = 1;
  s.difficulty = 4;
  s.medalChapter1 = s.medalChapter2 = s.medalChapter3 = s.medalComplete = 1;
  ASSERT_TRUE(WriteSettings(s));
  EXPECT_EQ(FileBytes("config.cfg"),
            TBytes().I32(3).F32(0.25f).F32(0.5f).F32(0.75f).F32(0.0f).I32(0).I32(0).I32(1).I32(4).I32(1).I32(1)
                .I32(1).I32(1).bytes);
  EXPECT_TRUE(SameSettings(ReadSettings(), s));
  EXPECT_EQ(ReadWindowedFlag(), 1);
}

// Read as far as the file holds: the fields before the first damaged one are kept, and from
// there on every field takes its default.
TEST_F(MenuTest, DamagedConfigFieldsAndAllAfterThemFallBackToTheirDefaults) {
  UseEmptyFolder();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Builds a complete file of 52 bytes around the fields under test. Brightness and density of 0.5
  // and a first medal of 1 differ from the defaults, so they show whether the reader went on past
  // a given field. The flag lands in the talk field.
  auto config = [](int32_t chapter, float music, float effects, int32_t flag, int32_t difficulty) {
    return TBytes().I32(chapter).F32(music).F32(effects).F32(0.5f).F32(0.5f).I32(flag).I32(1).I32(0)
        .I32(difficulty).I32(1).I32(0).I32(0).I32(0).bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    TSettings want;
  };
  // What is left when the reader stops at the difficulty: brightness and density come from the
  // file, while difficulty 2 and medals 0 are defaults.
  TSettings halfway;
  halfway.brightness = halfway.density = 0.5f;
  // Takes the settings by value, so the change is made to a copy and halfway stays as it is for
  // the next case.
  auto with = [](TSettings s, auto change) {
    change(s);
    return s;
  };
  const std::vector<uint8_t> defaults = DefaultConfigBytes();
  const std::string text = "brightness 0.00093\nmedals 1 1 1 1\nwindowed\ndensity 1.3e-17\n";
  // The cases also mark the limits: chapters 0 and 5 are accepted, 6 is not; difficulties 0 and 5
  // are both refused. The text file fails at its first field, because the bytes of "brig" read as
  // a chapter of over a billion.
  const Case cases[] = {
      {"empty file", {}, TSettings()},
      // Zero bytes, the commonest damage: no field of them is kept, or the game would start dark
      // and silent (volumes, brightness and density 0) and save them so again.
      {"52 zero bytes", std::vector<uint8_t>(52, 0), TSettings()},
      {"30 zero bytes", std::vector<uint8_t>(30, 0), TSettings()},
      {"4096 zero bytes", std::vector<uint8_t>(4096, 0), TSettings()},
      {"seven fields only", std::vector<uint8_t>(defaults.begin(), defaults.begin() + 28), TSettings()},
      {"a field cut in half", TBytes().I32(2).U8(0).U8(0).bytes, with(TSettings(), [](TSettings& s) {
         // Six bytes hold the chapter and half of the music volume, so the chapter alone is kept.
         s.chapterReached = 2;
       })},
      {"a text file", std::vector<uint8_t>(text.begin(), text.end()), TSettings()},
      {"volumes not numbers", config(3, nan, inf, 1, 2), with(TSettings(), [](TSettings& s) {
         // The NaN in the music volume ends the reading; the good brightness of 0.5 further on is
         // dropped as well.
         s.chapterReached = 3;
       })},
      {"an effects volume out of range", config(3, 0.25f, -0.1f, 1, 2), with(TSettings(), [](TSettings& s) {
         // The music volume stands before the damage and is kept; effects go back to 0.65, and
         // brightness to 1.0 although the file holds a valid 0.5.
         s.chapterReached = 3;
         s.musicVolume = 0.25f;
       })},
      {"difficulty 0", config(1, 1.0f, 0.65f, 1, 0), halfway},
      {"difficulty 5", config(1, 1.0f, 0.65f, 1, 5), halfway},
      {"chapter 0, as the typed word that resets the progress leaves it", config(0, 1.0f, 0.65f, 1, 2),
       with(halfway, [](TSettings& s) {
         // Chapter 0 is valid when sound fields follow it, unlike in the files of zero bytes
         // above, so reading goes on to the end and the medal is kept.
         s.chapterReached = 0;
         s.medalChapter1 = 1;
       })},
      {"chapter 6", config(6, 1.0f, 0.65f, 1, 2), TSettings()},
      {"chapter 99", config(99, 1.0f, 0.65f, 1, 2), TSettings()},
      {"flag 7 counts as on", config(1, 1.0f, 0.65f, 7, 2), with(halfway, [](TSettings& s) { s.medalChapter1 = 1; })},
      {"flag -1 counts as on", config(5, 0.0f, 1.0f, -1, 3), with(halfway, [](TSettings& s) {
         // Volumes of exactly 0 and 1 are the ends of the range and are kept.
         s.chapterReached = 5;
         s.musicVolume = 0.0f;
         s.effectsVolume = 1.0f;
         s.difficulty = 3;
         s.medalChapter1 = 1;
       })},
  };
  for (const Case& c : cases) {
    // Opening the file for writing truncates it, so a short case keeps no tail of a longer one
    // before it.
    WriteFileBytes("config.cfg", c.bytes);
    EXPECT_TRUE(SameSettings(ReadSettings(), c.want)) << c.what;
  }
  // With no file at all the flag falls back to windowed off.
  std::filesystem::remove("config.cfg");
  EXPECT_EQ(ReadWindowedFlag(), 0);
}

TEST_F(MenuTest, ConfigDifficultyChecksOnlyItsBox) {
  UseScratchGameFolder();
  TSettings s;
  s.difficulty = 3;
  // Written before SetUp, which takes the difficulty from this file and checks the matching box: 3
  // is index 2.
  ASSERT_TRUE(WriteSettings(s));
  testing::internal::CaptureStdout();
  menu->SetUp();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("dif=3"), std::string::npos);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->difficultyBoxes[i]->checked, i == 2 ? 1 : 0) << i;
  EXPECT_EQ(gDifficulty, 3);
}

TEST_F(MenuTest, ExitSavesWhatTheOptionsHoldButThePlayersOwnInfantryChoice) {
  UseEmptyFolder();
  menu->SetUp();
  // Changed after SetUp, which loads the settings and would otherwise overwrite these values.
  menu->musicSlider->value = 0.2f;
  menu->windowedBox->checked = 1;
  gInfantryOption = 1;
  // The box and gInfantryOption now disagree; the save has to take the option, so 1 is expected
  // below.
  menu->infantryBox->checked = 0;  // as a map may switch it for its own sake
  gChapterReached = 3;
  gMedalChapter2 = 1;
  SaveConfig();
  const TSettings s = ReadSettings();
  EXPECT_EQ(s.musicVolume, 0.2f);
  EXPECT_EQ(s.windowed, 1);
  EXPECT_EQ(s.infantry, 1);
  EXPECT_EQ(s.chapterReached, 3);
  EXPECT_EQ(s.medalChapter2, 1);
  // Nothing half-written is left beside the files.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.path().filename() == "config.cfg" || entry.path().filename() == "scores.dat")
        << entry.path();
}

TEST_F(MenuTest, ScoresAreSaltedAfreshEachSaveAndReadBackEqual) {
  UseEmptyFolder();
  gScoresOnePlayer = TScoreTable();
  gScoresTwoPlayers = TScoreTable();
  for (int row = 1; row <= 8; ++row) {
    gScoresOnePlayer[row] = {Text(), u"Ann" + IntToText(row), IntToText(1000 - row)};
    gScoresTwoPlayers[row] = {Text(), u"Twins \u00e9" + IntToText(row), IntToText(2000 - row)};
  }
  // A row with a score but no name, amid full ones: it must come back as it was and not end or
  // shift the rows after it.
  gScoresTwoPlayers[5][1].clear();
  const TScoreTable one = gScoresOnePlayer, two = gScoresTwoPlayers;
  SaveScores();
  const auto first = FileBytes("scores.dat");
  SaveScores();
  const auto second = FileBytes("scores.dat");
  EXPECT_EQ(first.size(), second.size());
  // Same length but other bytes, as the salts are drawn anew for each save.
  EXPECT_NE(first, second);
  // Emptied so that the comparison below sees what LoadScores read, not what was still in memory.
  gScoresOnePlayer = TScoreTable();
  gScoresTwoPlayers = TScoreTable();
  LoadScores();
  EXPECT_EQ(gScoresOnePlayer, one);
  EXPECT_EQ(gScoresTwoPlayers, two);
}

TEST_F(MenuTest, SaltedTextsHoldTheirLengthAndRefuseWhatNoSaveWrites) {
  UseEmptyFolder();
  {
    TStreamPtr out = OpenFileWrite(u"empty.bin");
    WriteSaltedString(out, Text());
    ASSERT_TRUE(CloseDataStream(out));
    EXPECT_EQ(FileBytes("empty.bin"), TBytes().I32(0).bytes);
  }
  // One character as the writer makes it: a salt byte, then the code times the multiplier
  // less the salt.
  TStreamPtr out = OpenFileWrite(u"probe.bin");
  WriteSaltedString(out, u"A");
  ASSERT_TRUE(CloseDataStream(out));
  const auto probe = FileBytes("probe.bin");
  // 4 bytes of count and 5 for the character.
  ASSERT_EQ(probe.size(), 9u);
  const std::vector<uint8_t> oneChar(probe.begin() + 4, probe.end());

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Text want;
    Text fault;
  };
  // The count in the head and the number of characters appended are given separately, so that a
  // case can make them disagree.
  auto join = [&](TBytes head, int copies) {
    for (int i = 0; i < copies; ++i) head.bytes.insert(head.bytes.end(), oneChar.begin(), oneChar.end());
    return head.bytes;
  };
  std::vector<uint8_t> noSalt = join(TBytes().I32(2), 2);
  // Offset 9 is the salt of the second character: 4 bytes of count plus 5 of the first. The good
  // first character is not returned on its own; the whole text is refused.
  noSalt[9] = 0;
  std::vector<uint8_t> offValue = join(TBytes().I32(2), 2);
  // Offset 5 follows the count and the first salt, so this alters the value by one bit and, with
  // the salt added back, it is no longer a multiple of the multiplier.
  offValue[5] ^= 1;
  // The count is held against 0 to 255 before the file's length, so 0x7fffffff gets the range
  // message although the file is short too. A count of 3 passes that test but needs 15 bytes where
  // 10 remain.
  const Case cases[] = {
      {"two characters", join(TBytes().I32(2), 2), u"AA", u""},
      {"count far beyond the file", join(TBytes().I32(0x7fffffff), 2), u"",
       u"a text of 2147483647 characters, not 0 to 255"},
      {"count one beyond", join(TBytes().I32(3), 2), u"", u"a text longer than what remains of the file"},
      {"negative count", join(TBytes().I32(-4), 1), u"", u"a text of -4 characters, not 0 to 255"},
      {"no count at all", {}, u"", u"the file ends inside it"},
      {"half a character", join(TBytes().I32(1), 0), u"", u"a text longer than what remains of the file"},
      {"a salt no writer draws", noSalt, u"", u"a character no save writes"},
      {"a value no code makes", offValue, u"", u"a character no save writes"},
  };
  for (const Case& c : cases) {
    WriteFileBytes("salted.bin", c.bytes);
    TStreamPtr in = OpenFileRead(u"salted.bin");
    // Filled beforehand to show that a refused text leaves the result empty rather than untouched.
    Text got = u"left over";
    EXPECT_EQ(ReadSaltedString(in, got), c.fault) << c.what;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(MenuTest, ShortOrCorruptScoresLeaveTheMissingRowsEmpty) {
  UseEmptyFolder();
  for (int row = 1; row <= 8; ++row) gScoresOnePlayer[row] = {Text(), u"N", u"5"};
  gScoresTwoPlayers = gScoresOnePlayer;
  SaveScores();
  auto bytes = FileBytes("scores.dat");
  // Keep the first row and a half.
  const size_t rowSize = bytes.size() / 8;
  // A row here is four texts of one character, 4 * (4 + 5) = 36 bytes, and the file 288; 54 are
  // kept. Row 1 of both tables survives, since the file stores the tables row by row, side by
  // side.
  bytes.resize(rowSize + rowSize / 2);
  WriteFileBytes("scores.dat", bytes);
  LoadScores();
  EXPECT_EQ(gScoresOnePlayer[1][1], u"N");
  EXPECT_EQ(gScoresTwoPlayers[1][2], u"5");
  // Starts at 3 because row 2 is cut in the middle.
  for (int row = 3; row <= 8; ++row) {
    EXPECT_TRUE(gScoresOnePlayer[row][1].empty()) << row;
    EXPECT_TRUE(gScoresTwoPlayers[row][2].empty()) << row;
  }
  // A garbage file: huge counts everywhere read as nothing, and quickly.
  WriteFileBytes("scores.dat", TBytes().I32(0x7fffffff).I32(0x7fffffff).I32(-1).bytes);
  LoadScores();
  for (int row = 1; row <= 8; ++row) EXPECT_TRUE(gScoresOnePlayer[row][1].size() <= 1u) << row;
}

// The "-5" case pins down that a minus is no sign but counts as a digit, its code less that of
// '0': 45 - 48 = -3, then -3 * 10 + 5 = -25. The long rows of digits exceed even 64 bits, so
// clamping has to happen along the way and not just at the end.
TEST(ScoreText, ParseDecimalReadsDigitsAndClampsTo32Bits) {
  const struct {
    const char16_t* text;
    int32_t want;
  } cases[] = {
      {u"00120", 120},
      {u"7", 7},
      {u"", 0},
      {u"-5", -25},
      {u"2147483647", 2147483647},
      {u"2147483648", 2147483647},
      {u"99999999999999999999999999", 2147483647},
      {u"100000000000000000000000000000000000000000000000000000000000", 2147483647},
      {u"-9999999999", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.want) << ToUtf8(c.text);
}
