#pragma once
// The phrase table: enemy chatter, loading-screen lines and story pages, a file per category.
#include <array>
#include <memory>
#include <vector>

#include "platform/text.h"

class TSpeech {
 public:
  virtual ~TSpeech() = default;
  // Reads "Speech\" + category + ".txt" into `phrases`, a line a phrase.
  virtual int LoadCategory(std::vector<Text>& phrases, const Text& category);
  virtual int LoadAll();

  // The 14 categories in their fixed order; RandomPhrase ids 1..9 are the first nine.
  static const std::array<const char16_t*, 14> kCategories;
  std::array<std::vector<Text>, 14> phrases;
  std::array<int, 14> highest{};
};

extern std::shared_ptr<TSpeech> gSpeech;
// The text of the last speech bubble, which RandomPhrase avoids.
extern Text gLastPhrase;

// A random phrase of category `id` (1..9) that differs from gLastPhrase where one does
// (the "loading" lines, id 9, may repeat); "" for other ids and empty categories.
Text RandomPhrase(int id);
// The phrases of a category by name (story pages); empty when unknown.
const std::vector<Text>& PhrasesOf(const Text& category);
