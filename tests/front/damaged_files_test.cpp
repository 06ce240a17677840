// The player's three files damaged as a flipped bit, a cut, zero bytes, text behind a link, or a
// folder, a pipe or a device in their place: the menu's start names the file in one line, sets
// the damaged file aside as "<file>.bad" (a private file of its own, or what stood there moved
// as it stood; said once), keeps what it read before the damage, and the next save writes the
// file afresh but leaves the copy alone.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include <sys/stat.h>

#include "battle/level/level_run.h"
#include "battle/level/level_scores.h"
#include "core/campaign.h"
#include "core/exit_routine.h"
#include "core/score_tables.h"
#include "core/settings_files.h"
#include "core/string_table.h"
#include "menu_fixture.h"

namespace fs = std::filesystem;

namespace {

// The sound files every case starts from.
std::vector<uint8_t> ConfigBytes() {
  // Chapter 4 reached, music 0.25, difficulty 3, the first medal.
  return TBytes().I32(4).F32(0.25f).F32(0.65f).F32(1.0f).F32(1.0f).I32(1).I32(1).I32(0).I32(3).I32(1).I32(0).I32(0)
      .I32(0).bytes;
}

Text Name(int row) { return u"Ann" + IntToText(row); }
Text Score(int row) { return IntToText(1000 - row); }
Text TwoName(int row) { return u"Twins" + IntToText(row); }
Text TwoScore(int row) { return IntToText(2000 - row); }

std::vector<uint8_t> ScoreBytes() {
  for (int row = 1; row <= gScoreRows; ++row) {
    gScoresOnePlayer[row] = {Text(), Name(row), Score(row)};
    gScoresTwoPlayers[row] = {Text(), TwoName(row), TwoScore(row)};
  }
  SaveScores();
  return FileBytes("scores.dat");
}

// Where the salted text `index` (0-based, four a row) starts in a scores file.
size_t TextAt(const std::vector<uint8_t>& bytes, int index) {
  size_t at = 0;
  for (int i = 0; i < index; ++i) at += 4 + 5 * size_t(bytes[at]);
  return at;
}

// Rows before `row` whole, then the entries of `row` that `kept` names (1 one player, 2 two
// players), the rest empty.
void ExpectScoresUpTo(int row, std::vector<int> kept) {
  for (int r = 1; r <= gScoreRows; ++r) {
    const bool one = r < row || (r == row && std::count(kept.begin(), kept.end(), 1));
    const bool two = r < row || (r == row && std::count(kept.begin(), kept.end(), 2));
    EXPECT_EQ(gScoresOnePlayer[r][1], one ? Name(r) : Text()) << r;
    EXPECT_EQ(gScoresOnePlayer[r][2], one ? Score(r) : Text()) << r;
    EXPECT_EQ(gScoresTwoPlayers[r][1], two ? TwoName(r) : Text()) << r;
    EXPECT_EQ(gScoresTwoPlayers[r][2], two ? TwoScore(r) : Text()) << r;
  }
}

// How the damaged bytes are put in the file's place.
using Put = std::function<void(const std::string& file, const std::vector<uint8_t>& bytes)>;
const Put kWrite = [](const std::string& file, const std::vector<uint8_t>& bytes) { WriteFileBytes(file, bytes); };
const Put kFolder = [](const std::string& file, const std::vector<uint8_t>&) {
  fs::create_directory(file);
  WriteFileBytes(file + "/mine", {1, 2, 3});
};
const Put kPipe = [](const std::string& file, const std::vector<uint8_t>&) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
const Put kLinkToDevice = [](const std::string& file, const std::vector<uint8_t>&) {
  fs::create_symlink("/dev/zero", file);
};
// A link to a file of the same bytes elsewhere, as one outside the game folder would be, that
// everyone may read; or one only its owner may read; or one of 1 GB (that take no disk).
Put LinkOut(fs::perms perms, uintmax_t size = 0) {
  return [perms, size](const std::string& file, const std::vector<uint8_t>& bytes) {
    fs::create_directory("elsewhere");
    WriteFileBytes("elsewhere/" + file, bytes);
    if (size != 0) fs::resize_file("elsewhere/" + file, size);
    fs::permissions("elsewhere/" + file, perms);
    fs::create_symlink(fs::absolute("elsewhere/" + file), file);
  };
}
const Put kLinkOut = LinkOut(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
const Put kLinkOutPrivate = LinkOut(fs::perms::owner_read | fs::perms::owner_write);
const Put kLinkOutHuge = LinkOut(fs::perms::owner_read | fs::perms::owner_write, uintmax_t(1) << 30);
// The damaged file behind a link to its copy from an earlier start, as a player who kept the copy
// by linking it back would leave it.
const Put kLinkToItsCopy = [](const std::string& file, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(file + ".bad", bytes);
  fs::create_symlink(file + ".bad", file);
};
// The damaged file, with a folder of the player's where its copy would go.
const Put kFolderInTheCopysPlace = [](const std::string& file, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(file, bytes);
  kFolder(file + ".bad", {});
};

struct Damage {
  const char* what;
  const char* file;
  std::function<void(std::vector<uint8_t>&)> damage;  // to the sound file's bytes
  std::string line;                                   // after the file's name
  std::function<void()> kept;
  Put put = kWrite;
  bool olderCopy = false;  // a "<file>.bad" from an earlier start
  std::string copy = "";   // where the line says it is kept, when not "<file>.bad"
};

std::vector<std::string> LinesNaming(const std::string& printed) {
  std::istringstream in(printed);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.find(".dat") != std::string::npos || line.find(".cfg") != std::string::npos) lines.push_back(line);
  return lines;
}

fs::file_type KindOf(const std::string& path) { return fs::symlink_status(path).type(); }

void ExpectDefaultSettings(const TMainMenu* menu) {
  EXPECT_EQ(gChapterReached, 1);
  EXPECT_EQ(menu->musicSlider->value, 1.0f);
  EXPECT_EQ(menu->effectsSlider->value, 0.65f);
  EXPECT_EQ(menu->brightnessSlider->value, 1.0f);
  EXPECT_EQ(menu->densitySlider->value, 1.0f);
  EXPECT_EQ(menu->talkBox->checked, 1);
  EXPECT_EQ(menu->infantryBox->checked, 1);
  EXPECT_EQ(gDifficulty, 2);
  EXPECT_EQ(gMedalChapter1, 0);
}

}  // namespace

TEST_F(MenuTest, DamagedPlayerFilesAreNamedKeptBesideAndReadAsFarAsTheyHold) {
  UseScratchGameFolder();
  LoadStringTable();
  const std::vector<uint8_t> scores = ScoreBytes();
  const std::string copyKept = "; the damaged file is kept as ";
  const std::string movedAside = "; it is moved aside as ";
  auto zeros = [](size_t n) { return [n](std::vector<uint8_t>& b) { b.assign(n, 0); }; };
  const Damage cases[] = {
      {"nothing damaged", "config.cfg", [](auto&) {}, "", [] { EXPECT_EQ(gChapterReached, 4); }},
      {"chapter reached 4 read as 260: it and every field after it take their defaults", "config.cfg",
       [](auto& b) { b[1] ^= 1; }, " holds chapter reached 260, not 0 to 5" + copyKept + "config.cfg.bad",
       [&] {
         EXPECT_EQ(gChapterReached, 1);
         EXPECT_EQ(gDifficulty, 2);
         EXPECT_EQ(menu->musicSlider->value, 1.0f);
         EXPECT_EQ(gMedalChapter1, 0);
       }},
      {"settings behind a link to a text file outside the folder", "config.cfg",
       [](auto& b) {
         const std::string text = "brightness 0.5\nmedals all\nwindowed no\nchapter 4\ndensity low\n";
         b.assign(text.begin(), text.end());
       },
       " holds chapter reached 1734963810, not 0 to 5" + copyKept + "config.cfg.bad",
       [&] {
         EXPECT_EQ(gChapterReached, 1);
         EXPECT_EQ(menu->brightnessSlider->value, 1.0f);
         EXPECT_EQ(menu->windowedBox->checked, 0);
         EXPECT_EQ(gMedalChapter1 + gMedalChapter2 + gMedalChapter3 + gMedalComplete, 0);
       },
       kLinkOut},
      {"settings behind a link to their own copy from an earlier start: it is kept, and no older one gives way",
       "config.cfg", [](auto& b) { b[1] ^= 1; },
       " holds chapter reached 260, not 0 to 5" + copyKept + "config.cfg.bad",
       [] { EXPECT_EQ(gChapterReached, 1); }, kLinkToItsCopy},
      {"settings behind a link to a private file outside the folder", "config.cfg", [](auto& b) { b[32] = 9; },
       " holds difficulty 9, not 1 to 4" + copyKept + "config.cfg.bad", [] { EXPECT_EQ(gDifficulty, 2); },
       kLinkOutPrivate},
      {"settings behind a link to a file of 1 GB of zero bytes", "config.cfg", zeros(52),
       " holds only zero bytes; its first 1 MB is kept as config.cfg.bad", [&] { ExpectDefaultSettings(menu); },
       kLinkOutHuge},
      {"difficulty out of range", "config.cfg", [](auto& b) { b[32] = 9; },
       " holds difficulty 9, not 1 to 4" + copyKept + "config.cfg.bad",
       [] {
         EXPECT_EQ(gChapterReached, 4);
         EXPECT_EQ(gDifficulty, 2);
       }},
      {"settings cut short", "config.cfg", [](auto& b) { b.resize(30); },
       " is cut short (30 of 52 bytes)" + copyKept + "config.cfg.bad",
       [&] {
         EXPECT_EQ(gChapterReached, 4);
         EXPECT_EQ(menu->musicSlider->value, 0.25f);
         EXPECT_EQ(gDifficulty, 2);
         EXPECT_EQ(gMedalChapter1, 0);
       }},
      {"settings of 52 zero bytes", "config.cfg", zeros(52), " holds only zero bytes" + copyKept + "config.cfg.bad",
       [&] { ExpectDefaultSettings(menu); }},
      {"settings of 30 zero bytes", "config.cfg", zeros(30), " holds only zero bytes" + copyKept + "config.cfg.bad",
       [&] { ExpectDefaultSettings(menu); }},
      {"settings of 4096 zero bytes", "config.cfg", zeros(4096),
       " holds only zero bytes" + copyKept + "config.cfg.bad", [&] { ExpectDefaultSettings(menu); }},
      {"a folder for settings", "config.cfg", nullptr,
       " cannot be read: it is a folder" + movedAside + "config.cfg.bad", [&] { ExpectDefaultSettings(menu); },
       kFolder},
      {"a named pipe for settings", "config.cfg", nullptr,
       " cannot be read: it is not a regular file" + movedAside + "config.cfg.bad",
       [&] { ExpectDefaultSettings(menu); }, kPipe},
      {"a name's length swallowing the file", "scores.dat", [&](auto& b) { b[TextAt(scores, 8)] |= 0x80; },
       " is damaged in row 3 (a text longer than what remains of the file); what came before is kept" + copyKept +
           "scores.dat.bad",
       [] { ExpectScoresUpTo(3, {}); }},
      {"a count out of range", "scores.dat", [](auto& b) { b[3] = 0x80; },
       " is damaged in row 1 (a text of -2147483644 characters, not 0 to 255); what came before is kept" + copyKept +
           "scores.dat.bad",
       [] { ExpectScoresUpTo(1, {}); }},
      {"a character's salt lost", "scores.dat", [&](auto& b) { b[TextAt(scores, 19) + 4] = 0; },
       " is damaged in row 5 (a character no save writes); what came before is kept" + copyKept + "scores.dat.bad",
       [] { ExpectScoresUpTo(5, {1}); }},
      {"scores cut inside a row", "scores.dat", [&](auto& b) { b.resize(TextAt(scores, 6) + 2); },
       " is damaged in row 2 (the file ends inside it); what came before is kept" + copyKept + "scores.dat.bad",
       [] { ExpectScoresUpTo(2, {1}); }},
      // Kept as it always was: a file of empty rows, which the game itself writes once every
      // row has been cleared.
      {"scores of 128 zero bytes: empty rows", "scores.dat", zeros(128), "", [] { ExpectScoresUpTo(1, {}); }},
      {"a folder for scores: the first rows of a new game", "scores.dat", nullptr,
       " cannot be read: it is a folder" + movedAside + "scores.dat.bad",
       [] {
         EXPECT_EQ(gScoresOnePlayer[1][1], StringTableText(40));
         EXPECT_EQ(gScoresOnePlayer[1][2], u"10");
         EXPECT_EQ(gScoresTwoPlayers[1][1], StringTableText(41));
         EXPECT_EQ(gScoresTwoPlayers[1][2], u"20");
         EXPECT_EQ(gScoresOnePlayer[2][1], u"");
       },
       kFolder},
      {"scores cut short, with a copy from an earlier start", "scores.dat", [&](auto& b) { b.resize(TextAt(scores, 6) + 2); },
       " is damaged in row 2 (the file ends inside it); what came before is kept" + copyKept +
           "scores.dat.bad, in place of an older one",
       [] { ExpectScoresUpTo(2, {1}); }, kWrite, true},
      {"chapter 7 saved", "save.dat", [](auto& b) { b[4] = 7; },
       " holds chapter 7, not 1 to 4" + copyKept + "save.dat.bad", [] {}},
      {"level 0 saved", "save.dat", [](auto& b) { b[0] = 0; }, " holds level 0, not 1 to 10" + copyKept + "save.dat.bad",
       [] {}},
      {"progress of 8 zero bytes", "save.dat", zeros(8), " holds level 0, not 1 to 10" + copyKept + "save.dat.bad",
       [] {}},
      {"progress cut short", "save.dat", [](auto& b) { b.resize(5); },
       " is cut short (5 of 8 bytes)" + copyKept + "save.dat.bad", [] {}},
      {"progress behind a link to a file outside the folder", "save.dat", [](auto& b) { b.resize(3); },
       " is cut short (3 of 8 bytes)" + copyKept + "save.dat.bad", [] {}, kLinkOut},
      {"a named pipe for progress", "save.dat", nullptr,
       " cannot be read: it is not a regular file" + movedAside + "save.dat.bad", [] {}, kPipe},
      {"a folder for progress", "save.dat", nullptr, " cannot be read: it is a folder" + movedAside + "save.dat.bad",
       [] {}, kFolder},
      {"a link to a device for progress", "save.dat", nullptr,
       " cannot be read: it is not a regular file" + movedAside + "save.dat.bad", [] {}, kLinkToDevice},
      {"progress damaged, with a folder of the player's where its copy would go", "save.dat",
       [](auto& b) { b[4] = 7; }, " holds chapter 7, not 1 to 4" + copyKept + "save.dat.bad.2", [] {},
       kFolderInTheCopysPlace, false, "save.dat.bad.2"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* file : {"config.cfg", "scores.dat", "save.dat"}) {
      fs::remove_all(file);
      fs::remove_all(std::string(file) + ".bad");
      fs::remove_all(std::string(file) + ".bad.2");
      fs::remove("elsewhere/" + std::string(file));
    }
    WriteFileBytes("config.cfg", ConfigBytes());
    WriteFileBytes("scores.dat", scores);
    WriteFileBytes("save.dat", TBytes().I32(4).I32(2).bytes);
    std::vector<uint8_t> damaged = FileBytes(c.file);
    if (c.damage) c.damage(damaged);
    fs::remove(c.file);
    c.put(c.file, damaged);
    const fs::file_type stood = KindOf(c.file);
    if (c.olderCopy) WriteFileBytes(std::string(c.file) + ".bad", {1, 2, 3});

    testing::internal::CaptureStdout();
    menu->SetUp();
    const std::vector<std::string> want = c.line.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.file + c.line};
    EXPECT_EQ(LinesNaming(testing::internal::GetCapturedStdout()), want);
    c.kept();

    // Set aside, the damage is said once: the next start finds the file no more.
    const std::string copy = c.copy.empty() ? std::string(c.file) + ".bad" : c.copy;
    const bool moved = c.line.find(movedAside) != std::string::npos;
    const bool setAside = moved || c.line.find(" is kept as ") != std::string::npos;
    EXPECT_EQ(fs::exists(fs::symlink_status(copy)), setAside);
    if (!setAside) continue;
    const std::string linked = "elsewhere/" + std::string(c.file);
    if (moved) {
      EXPECT_EQ(KindOf(copy), stood);  // as it stood, never opened
    } else {
      struct stat st;
      ASSERT_EQ(lstat(copy.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_nlink, 1u);
      if (fs::exists(linked)) {
        // No more readable than the file was: only its owner may read the copy.
        EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
        EXPECT_LE(st.st_size, 1 << 20);
      }
      if (st.st_size < (1 << 20)) {
        EXPECT_EQ(FileBytes(copy), damaged);
      }
    }
    if (fs::exists(fs::symlink_status(c.file + std::string(".bad"))) && copy != c.file + std::string(".bad")) {
      EXPECT_EQ(FileBytes(c.file + std::string(".bad/mine")), (std::vector<uint8_t>{1, 2, 3}));  // untouched
    }
    // Gone from its place; what could not be read at all leaves the place to a file made afresh,
    // as for a missing one.
    const fs::file_type now = KindOf(c.file);
    EXPECT_TRUE(now == fs::file_type::not_found || (moved && now == fs::file_type::regular)) << int(now);
    if (fs::exists(linked) && fs::file_size(linked) < (1 << 20)) {
      EXPECT_EQ(FileBytes(linked), damaged);  // untouched
    }
    testing::internal::CaptureStdout();
    menu->SetUp();
    EXPECT_EQ(LinesNaming(testing::internal::GetCapturedStdout()), std::vector<std::string>{});

    // The next saves write the file afresh and leave the copy as it is; nothing else is left.
    const std::vector<uint8_t> copied = moved ? std::vector<uint8_t>{} : FileBytes(copy);
    SaveConfig();
    gLevel = 5;
    gChapter = 1;
    SaveProgress();
    if (KindOf(c.file) != fs::file_type::regular) {
      ADD_FAILURE() << "the file is not written afresh";
      continue;
    }
    EXPECT_NE(FileBytes(c.file), damaged);
    EXPECT_EQ(KindOf(copy), moved ? stood : fs::file_type::regular);
    if (!moved) {
      EXPECT_EQ(FileBytes(copy), copied);
    }
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// "zerox" leaves the chapter reached at 0 and the difficulty at 1, and the exit saves them:
// the next start reads the game's own file without a word.
TEST_F(MenuTest, TheProgressResetByTheTypedWordIsReadBackAsTheGameWroteIt) {
  UseScratchGameFolder();
  LoadStringTable();
  menu->SetUp();
  gChapterReached = 0;
  gDifficulty = 1;
  menu->brightnessSlider->value = 0.0f;
  menu->musicSlider->value = 1.0f;
  SaveConfig();
  testing::internal::CaptureStdout();
  menu->SetUp();
  EXPECT_EQ(LinesNaming(testing::internal::GetCapturedStdout()), std::vector<std::string>{});
  EXPECT_EQ(gChapterReached, 0);
  EXPECT_EQ(gDifficulty, 1);
  EXPECT_EQ(menu->brightnessSlider->value, 0.0f);
  EXPECT_FALSE(fs::exists("config.cfg.bad"));
}

namespace {

// What stands under every name that starts with one of `names`, folders' contents too: its kind,
// and a file's bytes or where a link leads (never read through it).
std::map<std::string, std::string> Standing(const std::vector<std::string>& names) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string path = entry.path().lexically_relative(".").string();
    const std::string top = path.substr(0, path.find('/'));
    if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return top.rfind(name, 0) == 0; }))
      continue;
    const fs::file_type kind = entry.symlink_status().type();
    std::string what = std::to_string(static_cast<int>(kind));
    if (kind == fs::file_type::symlink) what += " to " + fs::read_symlink(path).string();
    if (kind == fs::file_type::regular) {
      const std::vector<uint8_t> bytes = FileBytes(path);
      what += " " + std::string(bytes.begin(), bytes.end());
    }
    found[path] = what;
  }
  return found;
}

const std::string kNoCopy = "; no copy of it could be kept; this run's ";

class RunTest : public GameHarness {
 protected:
  // The game from its start to the exit through the main menu (Exit, then yes), with a level won
  // and a new high score saved on the way, as a level run saves them; answers the lines that
  // name a player's file.
  static std::vector<std::string> RunToTheExit();
};

std::vector<std::string> RunTest::RunToTheExit() {
  int menuFrames = 0;
  TTestHooks::OnFrame([&](int) {
    if (!gMainMenu || !gMainMenu->menuBackImage) {
      TTestHooks::PressKey(KeySpace);  // skips the splash screens
      return;
    }
    ++menuFrames;
    if (menuFrames == 30) {
      gLevel = 5;
      gChapter = 1;
      SaveProgress();
      gEnteredName = u"Zed";
      gScorePlayer1 = 5000;
      TLevelRun().SaveScoreEntry(1);
    }
    if (menuFrames == 31) ClickOn(gMainMenu->exitButton);
    if (menuFrames == 35) TTestHooks::PressKey(KeyLeft);
    if (menuFrames == 37) TTestHooks::PressKey(KeyEnter);
    if (menuFrames > 2000) EndProgram(99);  // no exit: fails instead of hanging
  });
  AnswerScreensThatWait();
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(gScoresOnePlayer[1][1], u"Zed");  // the new row was made, whether saved or held back
  gNewRowOnePlayer = 0;
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();  // no temporary file
  return LinesNaming(out);
}

}  // namespace

// Every name a copy could take is a folder of the player's: each damaged file is named with what
// this run will not save over it, and stays as it stood through a won level, a new high score
// and the exit.
TEST_F(RunTest, ADamagedFileWithEveryNameOfItsCopyTakenIsLeftAsItStands) {
  UseScratchGameFolder();
  const std::vector<std::string> files = {"config.cfg", "scores.dat", "save.dat"};
  std::vector<uint8_t> scores = ScoreBytes();
  scores[3] = 0x80;
  WriteFileBytes("config.cfg", std::vector<uint8_t>(52, 0));
  WriteFileBytes("scores.dat", scores);
  WriteFileBytes("save.dat", TBytes().I32(4).I32(7).bytes);
  for (const std::string& file : files)
    for (int n = 1; n <= 9; ++n) {
      const std::string aside = file + ".bad" + (n > 1 ? "." + std::to_string(n) : "");
      fs::create_directory(aside);
      WriteFileBytes(aside + "/mine", {1, 2, 3});
    }
  const auto before = Standing(files);

  EXPECT_EQ(RunToTheExit(), (std::vector<std::string>{
                                "scores.dat is damaged in row 1 (a text of -2147483644 characters, not 0 to 255); "
                                "what came before is kept" +
                                    kNoCopy + "scores will not be saved over it",
                                "save.dat holds chapter 7, not 1 to 4" + kNoCopy + "progress will not be saved over it",
                                "config.cfg holds only zero bytes" + kNoCopy + "settings will not be saved over it",
                            }));
  EXPECT_EQ(Standing(files), before);
}

// Behind a link, settings whose reading fails (the process's own memory reads as a file whose
// first page fails, as a bad sector would): no copy can be made, the copy of an earlier start
// stays as it was, and the link stays through the exit.
TEST_F(RunTest, SettingsNoCopyCanBeMadeOfLeaveTheOlderCopyAndStayAsTheyStand) {
  UseScratchGameFolder();
  fs::create_symlink("/proc/self/mem", "config.cfg");
  WriteFileBytes("config.cfg.bad", {1, 2, 3});
  const auto before = Standing({"config.cfg"});

  EXPECT_EQ(RunToTheExit(), (std::vector<std::string>{"config.cfg is cut short (0 of 52 bytes)" + kNoCopy +
                                                      "settings will not be saved over it"}));
  EXPECT_EQ(Standing({"config.cfg"}), before);
}
