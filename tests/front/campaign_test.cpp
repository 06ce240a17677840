// The campaign's order over levels and chapters, "save.dat", and the chapter reached.
#include <utility>

#include "core/campaign.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "menu_fixture.h"

namespace {

// A "maps" folder with `counts[c - 1]` level files for chapter c (the names are what counts).
void MakeMaps(std::initializer_list<int> counts) {
  std::filesystem::create_directory("maps");
  int chapter = 1;
  for (int count : counts) {
    // Levels count from 1, and a count of 0 writes no file, which is how a test makes a chapter
    // without maps.
    for (int level = 1; level <= count; ++level)
      WriteFileBytes("maps/" + std::to_string(chapter) + "_" + std::to_string(level) + ".map", {0});
    ++chapter;
  }
}

// Plays every level as won until the game ends, recording (chapter, level).
std::vector<std::pair<int, int>> PlayAllWon() {
  // gLevel holds the level last played, so it goes up before each entry is recorded and
  // AdvanceCampaign then judges that level. The loop relies on AdvanceCampaign to change the
  // chapter and to set gGameOver; the cap of 100 makes a campaign that never ends fail the
  // comparison instead of hanging.
  std::vector<std::pair<int, int>> played;
  gGameOver = 0;
  while (gGameOver == 0 && played.size() < 100) {
    if (gChapterLevels == 0) break;
    ++gLevel;
    played.emplace_back(gChapter, gLevel);
    AdvanceCampaign();
  }
  return played;
}

// gChapter and gLevel are not reset here, so a test that depends on them sets them itself.
class CampaignTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    UseEmptyFolder();
    gChapterReached = 1;
    gGameOver = 0;
  }
};

}  // namespace

TEST_F(CampaignTest, ANewGameFromAChapterRunsOnThroughTheLaterChapters) {
  MakeMaps({10, 10, 3, 2});
  gChapter = 3;
  gLevel = 0;
  // The count is for the chapter in gChapter, so that is set first. PlayAllWon does not count
  // again: the wanted list holds only if AdvanceCampaign recounts on a change of chapter, from 3
  // levels to 2 here.
  CountCampaignLevels();
  const std::vector<std::pair<int, int>> want = {{3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}};
  EXPECT_EQ(PlayAllWon(), want);
  EXPECT_EQ(gGameOver, 1);
  // One past the last chapter, which marks chapter 4 as finished.
  EXPECT_EQ(gChapterReached, 5);
}

TEST_F(CampaignTest, AChapterWithMoreThanTenMapsStopsAtLevelTen) {
  MakeMaps({12});
  gChapter = 1;
  CountCampaignLevels();
  EXPECT_EQ(gChapterLevels, 10);
}

TEST_F(CampaignTest, TheLastLevelOpensTheNextChapterWhateverItsOutcomeAndTheChapterReachedNeverGoesDown) {
  MakeMaps({2, 2, 2, 2});
  struct Case {
    const char* what;
    int chapter, level, gameOver;  // the level just played, and whether it ended the game
    int reachedBefore;
    int chapterAfter, reachedAfter, gameOverAfter, levelAfter;
  };
  // Each row gives chapter, level and gameOver, then reachedBefore, then the four results. With
  // two maps a chapter, level 2 is the last: (1, 2) moves to chapter 2 at level 0, while a reached
  // chapter of 3 stays 3. Level 1 of chapter 2 is not the last, so chapter and level stay as they
  // are.
  const Case cases[] = {
      {"chapter 1's last level won", 1, 2, 0, 1, 2, 2, 0, 0},
      {"chapter 1's last level lost", 1, 2, 1, 1, 2, 2, 1, 0},
      {"chapter 3's last level left through the pause menu", 3, 2, 1, 2, 4, 4, 1, 0},
      {"chapter 1 again after chapter 3 was reached", 1, 2, 0, 3, 2, 3, 0, 0},
      {"chapter 1's last level lost after chapter 3 was reached", 1, 2, 1, 3, 2, 3, 1, 0},
      {"chapter 4's last level won", 4, 2, 0, 1, 5, 5, 1, 0},
      {"chapter 4's last level lost", 4, 2, 1, 4, 5, 5, 1, 0},
      {"a level before the last lost", 2, 1, 1, 2, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    // The cases share these globals, and some end in chapter 5, so every input is set again.
    gChapter = c.chapter;
    CountCampaignLevels();
    gLevel = c.level;
    gGameOver = c.gameOver;
    gChapterReached = c.reachedBefore;
    AdvanceCampaign();
    EXPECT_EQ(gChapter, c.chapterAfter) << c.what;
    EXPECT_EQ(gChapterReached, c.reachedAfter) << c.what;
    EXPECT_EQ(gGameOver, c.gameOverAfter) << c.what;
    EXPECT_EQ(gLevel, c.levelAfter) << c.what;
  }
}

TEST_F(CampaignTest, ATypedSkipPastTheLastLevelStillMovesToTheNextChapter) {
  MakeMaps({3, 3});
  gChapter = 1;
  CountCampaignLevels();
  // Level 7 of 3 is past the end, so a test for equality with the last level would miss it.
  gLevel = 7;
  AdvanceCampaign();
  EXPECT_EQ(gChapter, 2);
  EXPECT_EQ(gLevel, 0);
}

TEST_F(CampaignTest, ContinuingPlaysTheLevelAfterTheOneSaved) {
  MakeMaps({10, 10, 3, 0});
  struct Case {
    const char* what;
    std::vector<uint8_t> file;  // none: no "save.dat"
    int chapter, level;         // where the campaign stands: level + 1 plays next
    int reached;
  };
  // The file holds the level, then the chapter, as 32-bit integers. Level 10 of chapter 2 is its
  // last, so chapter 3 follows at level 0. Level 3 of chapter 3 has no chapter to follow, so level
  // 2 is expected and level 3 plays again. Level 15 of chapter 1 is cut to 9, so level 10 plays.
  const Case cases[] = {
      {"no file", {}, 1, 0, 1},
      {"level 4 of chapter 2", TBytes().I32(4).I32(2).bytes, 2, 4, 1},
      {"last level of chapter 2", TBytes().I32(10).I32(2).bytes, 3, 0, 3},
      {"last level, next chapter has no maps", TBytes().I32(3).I32(3).bytes, 3, 2, 1},
      {"level beyond the chapter", TBytes().I32(15).I32(1).bytes, 1, 9, 1},
      {"negative level", TBytes().I32(-3).I32(2).bytes, 2, 0, 1},
      {"chapter 0", TBytes().I32(4).I32(0).bytes, 1, 0, 1},
      {"chapter without maps", TBytes().I32(4).I32(4).bytes, 3, 0, 1},
      {"chapter far beyond", TBytes().I32(1).I32(77).bytes, 3, 2, 1},
      {"short file", TBytes().I32(4).bytes, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // The file of the case before must go, since an empty `file` writes none.
    std::filesystem::remove("save.dat");
    if (!c.file.empty()) WriteFileBytes("save.dat", c.file);
    gChapterReached = 1;
    gChapter = 1;
    gLevel = 0;
    CountCampaignLevels();
    LoadProgress();
    EXPECT_EQ(gChapter, c.chapter) << c.what;
    EXPECT_EQ(gLevel, c.level) << c.what;
    EXPECT_EQ(gChapterReached, c.reached) << c.what;
    // Loading must also leave the level count matching the chapter it chose, not the chapter 1
    // counted before it.
    EXPECT_EQ(gChapterLevels, c.chapter == 3 ? 3 : 10) << c.what;
  }
}

TEST_F(CampaignTest, ProgressIsSavedAfterEveryWonLevelButTheGamesLast) {
  EXPECT_EQ(SaveExists(), 0);
  gLevel = 9;
  gChapter = 4;
  SaveProgress();
  EXPECT_EQ(SaveExists(), 1);
  EXPECT_EQ(FileBytes("save.dat"), TBytes().I32(9).I32(4).bytes);
  gLevel = 10;
  SaveProgress();
  // Level 10 of chapter 4 is the game's last, so the file still holds level 9.
  EXPECT_EQ(FileBytes("save.dat"), TBytes().I32(9).I32(4).bytes);
  // A folder of that name is no saved game.
  std::filesystem::remove("save.dat");
  std::filesystem::create_directory("save.dat");
  EXPECT_EQ(SaveExists(), 0);
  gChapter = 2;
  // Loading from the folder must leave the chapter as it was.
  LoadProgress();
  EXPECT_EQ(gChapter, 2);
}

// A level file refused before it is played ends the campaign with its one line. Never played,
// it opens nothing, not even as its chapter's last level.
TEST_F(MenuTest, ARefusedLastLevelOpensNoChapter) {
  UseScratchGameFolder();
  std::filesystem::create_directory("maps");
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  // Chapter 4 is the last one, where a wrong advance would show as chapter 5.
  for (int chapter : {1, 4}) {
    SCOPED_TRACE(chapter);
    const std::string map = "maps/" + std::to_string(chapter) + "_1.map";
    WriteFileBytes(map, {1, 2, 3});  // the chapter's only level, and so its last
    gChapterReached = chapter;
    gChapter = chapter;
    testing::internal::CaptureStdout();
    menu->StartGame(0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The search stops before the reason for the refusal, so its wording is free to change.
    EXPECT_NE(printed.find("Level file Maps/" + std::to_string(chapter) + "_1.map refused: "), std::string::npos)
        << printed;
    EXPECT_EQ(gChapterReached, chapter);
    EXPECT_EQ(gChapter, chapter);
    EXPECT_EQ(gGameOver, 1);
    // Leaves each pass with just its own map.
    std::filesystem::remove(map);
  }
  gResourceCache.reset();
}
