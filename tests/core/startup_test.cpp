#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/color_presets.h"
#include "core/display.h"
#include "core/joystick_keys.h"
#include "core/pack_file.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "core/sound.h"
#include "front/game_main.h"
#include "harness/harness.h"
#include "harness/no_file_stands.h"
#include "harness/watchdog.h"
#include "platform/graphics.h"
#include "squall/squall.h"

namespace {

class StartupTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
    gFrameTimer = CreateTickTimer(40.0);
  }
};

// A full splash is a 25-frame fade in, a three-second hold and a 25-frame fade out.
TEST_F(StartupTest, SplashRunsItsCourseWithoutInput) {
  const uint32_t start = MillisecondClock();
  ShowSplash(CreateBlankImage(64, 64, 1, 0), 255, 255, 255);
  EXPECT_EQ(TTestHooks::FrameCount(), 50);
  EXPECT_GE(MillisecondClock() - start, 3000u + 49 * 25);
}

TEST_F(StartupTest, SplashEndsAtOnceOnAKeyAClickOrAJoystickButton) {
  struct Case {
    const char* what;
    void (*press)();
  } cases[] = {
      {"key", [] { TTestHooks::PressKey(KeySpace); }},
      {"left click", [] { TTestHooks::Click(1, 10, 10); }},
      {"right click", [] { TTestHooks::Click(2, 10, 10); }},
      {"joystick button", [] { TTestHooks::SetJoystick(0, true, 0.0, 0.0, 1); }},
  };
  for (const Case& c : cases) {
    gJoy1Present = 1;
    gJoyArmed[0] = 1;
    const int before = TTestHooks::FrameCount();
    TTestHooks::OnFrame([&](int frame) {
      if (frame == before + 3) c.press();
    });
    ShowSplash(CreateBlankImage(64, 64, 1, 0), 255, 255, 255);
    EXPECT_EQ(TTestHooks::FrameCount() - before, 3) << c.what;
    TTestHooks::SetJoystick(0, true, 0.0, 0.0, 0);
  }
}

// The two menu groups load behind one bar: a frame per entry, the marker moving from 398
// in 12.2-pixel jumps, never wrapping.
TEST_F(StartupTest, LoadingScreenDrawsAFramePerEntryOfMenuAndTanks) {
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  gResourceCache->ResetProgress();
  gResourceCache->CountGroup(u"Menu");
  gResourceCache->CountGroup(u"Tanks");
  const float step = 18.0f / static_cast<float>(gResourceCache->count);
  std::vector<double> markers;
  TTestHooks::OnFrame([&](int) {
    const float before = gResourceCache->progress - step;  // the step is added before the flip
    markers.push_back(398.0 + std::trunc(before + 1e-4) * 12.2);
  });
  gResourceCache->LoadGroup(u"MENU");
  gResourceCache->LoadGroup(u"TANKS");
  ASSERT_EQ(markers.size(), 111u);
  EXPECT_DOUBLE_EQ(markers.front(), 398.0);
  EXPECT_NEAR(markers.back(), 605.4, 1e-9);
  for (size_t i = 1; i < markers.size(); ++i) EXPECT_GE(markers[i], markers[i - 1]);
  gResourceCache.reset();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int32_t I32(const std::string& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                              static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

std::string WithCount(std::string pak, int32_t count) {
  for (int i = 0; i < 4; ++i) pak[i] = static_cast<char>(static_cast<uint32_t>(count) >> (8 * i));
  return pak;
}

// Makes "media" a folder of its own in the scratch game folder: links to every shipped file
// but `name`.
void LinkShippedMediaBut(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(GM_GAME_DIR) / "media";
  fs::remove_all("media");
  fs::create_directory("media");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != name) fs::create_symlink(entry.path(), "media" / entry.path().filename());
}

class StartUpStops : public GameHarness {
 protected:
  // Runs start-up to its end; answers what it printed, less the renderer's line, and its status.
  static std::pair<std::string, std::optional<int>> StartUp() {
    ListClear(gPakDirectory);
    gPakLoaded = 0;
    // A start of its own: no font an earlier start made keeps its file's bytes.
    SetDrawFont(nullptr);
    gFontSmall = gFontNormal = gFontLarge = nullptr;
    // A start that does not stop reaches the menu, which never ends by itself.
    TTestHooks::OnFrame([](int frame) {
      if (frame > 1000) EndProgram(99);
    });
    testing::internal::CaptureStdout();
    const std::optional<int> status = RunUntilEnd([] { GameMain(); });
    std::string out = testing::internal::GetCapturedStdout();
    if (out.rfind("Drawing ", 0) == 0) out.erase(0, out.find('\n') + 1);
    ListClear(gPakDirectory);
    gPakLoaded = 0;
    return {out, status};
  }
};

// Without the images start-up loads the menu has no buttons and no way out: the game stops at
// once, naming the pack and what is wrong with it. Start-up first clears the temporary files
// that interrupted saves and shots left, but those of a writer that still runs (any process
// that does) and the player's own files.
TEST_F(GameHarness, WithoutItsImagesTheGameStopsNamingWhatIsWrongWithThePack) {
  namespace fs = std::filesystem;
  UseScratchGameFolder();
  LinkShippedMediaBut("media.pak");
  const fs::path shipped = fs::path(GM_GAME_DIR) / "media";
  const std::string pak = ReadFile(shipped / "media.pak");
  const int32_t count = I32(pak, 0);
  std::string damaged = pak;  // every entry's first bytes gone
  for (int32_t i = 0; i < count; ++i)
    damaged.replace(static_cast<size_t>(I32(pak, 4 + 108 * i + 104)), 8, 8, '\0');
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone), live = std::to_string(getppid());
  const std::string stale = ".config.cfg.tmp" + dead + "-0";
  std::ofstream(stale) << "half a save";
  fs::create_directory("Snapshot");
  const std::vector<std::string> shotsCut = {".0.bmp.tmp" + dead + "-0", ".12.bmp.tmp" + dead + "-3",
                                             ".scr.bmp.tmp" + dead + "-1"};
  const std::vector<std::string> kept = {
      ".1.bmp.tmp" + live + "-0", "0.bmp", "notes.txt", ".notes.txt.tmp" + dead + "-0", ".007.bmp.tmp" + dead + "-0",
      ".2.bmp.tmp" + dead + "-x", "2.bmp.tmp" + dead + "-0"};
  for (const auto& names : {shotsCut, kept})
    for (const std::string& name : names) std::ofstream("Snapshot/" + name) << "half a shot";
  auto inSnapshot = [] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("Snapshot")) names.insert(entry.path().filename().string());
    return names;
  };

  const std::string cannot = "Gravelmoor cannot start: media/media.pak ";
  struct Case {
    const char* what;
    std::optional<std::string> pak;
    std::string line;
  } cases[] = {
      {"missing", std::nullopt, cannot + "is missing"},
      {"empty", "", cannot + "has no usable directory: it counts 0 entries and holds 0"},
      {"cut inside its directory", pak.substr(0, 4 + 108 * 5 + 50),
       cannot + "has no usable directory: it counts " + std::to_string(count) + " entries and holds 5"},
      {"count 0", WithCount(pak, 0), cannot + "has no usable directory: it counts 0 entries and holds 0"},
      {"count below 0", WithCount(pak, -7), cannot + "has no usable directory: it counts -7 entries and holds 0"},
      {"every entry damaged", damaged,
       cannot + "has damaged entries: media/gfx/pellory.jpg and 5 more cannot be loaded"},
  };
  for (const Case& c : cases) {
    fs::remove("media/media.pak");
    if (c.pak) std::ofstream("media/media.pak", std::ios::binary) << *c.pak;
    ListClear(gPakDirectory);
    gPakLoaded = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunUntilEnd([] { GameMain(); }), 1) << c.what;
    std::string out = testing::internal::GetCapturedStdout();
    if (out.rfind("Drawing ", 0) == 0) out.erase(0, out.find('\n') + 1);  // the renderer's line
    EXPECT_EQ(out, c.line + "\n") << c.what;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(inSnapshot(), std::set<std::string>(kept.begin(), kept.end()));
  }
  ListClear(gPakDirectory);
  gPakLoaded = 0;
}

// The pack, the text table and the font are what start-up cannot go without: missing, or
// anything but a regular file in their place (a named pipe would hold the open for ever), the
// game stops at once with one line naming the file, and a failure's status.
TEST_F(StartUpStops, WithoutItsPackTextsOrFontTheGameStopsNamingTheFile) {
  namespace fs = std::filesystem;
  UseScratchGameFolder();
  struct Stand {
    const char* what;
    void (*put)(const std::string& path);  // none: nothing in the file's place
    std::string fault;
  };
  const Stand stands[] = {
      {"missing", nullptr, "is missing"},
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "cannot be read: it is not a regular file"},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, "cannot be read: it is a folder"},
  };
  for (const std::string name : {"media.pak", "stringe.dat", "font.ttf"})
    for (const Stand& stand : stands) {
      SCOPED_TRACE(name + ": " + stand.what);
      LinkShippedMediaBut(name);
      if (stand.put) stand.put("media/" + name);
      const auto [out, status] = StartUp();
      EXPECT_EQ(status, 1);
      EXPECT_EQ(out, "Gravelmoor cannot start: media/" + name + " " + stand.fault + "\n");
    }
  // A font file that holds no font leaves every text blank just the same.
  LinkShippedMediaBut("font.ttf");
  std::ofstream("media/font.ttf") << "no font at all";
  const auto [out, status] = StartUp();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "Gravelmoor cannot start: media/font.ttf cannot be loaded: it holds no font\n");
}

// A text table that lacks a text the game shows would start a game whose every line is blank,
// the quit question too: the game stops instead, naming the file and the texts it lacks. The
// reading rules stand: the later line wins, and the texts nothing reads may be left out.
TEST_F(StartUpStops, ATextTableLackingATextTheGameShowsStopsTheGame) {
  UseScratchGameFolder();
  const std::string shipped = ReadFile(std::filesystem::path(GM_GAME_DIR) / "media" / "stringe.dat");
  auto without = [](std::string table, const std::string& line) {
    const size_t at = table.find("\n" + line);
    table.erase(at + 1, table.find('\n', at + 1) - at);
    return table;
  };
  std::mt19937 draw(38);
  std::string noise(814, '\0');
  for (char& c : noise) c = static_cast<char>(draw());
  const std::string all = "1 to 28, 31 to 36 and 38 to 42";
  struct Case {
    const char* what;
    std::string table;
    std::string missing;  // none: the game starts
  } cases[] = {
      {"empty", "", all},
      {"cut to 12 bytes", shipped.substr(0, 12), all},
      {"cut to 407 bytes, inside text 16", shipped.substr(0, 407), "16 to 28, 31 to 36 and 38 to 42"},
      {"its header only", shipped.substr(0, shipped.find('\n') + 1), all},
      {"random bytes", noise, all},
      {"without the quit question", without(shipped, "019 "), "19"},
      {"the quit question empty", without(shipped, "019 ") + "019\n", "19"},
      {"the quit question emptied by a later line", shipped + "019   \n", "19"},
      {"the names of both score tables missing", without(without(shipped, "040 "), "041 "),
       "40 and 41"},
      {"whole, with the texts nothing reads and a later line for text 19",
       shipped + "029 unread\n019 Really quit?\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkShippedMediaBut("stringe.dat");
    std::ofstream("media/stringe.dat", std::ios::binary) << c.table;
    const auto [out, status] = StartUp();
    if (c.missing.empty()) {
      EXPECT_EQ(status, 99);  // the menu, which a frame ended
      EXPECT_EQ(out.find("cannot start"), std::string::npos) << out;
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(out, "Gravelmoor cannot start: media/stringe.dat has no text numbered " + c.missing + "\n");
    }
  }
}

// A file far larger than what it stands for (64 GB that take no disk) is no font, no text table
// and no pack directory: the game stops at once with the one line of any other damage, without
// the memory and the time of reading it.
TEST_F(StartUpStops, AFileFarTooLargeToBeWhatItIsStopsTheGameAtOnce) {
  namespace fs = std::filesystem;
  UseScratchGameFolder();
  const std::string cannot = "Gravelmoor cannot start: media/";
  struct Case {
    std::string name;
    std::string start;  // the file's first bytes; the rest are zeros
    std::string line;
  } cases[] = {
      {"font.ttf", "", cannot + "font.ttf cannot be read: it is larger than 32 MB"},
      {"stringe.dat", "header\n019 Quit?\n", cannot + "stringe.dat cannot be read: it is larger than 1 MB"},
      {"media.pak", WithCount("    ", 0x7fffffff),
       cannot + "media.pak has no usable directory: it counts 2147483647 entries and holds 65536"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkShippedMediaBut(c.name);
    std::ofstream("media/" + c.name, std::ios::binary) << c.start;
    fs::resize_file("media/" + c.name, uint64_t(64) << 30);
    const auto start = std::chrono::steady_clock::now();
    const auto [out, status] = StartUp();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, c.line + "\n");
  }
}

// A music track that is no file (a named pipe, a folder, a link to a device) is named once and
// passed over, as a missing track is: the game starts, and that track stays silent.
TEST_F(StartUpStops, AMusicTrackThatIsNoFileIsNamedAndTheGameStarts) {
  namespace fs = std::filesystem;
  UseScratchGameFolder();
  for (const TNoFileStand& stand : NoFileStands()) {
    SCOPED_TRACE(stand.what);
    LinkShippedMediaBut("2.ogg");
    stand.put("media/2.ogg");
    gMusicSamples[2] = 0;
    const auto [out, status] = StartUp();
    EXPECT_EQ(status, 99);  // the menu, which a frame ended
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "media/2.ogg " + stand.fault + "\n");
    EXPECT_EQ(out.find("media/2.ogg", 1), std::string::npos);  // once
    EXPECT_LE(gMusicSamples[2], 0);
    EXPECT_GT(gMusicSamples[1], 0);
  }
}

// Whatever stands in the menu track's place, the menu comes as soon as ever: the track plays,
// or it is named in one line and the menu is silent. 64 GB after a track once held the start
// for ever.
TEST_F(StartUpStops, WhateverTheMenuTrackHoldsTheMenuComesAtOnce) {
  namespace fs = std::filesystem;
  UseScratchGameFolder();
  const std::string shipped = ReadFile(fs::path(GM_GAME_DIR) / "media" / "1.ogg");
  std::string noise(1 << 20, '\0');
  std::mt19937 draw(11);
  for (char& c : noise) c = static_cast<char>(draw());
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t zerosAfter;  // sparse: they take no disk
    bool plays;
  } cases[] = {
      {"64 GB of zeros after the track", shipped, uint64_t(64) << 30, true},
      {"random bytes", noise, 0, false},
      {"64 GB of zeros", "", uint64_t(64) << 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkShippedMediaBut("1.ogg");
    std::ofstream("media/1.ogg", std::ios::binary) << c.bytes;
    fs::resize_file("media/1.ogg", c.bytes.size() + c.zerosAfter);
    TWatchdog watch(std::chrono::seconds(120), std::string("a start with ") + c.what + " as the menu track");
    const auto start = std::chrono::steady_clock::now();
    const auto [out, status] = StartUp();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(status, 99);  // the menu, which a frame ended
    if (c.plays) {
      EXPECT_EQ(out.find("media/1.ogg"), std::string::npos) << out;
      EXPECT_GT(SQUALL_Channel_Status(gMusicChannel), 0) << "the menu track plays";
    } else {
      EXPECT_EQ(out.substr(0, out.find('\n') + 1), "media/1.ogg cannot be played: it holds no Ogg Vorbis music\n");
      EXPECT_EQ(out.find("media/1.ogg", 1), std::string::npos);  // once
      EXPECT_LE(SQUALL_Channel_Status(gMusicChannel), 0) << "the menu is silent";
    }
    SQUALL_Channel_Stop(gMusicChannel);
  }
  gMusicChannel = 0;
}

// Every tile set ships its ice strip: an ice cell finds its picture without a "Not found" line.
TEST_F(StartupTest, EveryTileSetLoadsItsIce) {
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  for (int set = 1; set <= 4; ++set) {
    const Text group = u"TileSet" + IntToText(set);
    gResourceCache->ResetProgress();
    gResourceCache->CountGroup(group);
    gResourceCache->LoadGroup(group);
    testing::internal::CaptureStdout();
    const TImagePtr ice = gResourceCache->GetImage(u"Ice");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << set;
    EXPECT_EQ(GetImageFrames(ice), 16) << set;
    gResourceCache->UnloadGroup(group);
  }
  gResourceCache.reset();
}

}  // namespace
