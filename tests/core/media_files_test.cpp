// What may stand in a media file's place: a named pipe, a folder, a link to a device, or a file
// far larger than any real one. Each is named once, in one line, never opened so that it waits
// and never read; the game then goes on as without the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/help_viewer.h"
#include "core/media_file.h"
#include "core/resource_cache.h"
#include "core/speech.h"
#include "harness/harness.h"
#include "harness/no_file_stands.h"

namespace {

namespace fs = std::filesystem;

// A file of 64 GB that takes no disk: whatever reads it whole runs out of memory or time.
void PutHugeFile(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "0123456789";
  fs::resize_file(path, uint64_t(64) << 30);
}

// What is no file, and a file far past its cap ("<megabytes>" stands for the kind's cap).
std::vector<TNoFileStand> Stands() {
  std::vector<TNoFileStand> stands = NoFileStands();
  stands.push_back({"a 64 GB file", PutHugeFile, "cannot be read: it is larger than <megabytes> MB"});
  return stands;
}

// The lines of what was printed since the capture began that name the file.
std::vector<std::string> LinesNaming(const std::string& path) {
  std::istringstream printed(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(printed, line);)
    if (line.find(path) != std::string::npos) lines.push_back(line);
  return lines;
}

struct Kind {
  const char* what;
  std::string path;
  std::string megabytes;
  std::function<bool()> loadsAsMissing;  // loads the file, answers whether it came out as none
};

class MediaFiles : public GameHarness {
 protected:
  void TearDown() override {
    gSpeech.reset();
    GameHarness::TearDown();
  }
};

TEST_F(MediaFiles, WhatIsNoMediaFileIsNamedOnceAndReadAsMissing) {
  UseEmptyFolder();
  fs::create_directories("speech");
  fs::create_directories("media/sound");
  const Kind kinds[] = {
      {"phrases", "speech/stupid.txt", "1",
       [] {
         gSpeech = std::make_shared<TSpeech>();
         gSpeech->LoadAll();
         return gSpeech->phrases[0].empty();
       }},
      {"a help page", "media/help1.dat", "1",
       [] {
         gHelp = std::make_shared<THelp>();
         gHelp->Load();
         return gHelp->pageCount == 0 && ListCount(gHelpItems) == 0;
       }},
      {"a sound", "media/sound/boom.ogg", "16",
       [] {
         TSoundEntry sound;
         sound.path = u"media/sound/boom.ogg";
         sound.Load();
         return !sound.sound;
       }},
  };
  for (const Kind& kind : kinds)
    for (const TNoFileStand& stand : Stands()) {
      SCOPED_TRACE(std::string(kind.what) + ": " + stand.what);
      ForgetNamedMediaFiles();  // each case is a run of its own
      fs::remove_all(kind.path);
      stand.put(kind.path);
      std::string fault = stand.fault;
      if (const size_t at = fault.find("<megabytes>"); at != std::string::npos) fault.replace(at, 11, kind.megabytes);
      const auto start = std::chrono::steady_clock::now();
      testing::internal::CaptureStdout();
      bool missing = kind.loadsAsMissing();
      EXPECT_EQ(LinesNaming(kind.path), std::vector<std::string>{kind.path + " " + fault});
      EXPECT_TRUE(missing);
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
      // Named once: the next load of the run passes it over without a word.
      testing::internal::CaptureStdout();
      missing = kind.loadsAsMissing();
      EXPECT_EQ(LinesNaming(kind.path), std::vector<std::string>{});
      EXPECT_TRUE(missing);
      fs::remove_all(kind.path);
    }
}

}  // namespace
