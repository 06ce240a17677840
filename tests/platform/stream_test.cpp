#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "harness/harness.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace {
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

using StreamTest = GameHarness;

TEST_F(StreamTest, ReadsPastTheEndGiveZerosAndEmptyText) {
  auto s = OpenMemoryStream({0x01, 0x02, 0x03});
  EXPECT_EQ(ReadU16(s), 0x0201);
  EXPECT_EQ(ReadI32(s), 0x03);  // the one byte left, then zeros
  EXPECT_TRUE(AtStreamEnd(s));
  EXPECT_EQ(ReadU8(s), 0);
  EXPECT_EQ(ReadI32(s), 0);
  EXPECT_EQ(ReadF32(s), 0.0f);
  EXPECT_EQ(ReadTextLine(s), u"");
  EXPECT_EQ(StreamPos(s), 3);
  // None reads as an empty stream.
  EXPECT_EQ(ReadI32(nullptr), 0);
  EXPECT_TRUE(AtStreamEnd(nullptr));
  EXPECT_EQ(ReadTextLine(nullptr), u"");
}

TEST_F(StreamTest, LittleEndianValuesRoundTripThroughAFile) {
  UseEmptyFolder();
  auto out = OpenFileWrite(u"values.bin");
  ASSERT_TRUE(out);
  WriteU8(AsLittleEndian(out), 0xAB);
  WriteU16(out, 0x1234);
  WriteI32(out, -2);
  WriteF32(out, 1.5f);
  WriteRawBytes(out, "xy", 2);
  ASSERT_TRUE(CloseDataStream(out));
  EXPECT_EQ(FileBytes("values.bin"), std::string("\xAB\x34\x12\xFE\xFF\xFF\xFF\x00\x00\xC0\x3Fxy", 13));

  auto in = OpenFileRead(u"values.bin");
  ASSERT_TRUE(in);
  EXPECT_EQ(StreamSize(in), 13);
  EXPECT_EQ(ReadU8(in), 0xAB);
  EXPECT_EQ(ReadU16(in), 0x1234);
  EXPECT_EQ(ReadI32(in), -2);
  EXPECT_EQ(ReadF32(in), 1.5f);
  SetStreamPos(in, 1);
  EXPECT_EQ(ReadU16(in), 0x1234);
  SetStreamPos(in, 99);  // cut to the end
  EXPECT_TRUE(AtStreamEnd(in));
}

TEST_F(StreamTest, WindowStreamReadsAsAFileOfItsOwn) {
  UseEmptyFolder();
  WriteFile("pack.bin", "HEADERentry-one\nMORE");
  auto w = OpenWindowStream(u"pack.bin", 6, 10);
  ASSERT_TRUE(w);
  EXPECT_EQ(StreamSize(w), 10);
  EXPECT_EQ(ReadTextLine(w), u"entry-one");
  EXPECT_TRUE(AtStreamEnd(w));
  EXPECT_EQ(ReadU8(w), 0);  // "M" lies outside the window
  SetStreamPos(w, 0);
  EXPECT_EQ(ReadU8(w), 'e');
  SetStreamPos(w, 9);
  EXPECT_EQ(ReadAllBytes(w, 1), std::vector<uint8_t>{'\n'});

  // Cut to the file's real size; nonsense windows open nothing.
  EXPECT_EQ(StreamSize(OpenWindowStream(u"pack.bin", 16, 100)), 4);
  EXPECT_EQ(StreamSize(OpenWindowStream(u"pack.bin", 500, 10)), 0);
  EXPECT_FALSE(OpenWindowStream(u"pack.bin", -1, 10));
  EXPECT_FALSE(OpenWindowStream(u"missing.bin", 0, 10));
}

TEST_F(StreamTest, ReadTextLineEndings) {
  struct Case {
    std::string bytes;
    std::vector<Text> lines;
  };
  const std::vector<Case> cases = {
      {"one\r\ntwo\r\n", {u"one", u"two"}},             // CRLF; a final line end adds no empty line
      {"a\rb\nc", {u"ab", u"c"}},                       // CR vanishes wherever it stands; last line unended
      {std::string("x\0y\n", 4), {u"x", u"y"}},          // a zero byte ends a line
      {"\n\nz\n", {u"", u"", u"z"}},                    // empty lines count
      {"\xE9t\xE9\n", {u"\u00E9t\u00E9"}},              // one byte, one Latin-1 character
      {"", {}},
  };
  for (const Case& c : cases) {
    auto s = OpenMemoryStream(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    std::vector<Text> lines;
    while (!AtStreamEnd(s)) lines.push_back(ReadTextLine(s));
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

TEST_F(StreamTest, SafeWriteReplacesOnlyOnClose) {
  UseEmptyFolder();
  WriteFile("scores.dat", "old");
  {
    auto dropped = OpenFileWrite(u"scores.dat");
    WriteRawBytes(dropped, "half", 4);
    EXPECT_EQ(FileBytes("scores.dat"), "old");  // nothing touches the file while writing
  }
  EXPECT_EQ(FileBytes("scores.dat"), "old");  // dropped unclosed: the old file stays
  auto done = OpenStreamWrite(u"Scores.DAT");  // the existing file, whatever the case
  WriteRawBytes(done, "new!", 4);
  EXPECT_TRUE(CloseDataStream(done));
  EXPECT_FALSE(CloseDataStream(done));  // only once
  EXPECT_EQ(FileBytes("scores.dat"), "new!");
  EXPECT_EQ(ListDirectory(u"."), std::vector<Text>{u"scores.dat"});  // no temporary file left behind
}

// A save takes the mode of the file it replaces, read-only too, but its owner can read it back.
TEST_F(StreamTest, ASaveKeepsTheModeOfTheFileItReplaces) {
  const struct {
    mode_t before, after;
  } cases[] = {{0444, 0444}, {0640, 0640}, {0600, 0600}, {0000, 0400}, {0200, 0600}};
  UseEmptyFolder();
  for (const auto& c : cases) {
    std::remove("config.cfg");
    WriteFile("config.cfg", "old");
    ASSERT_EQ(chmod("config.cfg", c.before), 0);
    auto out = OpenFileWrite(u"config.cfg");
    WriteRawBytes(out, "new", 3);
    ASSERT_TRUE(CloseDataStream(out));
    struct stat st;
    ASSERT_EQ(stat("config.cfg", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << c.before;
    EXPECT_EQ(FileBytes("config.cfg"), "new");
  }
}

// Temporary files of writers that are gone go; a running writer's and other files stay.
TEST_F(StreamTest, StaleTemporaryFilesOfAFileAreRemoved) {
  UseEmptyFolder();
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
  const std::string names[] = {".scores.dat.tmp" + dead + "-0", ".scores.dat.tmp" + dead + "-17",
                               ".scores.dat.tmp" + alive + "-3", ".scores.dat.tmp" + dead + "-x",
                               ".save.dat.tmp" + dead + "-0",    "scores.dat.tmp" + dead + "-0",
                               "scores.dat"};
  for (const std::string& name : names) WriteFile(name, "x");
  EXPECT_EQ(RemoveStaleTempFiles(u"scores.dat"), 2);
  std::vector<Text> left = ListDirectory(u".");
  EXPECT_EQ(left.size(), std::size(names) - 2);
  for (int i : {0, 1}) EXPECT_EQ(PathKind(FromUtf8(names[i])), 0) << names[i];
  EXPECT_EQ(RemoveStaleTempFiles(u"missing-folder/scores.dat"), 0);
}

// A damaged file is moved out of the way in the same folder. A file, or one behind a link, comes
// out a file of its own that only its owner may read, cut at its cap; anything else is moved as
// it stands, never opened; and nothing but an older copy gives way to it, and that only to what
// replaces it whole: a copy that fails leaves the older one as it was.
TEST_F(StreamTest, WhatStandsInAFilesPlaceIsSetAsideReadingNoMoreThanItMust) {
  UseEmptyFolder();
  ASSERT_TRUE(MakeDirectory(u"outside"));
  using Kind = std::filesystem::file_type;
  struct Case {
    const char* what;
    std::function<void()> make;  // puts something at "save.dat" (and around it)
    TSetAside result;
    Kind kept;                // what "save.dat.bad" is after
    bool replaced;            // an older copy gave way
    std::string bytes = "";   // a kept file's bytes
    mode_t mode = 0;          // a kept file's mode, when it is a new copy
    rlim_t sizeLimit = RLIM_INFINITY;  // the largest file the call may write
  };
  auto older = [] { WriteFile("save.dat.bad", "older"); };
  const Case cases[] = {
      {"a file", [] { WriteFile("save.dat", "damaged"); }, TSetAside::kWhole, Kind::regular, false, "damaged"},
      {"a file with an older copy",
       [&] {
         WriteFile("save.dat", "damaged");
         older();
       },
       TSetAside::kWhole, Kind::regular, true, "damaged"},
      {"two names of one file, as linking them left them",
       [] {
         WriteFile("save.dat", "damaged");
         ASSERT_EQ(link("save.dat", "save.dat.bad"), 0);
       },
       TSetAside::kWhole, Kind::regular, false, "damaged"},
      {"a link to its own older copy",
       [] {
         WriteFile("save.dat.bad", "damaged");
         ASSERT_EQ(symlink("save.dat.bad", "save.dat"), 0);
       },
       TSetAside::kWhole, Kind::regular, false, "damaged"},
      {"a link to a file outside the folder that everyone may read",
       [] {
         WriteFile("outside/file", "damaged");
         ASSERT_EQ(chmod("outside/file", 0644), 0);
         ASSERT_EQ(symlink("outside/file", "save.dat"), 0);
       },
       TSetAside::kWhole, Kind::regular, false, "damaged", 0600},
      {"a link to a private file outside, with an older copy that everyone may read",
       [] {
         WriteFile("outside/file", "secret");
         ASSERT_EQ(chmod("outside/file", 0600), 0);
         ASSERT_EQ(symlink("outside/file", "save.dat"), 0);
         WriteFile("save.dat.bad", "older");
         ASSERT_EQ(chmod("save.dat.bad", 0644), 0);
       },
       TSetAside::kWhole, Kind::regular, true, "secret", 0600},
      {"a link to a file longer than the cap",
       [] {
         WriteFile("outside/file", "0123456789");
         ASSERT_EQ(symlink("outside/file", "save.dat"), 0);
       },
       TSetAside::kFirstPart, Kind::regular, false, "01234567", 0600},
      // The process's own memory reads as a file, and its first page fails to read, as a bad
      // sector would.
      {"a link to a file that fails to read, with an older copy",
       [&] {
         ASSERT_EQ(symlink("/proc/self/mem", "save.dat"), 0);
         older();
       },
       TSetAside::kFailed, Kind::regular, false, "older"},
      {"a link to a file with an older copy, and no room for the copy",
       [&] {
         WriteFile("outside/file", "damaged");
         ASSERT_EQ(symlink("outside/file", "save.dat"), 0);
         older();
       },
       TSetAside::kFailed, Kind::regular, false, "older", 0, 4},
      {"a link to nothing", [] { ASSERT_EQ(symlink("outside/none", "save.dat"), 0); }, TSetAside::kWhole,
       Kind::symlink, false},
      {"a link to a device", [] { ASSERT_EQ(symlink("/dev/zero", "save.dat"), 0); }, TSetAside::kWhole,
       Kind::symlink, false},
      {"a link to a device, with an older copy",
       [&] {
         ASSERT_EQ(symlink("/dev/zero", "save.dat"), 0);
         older();
       },
       TSetAside::kWhole, Kind::symlink, true},
      {"a folder with a file in it",
       [] {
         ASSERT_TRUE(MakeDirectory(u"save.dat"));
         WriteFile("save.dat/mine", "mine");
       },
       TSetAside::kWhole, Kind::directory, false},
      {"a folder with a file in it, and an older copy",
       [&] {
         ASSERT_TRUE(MakeDirectory(u"save.dat"));
         WriteFile("save.dat/mine", "mine");
         older();
       },
       TSetAside::kWhole, Kind::directory, true},
      {"a named pipe", [] { ASSERT_EQ(mkfifo("save.dat", 0600), 0); }, TSetAside::kWhole, Kind::fifo, false},
      {"a folder in the copy's place",
       [] {
         WriteFile("save.dat", "damaged");
         ASSERT_TRUE(MakeDirectory(u"save.dat.bad"));
         WriteFile("save.dat.bad/mine", "mine");
       },
       TSetAside::kFailed, Kind::directory, false},
      {"a link in the copy's place, to a file outside",
       [] {
         WriteFile("save.dat", "damaged");
         WriteFile("outside/file", "theirs");
         ASSERT_EQ(symlink("outside/file", "save.dat.bad"), 0);
       },
       TSetAside::kFailed, Kind::symlink, false},
      {"nothing", [] {}, TSetAside::kFailed, Kind::not_found, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"save.dat", "save.dat.bad", "outside/file"}) std::filesystem::remove_all(name);
    c.make();
    const auto before = std::filesystem::symlink_status("save.dat").type();
    const std::string outside = FileBytes("outside/file");
    rlimit unlimited;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit limited = unlimited;
    limited.rlim_cur = std::min(c.sizeLimit, unlimited.rlim_cur);
    // Past the limit a write fails as on a full disk, instead of ending the process.
    const auto signalBefore = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool replaced = !c.replaced;
    const TSetAside result = SetFileAside(u"save.dat", u"save.dat.bad", 8, replaced);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(replaced, c.replaced);
    // Set aside, it is gone from its place; else it stays as it was.
    EXPECT_EQ(std::filesystem::symlink_status("save.dat").type(),
              c.result == TSetAside::kFailed ? before : Kind::not_found);
    struct stat st;
    EXPECT_EQ(std::filesystem::symlink_status("save.dat.bad").type(), c.kept);
    if (c.kept == Kind::regular && lstat("save.dat.bad", &st) == 0) {  // a kind not kept is said above
      EXPECT_EQ(st.st_nlink, 1u);  // no second name of anything
      EXPECT_EQ(FileBytes("save.dat.bad"), c.bytes);
      if (c.mode != 0) {
        EXPECT_EQ(st.st_mode & 07777, c.mode);
      }
    }
    if (c.kept == Kind::directory) {
      EXPECT_EQ(FileBytes("save.dat.bad/mine"), "mine");
    }
    EXPECT_EQ(FileBytes("outside/file"), outside);  // untouched
    for (const Text& name : ListDirectory(u"."))
      EXPECT_NE(name[0], u'.') << ToUtf8(name);  // no temporary file
  }
  bool replaced = false;
  EXPECT_EQ(SetFileAside(u"", u"save.dat.bad", 8, replaced), TSetAside::kFailed);
}

TEST_F(StreamTest, OpeningWhatIsNoFileGivesNone) {
  UseEmptyFolder();
  ASSERT_TRUE(MakeDirectory(u"folder"));
  EXPECT_FALSE(OpenFileRead(u"folder"));
  // A named pipe would wait for a writer for ever; it is no file, and nothing waits.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_FALSE(OpenFileRead(u"pipe"));
  EXPECT_FALSE(OpenWindowStream(u"pipe", 0, 10));
  EXPECT_FALSE(OpenFileRead(u"missing.dat"));
  EXPECT_FALSE(OpenFileRead(u""));
  EXPECT_FALSE(OpenFileWrite(u"no-such-folder/file.dat"));
  EXPECT_FALSE(CloseDataStream(nullptr));
}
