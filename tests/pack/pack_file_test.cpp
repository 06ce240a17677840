// The game's pack reader against the media build's pack writer and against damaged packs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/media_file.h"
#include "core/pack_file.h"
#include "harness/no_file_stands.h"
#include "harness/temp_folder.h"
#include "pack_writer.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

std::string ReadStream(const TStreamPtr& stream) {
  const std::vector<uint8_t> bytes = ReadAllBytes(stream, INT64_MAX);
  return std::string(bytes.begin(), bytes.end());
}

void PutFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Little-endian, low byte first: 112 becomes 70 00 00 00 in hex. The unsigned cast keeps the
// shifts plain bit moves for the damaged counts and sizes below 0, so -5 gives FB FF FF FF.
void AppendI32(std::string& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
}

// One directory entry as the format stores it.
std::string RawEntry(const std::string& name, int32_t size, int32_t offset) {
  // Padding brings an entry to 108 bytes: 100 for the name, 4 for the size, 4 for the offset,
  // which counts from the start of the pack. The resize would cut a longer name to 100.
  std::string padded = name;
  padded.resize(100, ' ');
  std::string out;
  for (char c : padded) out.push_back(static_cast<char>(static_cast<uint8_t>(c) + gPakNameShift));
  AppendI32(out, size);
  AppendI32(out, offset);
  return out;
}

// The 4 bytes that open a pack. Entries follow at once, so with n of them the file data starts at
// 4 + n * 108: 112 for one, 220 for two.
std::string RawCount(int32_t count) {
  std::string out;
  AppendI32(out, count);
  return out;
}

Text Padded(const std::string& name) { return FitToWidth(FromLatin1(name), 100); }

// Each test runs in a fresh folder that stands for the game folder.
class PackFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Enter();
    // gPakDirectory and gPakLoaded are globals shared by the whole test program, so a directory
    // read by an earlier test would otherwise answer here.
    ForgetDirectory();
  }
  void TearDown() override {
    ForgetDirectory();
    ForgetNamedMediaFiles();
  }
  // Both go together: the flag at 0 lets the next OpenResource read the pack on disk, while
  // clearing the list alone would leave an empty directory standing.
  static void ForgetDirectory() {
    ListClear(gPakDirectory);
    gPakLoaded = 0;
  }
  void PutPak(const std::string& bytes) { PutFile(root_ / "media" / "media.pak", bytes); }
  // Packs `files` (stage-relative path, bytes) with the media build's writer.
  void WritePakFrom(const std::vector<std::pair<std::string, std::string>>& files) {
    // The stage is not emptied first, so files of an earlier call are packed again unless the test
    // removes the folder.
    for (const auto& [name, bytes] : files) PutFile(root_ / "stage" / name, bytes);
    std::vector<pak::Source> sources;
    std::vector<uint8_t> bytes;
    std::string error;
    bool written = false;
    ASSERT_TRUE(pak::CollectStage(root_ / "stage", sources, error)) << error;
    ASSERT_TRUE(pak::BuildPak(sources, bytes, error)) << error;
    ASSERT_TRUE(pak::WriteIfChanged(root_ / "media" / "media.pak", bytes, written, error)) << error;
  }
  std::vector<Text> DirectoryNames() {
    std::vector<Text> names;
    for (const auto& entry : gPakDirectory) names.push_back(entry->name);
    return names;
  }

  TTempFolder folder_;
  // Bound to folder_, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  const fs::path& root_ = folder_.Path();
};

TEST_F(PackFile, WriterAndReaderAgreeOnEveryEntryWhateverTheCase) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
  WritePakFrom({{"Media/GFX/Splash.JPG", "splash bytes"},
                {"media/tileset1/brick.png", binary},
                {"maps/1_1.map", std::string(3000, 'm')},
                {"maps/empty.map", ""}});
  ASSERT_EQ(pak::kNameShift, gPakNameShift);

  struct Case {
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {"media/gfx/splash.jpg", "splash bytes"},
      {"Media/GFX/Splash.jpg", "splash bytes"},
      {"MEDIA/GFX/SPLASH.JPG", "splash bytes"},
      {"Media\\GFX\\Splash.jpg", "splash bytes"},
      {"Media/TileSet1/Brick.png", binary},
      {"Maps/1_1.map", std::string(3000, 'm')},
      {"maps/empty.map", ""},
  };
  for (const Case& c : cases) {
    const TStreamPtr stream = OpenResource(FromLatin1(c.path));
    ASSERT_NE(stream, nullptr) << c.path;
    EXPECT_EQ(ReadStream(stream), c.expected) << c.path;
  }
  // Sorted by name, lower-cased, padded; each entry reads as a file of its own.
  EXPECT_EQ(DirectoryNames(), (std::vector<Text>{Padded("maps/1_1.map"), Padded("maps/empty.map"),
                                                Padded("media/gfx/splash.jpg"),
                                                Padded("media/tileset1/brick.png")}));
  const TStreamPtr brick = OpenResource(u"media/tileset1/brick.png");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(StreamSize(brick), 256);
  EXPECT_EQ(OpenResource(u"media/gfx/missing.png"), nullptr);
  // A folder is no entry, though its name begins the name of a packed file: lookup needs the whole
  // padded name to match.
  EXPECT_EQ(OpenResource(u"media/gfx"), nullptr);
}

TEST_F(PackFile, LooseFileWinsOverThePack) {
  WritePakFrom({{"media/gfx/logo.png", "packed"}});
  PutFile(root_ / "media" / "GFX" / "logo.png", "loose");
  const TStreamPtr stream = OpenResource(u"media/gfx/Logo.png");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadStream(stream), "loose");
}

// Anything but a file in a loose file's place (a named pipe, a folder, a link to a device) is
// named once, never opened, and the pack's entry is read as though the loose file were missing:
// the pack's copy of a level is played.
TEST_F(PackFile, ALooseFileThatIsNoFileIsNamedOnceAndThePacksEntryRead) {
  WritePakFrom({{"maps/1_1.map", "packed"}});
  fs::create_directories(root_ / "Maps");
  for (const TNoFileStand& stand : NoFileStands()) {
    SCOPED_TRACE(stand.what);
    ForgetNamedMediaFiles();  // each stand is a run of its own
    fs::remove_all(root_ / "Maps" / "1_1.map");
    stand.put((root_ / "Maps" / "1_1.map").string());
    // Two rounds for each stand: the first open prints the path in lower case with the fault, the
    // second prints nothing, since the file has been named.
    for (const std::string& said : {"maps/1_1.map " + stand.fault + "\n", std::string()}) {
      testing::internal::CaptureStdout();
      const TStreamPtr stream = OpenResource(u"Maps/1_1.map");
      // Ends the capture before the ASSERT below, which could leave the test with stdout still
      // captured.
      EXPECT_EQ(testing::internal::GetCapturedStdout(), said);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(ReadStream(stream), "packed");
    }
  }
}

// An image far larger than any (a loose file, or a pack entry that runs to the end of a huge
// pack) is refused without being read: no memory, no time.
TEST_F(PackFile, AnImageFarLargerThanAnyIsRefusedUnread) {
  constexpr uint64_t k64GB = uint64_t(64) << 30;
  // Size -1 makes an entry that runs to the end of the pack; its data starts at 112, right after
  // the count and the one entry.
  PutPak(RawCount(1) + RawEntry("media/gfx/packed.png", -1, 4 + 108) + "\x89PNG");
  fs::resize_file(root_ / "media" / "media.pak", k64GB);
  PutFile(root_ / "media" / "gfx" / "loose.png", "\x89PNG");
  fs::resize_file(root_ / "media" / "gfx" / "loose.png", k64GB);
  for (const Text& path : std::vector<Text>{u"media/gfx/packed.png", u"media/gfx/loose.png"}) {
    SCOPED_TRACE(ToUtf8(path));
    const auto start = std::chrono::steady_clock::now();
    const TStreamPtr stream = OpenResource(path);
    ASSERT_NE(stream, nullptr);
    // Opening works and reports the full length, 68719476736 bytes for the loose file and 112
    // fewer for the entry. The refusal comes from LoadImageFile.
    EXPECT_EQ(StreamSize(stream), int64_t(k64GB) - (path == u"media/gfx/packed.png" ? 4 + 108 : 0));
    EXPECT_EQ(LoadImageFile(stream), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST_F(PackFile, DirectoryIsReadOnceByTheFirstCallEvenForALooseFile) {
  WritePakFrom({{"maps/1_1.map", "one"}});
  PutFile(root_ / "media" / "gfx" / "splash.jpg", "loose");
  EXPECT_EQ(gPakLoaded, 0);
  ASSERT_NE(OpenResource(u"media/gfx/splash.jpg"), nullptr);
  EXPECT_EQ(gPakLoaded, 1);
  EXPECT_EQ(ListCount(gPakDirectory), 1u);

  fs::remove_all(root_ / "stage");
  WritePakFrom({{"maps/1_1.map", "one"}, {"maps/1_2.map", "two"}});
  EXPECT_EQ(OpenResource(u"maps/1_2.map"), nullptr);  // the directory of the first read stands
  EXPECT_EQ(ListCount(gPakDirectory), 1u);
}

TEST_F(PackFile, PathsAgreeingInTheirFirst100CharactersFindTheFirstEntry) {
  const std::string name(100, 'x');
  const int32_t data = 4 + 2 * 108;
  // Data starts at 220: the 5 bytes of "first" there and "other!" at 225. Both entries have the
  // same name, so the earlier one in the directory has to win.
  PutPak(RawCount(2) + RawEntry(name, 5, data) + RawEntry(name, 6, data + 5) + "firstother!");
  // A path is cut to 100 characters before the lookup, so 102 characters and a much longer path
  // end up as the same name as the exact one.
  for (const std::string& path : {name, name + "yz", name + "/more/than/a/hundred.png"}) {
    const TStreamPtr stream = OpenResource(FromLatin1(path));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadStream(stream), "first");
  }
}

TEST_F(PackFile, DamagedPacksAreReadSafely) {
  const int32_t oneEntryData = 4 + 108;
  const int32_t twoEntryData = 4 + 2 * 108;
  struct Case {
    const char* what;
    std::optional<std::string> pak;  // none: no pack file at all
    size_t entries;
    std::optional<std::string> a;  // what "a.map" reads, none when not found
    bool bFound;
  };
  // The reader keeps the whole entries that the file really holds, up to the count: a count of 3
  // with 54 bytes after the first entry gives 1. There a.map starts at 4 + 108 + 50 = 162, after
  // the cut entry. A size below 0 or past the end is cut to the bytes left, here 4. An offset
  // below 0 or past the end finds nothing, but 224, exactly the length of the last pack, opens as
  // an empty stream.
  const Case cases[] = {
      {"missing pack", std::nullopt, 0, std::nullopt, false},
      {"empty file", "", 0, std::nullopt, false},
      {"two bytes", std::string("\x01\x00", 2), 0, std::nullopt, false},
      {"empty pack", RawCount(0), 0, std::nullopt, false},
      {"huge count", RawCount(0x7fffffff) + RawEntry("a.map", 4, oneEntryData) + "AAAA", 1, "AAAA", false},
      {"negative count", RawCount(-5) + RawEntry("a.map", 4, oneEntryData) + "AAAA", 0, std::nullopt, false},
      {"short directory", RawCount(3) + RawEntry("a.map", 4, oneEntryData + 50) + RawEntry("b.map", 4, 0).substr(0, 50) +
           "AAAA",
       1, "AAAA", false},
      {"offset past the end",
       RawCount(2) + RawEntry("a.map", 4, twoEntryData) + RawEntry("b.map", 4, 100000) + "AAAA", 2, "AAAA", false},
      {"negative offset",
       RawCount(2) + RawEntry("a.map", 4, twoEntryData) + RawEntry("b.map", 4, -8) + "AAAA", 2, "AAAA", false},
      {"size past the end", RawCount(1) + RawEntry("a.map", 1000000, oneEntryData) + "AAAA", 1, "AAAA", false},
      {"negative size", RawCount(1) + RawEntry("a.map", -1, oneEntryData) + "AAAA", 1, "AAAA", false},
      {"entry at the very end",
       RawCount(2) + RawEntry("a.map", 4, twoEntryData) + RawEntry("b.map", 0, twoEntryData + 4) + "AAAA", 2, "AAAA",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetDirectory();
    fs::remove_all(root_ / "media");
    if (c.pak) PutPak(*c.pak);
    const TStreamPtr a = OpenResource(u"a.map");
    // Set even when there is no pack, so a missing or broken file is not read again at each call.
    EXPECT_EQ(gPakLoaded, 1);
    EXPECT_EQ(ListCount(gPakDirectory), c.entries);
    if (c.a) {
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(ReadStream(a), *c.a);
    } else {
      EXPECT_EQ(a, nullptr);
    }
    const TStreamPtr b = OpenResource(u"b.map");
    EXPECT_EQ(b != nullptr, c.bFound);
    if (b) {
      EXPECT_EQ(ReadStream(b), "");
    }
  }
}

// The line start-up prints when its images cannot be loaded: what is wrong with the pack.
TEST_F(PackFile, AFailingPackSaysWhatIsWrongWithIt) {
  const int32_t data = 4 + 108;
  const std::string oneEntry = RawCount(1) + RawEntry("a.map", 4, data) + "AAAA";
  struct Case {
    const char* what;
    std::optional<std::string> pak;  // none: no pack file at all
    std::vector<Text> failed;
    std::string fault;
  };
  // oneEntry.substr(4) drops the true count so that another can stand before the same entry. The
  // cut pack counts 3 but has 108 bytes for a.map and 60 for b.map, so it holds 1. Failed names
  // are reported in lower case; with two, the first is named and the other counted.
  const Case cases[] = {
      {"missing", std::nullopt, {u"a.map"}, "media/media.pak is missing"},
      {"empty", "", {u"a.map"}, "media/media.pak has no usable directory: it counts 0 entries and holds 0"},
      {"count 0", RawCount(0) + oneEntry.substr(4), {u"a.map"},
       "media/media.pak has no usable directory: it counts 0 entries and holds 0"},
      {"count below 0", RawCount(-1) + oneEntry.substr(4), {u"a.map"},
       "media/media.pak has no usable directory: it counts -1 entries and holds 0"},
      {"cut inside its directory", RawCount(3) + oneEntry.substr(4, 108) + RawEntry("b.map", 4, data).substr(0, 60),
       {u"a.map"}, "media/media.pak has no usable directory: it counts 3 entries and holds 1"},
      {"an entry it lacks", oneEntry, {u"Maps/B.map"}, "media/media.pak lacks maps/b.map"},
      {"damaged entries", oneEntry, {u"A.map", u"Maps/B.map"},
       "media/media.pak has damaged entries: a.map and 1 more cannot be loaded"},
  };
  for (const Case& c : cases) {
    // No OpenResource comes before DescribePakFault here, so it has to read the directory itself,
    // from the pack just written.
    ForgetDirectory();
    fs::remove_all(root_ / "media");
    if (c.pak) PutPak(*c.pak);
    EXPECT_EQ(ToUtf8(DescribePakFault(c.failed)), c.fault) << c.what;
  }
  ForgetDirectory();
  fs::remove_all(root_ / "media");
  // A folder in the pack's place exists but cannot be read as a file, so it gets a message of its
  // own instead of "missing".
  fs::create_directories(root_ / "media" / "media.pak");
  EXPECT_EQ(ToUtf8(DescribePakFault({u"a.map"})), "media/media.pak cannot be read: it is a folder");
  // A loose file takes its entry's place.
  ForgetDirectory();
  fs::remove_all(root_ / "media");
  PutPak(oneEntry);
  PutFile(root_ / "a.map", "broken");
  // The pack's a.map is intact, but the loose file is what the game would open, so the message
  // blames that one.
  EXPECT_EQ(ToUtf8(DescribePakFault({u"a.map"})), "a.map cannot be loaded: the loose file is damaged");
}

TEST_F(PackFile, WriterRefusesNamesTheDirectoryCannotHold) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
  };
  // 6 + 95 + 4 makes 105 characters, 5 more than an entry has room for. The two logos are separate
  // files on a case-sensitive disk, but become one name once lower-cased.
  const Case cases[] = {
      {"name over 100 characters", {"media/" + std::string(95, 'n') + ".png"}},
      {"names differing only in case", {"media/gfx/Logo.png", "media/gfx/logo.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_ / "stage");
    for (const std::string& f : c.files) PutFile(root_ / "stage" / f, "x");
    std::vector<pak::Source> sources;
    std::string error;
    EXPECT_FALSE(pak::CollectStage(root_ / "stage", sources, error));
    EXPECT_FALSE(error.empty());
  }
  // A name of exactly 100 characters fits.
  fs::remove_all(root_ / "stage");
  // 6 + 90 + 4 = 100, the longest name, which needs no padding.
  PutFile(root_ / "stage" / ("media/" + std::string(90, 'n') + ".png"), "x");
  std::vector<pak::Source> sources;
  std::string error;
  EXPECT_TRUE(pak::CollectStage(root_ / "stage", sources, error)) << error;
  EXPECT_EQ(sources.size(), 1u);
}

TEST_F(PackFile, WriterLeavesAnUnchangedPackAlone) {
  const fs::path out = root_ / "out" / "media.pak";
  // Same length and only the last byte differs, so the comparison has to look at the contents, not
  // just the size.
  const std::vector<uint8_t> first{1, 2, 3}, second{1, 2, 4};
  std::string error;
  bool written = false;
  ASSERT_TRUE(pak::WriteIfChanged(out, first, written, error)) << error;
  EXPECT_TRUE(written);
  const auto stamp = fs::last_write_time(out);
  ASSERT_TRUE(pak::WriteIfChanged(out, first, written, error)) << error;
  // The flag still holds true from the first call, so the writer has to set it to false itself.
  EXPECT_FALSE(written);
  EXPECT_EQ(fs::last_write_time(out), stamp);
  ASSERT_TRUE(pak::WriteIfChanged(out, second, written, error)) << error;
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFile(out), std::string("\x01\x02\x04", 3));
  EXPECT_FALSE(fs::exists(root_ / "out" / "media.pak.tmp"));
}

// The pack that the build made: every staged file is in it, byte for byte, found by any
// case, and the game folder holds no loose copy that would hide it.
TEST(BuiltPack, HoldsEveryStagedFileAndNoLooseCopies) {
  const fs::path game = GM_GAME_DIR;
  const fs::path stage = game.parent_path() / "stage" / "pak";
  ASSERT_TRUE(fs::exists(game / "media" / "media.pak"));
  // This test has no fixture, so it resets the globals itself, before and after.
  ListClear(gPakDirectory);
  gPakLoaded = 0;
  size_t staged = 0;
  if (fs::is_directory(stage)) {
    for (const auto& file : fs::recursive_directory_iterator(stage)) {
      if (!file.is_regular_file()) continue;
      ++staged;
      const std::string name = file.path().lexically_relative(stage).generic_string();
      SCOPED_TRACE(name);
      // A loose file wins over the pack, so with one here the comparison below would read that
      // copy and prove nothing about the entry.
      EXPECT_FALSE(fs::exists(game / name));
      const TStreamPtr stream = OpenResource(ToUpperCase(FromLatin1(name)));
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(ReadStream(stream), ReadFile(file.path()));
    }
  }
  // Together with the lookups above, equal counts mean that the pack has no entry left over from a
  // file no longer staged.
  EXPECT_EQ(ListCount(gPakDirectory), staged);
  ListClear(gPakDirectory);
  gPakLoaded = 0;
}

}  // namespace
