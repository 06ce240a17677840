/*
 * Checks how phrases are picked and how they are read from files. RandomPhrase takes a category
 * number that is one above the index in phrases, so 3 reads phrases[2], and it looks at
 * gLastPhrase to avoid a repeat. Both globals are renewed before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/media_file.h"
#include "core/speech.h"
#include "harness/temp_folder.h"
#include "platform/random.h"

namespace {

class PhrasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSpeech = std::make_shared<TSpeech>();
    gLastPhrase.clear();
    SeedRandom(7);
  }
  void TearDown() override {
    gSpeech.reset();
    // A bad file is named once per run, so the memory of it is cleared for the tests that follow.
    ForgetNamedMediaFiles();
  }
};

TEST_F(PhrasesTest, AvoidsTheLastPhraseWhereAnotherExists) {
  gSpeech->phrases[2] = {u"A", u"B"};  // "birth"
  gLastPhrase = u"A";
  // A pick that ignored the last phrase would pass 50 even draws with a chance of 1 in 2^50.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomPhrase(3), u"B");
}

// Drawing again until the phrase differs would never end here, so the repeat has to be accepted.
TEST_F(PhrasesTest, ACategoryOfOnlyTheLastPhraseStillAnswers) {
  gSpeech->phrases[0] = {u"same", u"same"};
  gLastPhrase = u"same";
  EXPECT_EQ(RandomPhrase(1), u"same");
}

TEST_F(PhrasesTest, EmptyCategoriesAndOtherIdsAnswerTheEmptyText) {
  EXPECT_EQ(RandomPhrase(4), u"");
  EXPECT_EQ(RandomPhrase(0), u"");
  EXPECT_EQ(RandomPhrase(10), u"");
  gSpeech.reset();
  EXPECT_EQ(RandomPhrase(1), u"");
}

TEST_F(PhrasesTest, AFileIsALineAPhraseBlankLinesIncluded) {
  TTempFolder folder;
  folder.Enter();
  std::filesystem::create_directory("speech");
  folder.Write("speech/stupid.txt", "one\r\n\nthree\n");
  folder.Write("speech/birth.txt", "a\nb\nc");
  gSpeech->LoadAll();
  EXPECT_EQ(gSpeech->phrases[0], (std::vector<Text>{u"one", u"", u"three"}));
  // The highest index, not the count: three phrases give 2. The closing line break adds no fourth
  // phrase.
  EXPECT_EQ(gSpeech->highest[0], 2);
  EXPECT_EQ(gSpeech->phrases[2].size(), 3u);
  EXPECT_TRUE(gSpeech->phrases[3].empty());  // no file: an empty category
  // A huge file is no phrase file: it is named in one line, and the category stays empty.
  folder.Write("speech/radar.txt", std::string(3 << 20, '\n'));
  testing::internal::CaptureStdout();
  gSpeech->LoadCategory(gSpeech->phrases[4], u"radar");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "speech/radar.txt cannot be read: it is larger than 1 MB\n");
  EXPECT_TRUE(gSpeech->phrases[4].empty());
}

}  // namespace
