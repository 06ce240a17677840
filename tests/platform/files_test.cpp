/*
 * Checks how paths in any case and with either slash are matched to what is on disk, for reading,
 * writing, making folders and changing into them, and how a path is split as plain text. The tests
 * that touch the disk first enter an empty folder and use relative paths, so each sees only what
 * it made itself. The last one needs no folder, since it works on strings alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "harness/harness.h"
#include "platform/files.h"
#include "platform/stream.h"

using FilesTest = GameHarness;

TEST_F(FilesTest, CaseInsensitiveAndBackslashResolution) {
  UseEmptyFolder();
  ASSERT_TRUE(MakeDirectory(u"media"));
  ASSERT_TRUE(MakeDirectory(u"speech"));
  ASSERT_TRUE(MakeDirectory(u"maps"));
  std::ofstream("media/font.ttf") << "font";
  std::ofstream("media/stringe.dat") << "table";
  std::ofstream("speech/empturret.txt") << "phrase";
  std::ofstream("maps/1_1.map") << "map";
  // A pipe exists but is neither file nor folder: PathKind gives 0 as for a missing path, and only
  // PathExists tells them apart.
  ASSERT_EQ(mkfifo("media/pipe", 0600), 0);
  struct Case {
    const char16_t* asked;
    const char* resolved;
    int kind;
    bool exists;
  };
  for (Case c : {Case{u"Media/font.ttf", "media/font.ttf", 1, true}, Case{u"Maps/1_1.map", "maps/1_1.map", 1, true},
                 Case{u"Speech\\EMPturret.txt", "speech/empturret.txt", 1, true},
                 Case{u"media/StringE.dat", "media/stringe.dat", 1, true}, Case{u"MEDIA", "media", 2, true},
                 Case{u"media\\", "media/", 2, true}, Case{u"Media/Pipe", "media/pipe", 0, true},
                 Case{u"Media/Missing.png", "media/Missing.png", 0, false},
                 Case{u"Nowhere/Font.ttf", "Nowhere/Font.ttf", 0, false}}) {
    // Resolution corrects the parts it finds and keeps the rest as asked: Media/Missing.png
    // becomes media/Missing.png.
    EXPECT_EQ(ResolvePath(c.asked), c.resolved) << ToUtf8(c.asked);
    EXPECT_EQ(PathKind(c.asked), c.kind) << ToUtf8(c.asked);
    EXPECT_EQ(PathExists(c.asked), c.exists) << ToUtf8(c.asked);
  }
  EXPECT_EQ(ReadTextLine(OpenFileRead(u"SPEECH\\EmpTurret.TXT")), u"phrase");
  EXPECT_EQ(ListDirectory(u"Maps"), std::vector<Text>{u"1_1.map"});
  EXPECT_TRUE(ListDirectory(u"nowhere").empty());
}

TEST_F(FilesTest, WritesLandInTheExistingFolderWhateverTheCase) {
  UseEmptyFolder();
  ASSERT_TRUE(MakeDirectory(u"snapshot"));
  EXPECT_TRUE(MakeDirectory(u"Snapshot"));  // already there
  // One folder, not two: the second spelling made nothing new.
  EXPECT_EQ(ListDirectory(u"."), std::vector<Text>{u"snapshot"});
  auto out = OpenFileWrite(u"Snapshot\\0.bmp");
  WriteU8(out, 1);
  ASSERT_TRUE(CloseDataStream(out));
  EXPECT_EQ(PathKind(u"snapshot/0.bmp"), 1);
}

TEST_F(FilesTest, FolderNavigation) {
  UseEmptyFolder();
  const Text start = CurrentDirectory();
  ASSERT_TRUE(MakeDirectory(u"Sub"));
  EXPECT_TRUE(ChangeDirectory(u"sub"));
  // The folder is reported as it is spelled on disk, not as asked.
  EXPECT_EQ(CurrentDirectory(), start + u"/Sub");
  EXPECT_TRUE(ChangeDirectory(u".."));
  EXPECT_FALSE(ChangeDirectory(u"missing"));
  EXPECT_FALSE(MakeDirectory(u""));
}

TEST(Files, PathNameParts) {
  struct Case {
    const char16_t* path;
    const char16_t* stripped;
    const char16_t* base;
    const char16_t* ext;
  };
  // Only a dot after the last slash or backslash starts an extension, and the last such dot
  // counts: a.b.txt gives txt, dir.d/file none.
  for (Case c : {Case{u"maps/1_1.map", u"maps/1_1", u"1_1.map", u"map"},
                 Case{u"Speech\\a.b.txt", u"Speech\\a.b", u"a.b.txt", u"txt"},
                 Case{u"dir.d/file", u"dir.d/file", u"file", u""}, Case{u"dir.d\\file", u"dir.d\\file", u"file", u""},
                 Case{u"name.", u"name", u"name.", u""}, Case{u"folder/", u"folder/", u"", u""},
                 Case{u"", u"", u"", u""}}) {
    EXPECT_EQ(StripExtension(c.path), c.stripped) << ToUtf8(c.path);
    EXPECT_EQ(BaseName(c.path), c.base) << ToUtf8(c.path);
    EXPECT_EQ(ExtensionOf(c.path), c.ext) << ToUtf8(c.path);
  }
}
