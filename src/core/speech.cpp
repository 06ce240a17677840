/*
 * Loads the phrase lists from disk and hands out lines from them, either one drawn at random by
 * number or a whole list by name. Lookups go through gSpeech, so they answer with nothing until it
 * is set and LoadAll has run. gLastPhrase is compared here but not written.
 */
#include "core/speech.h"

#include "core/text_file.h"
#include "platform/random.h"
#include "platform/stream.h"

std::shared_ptr<TSpeech> gSpeech;
Text gLastPhrase;

const std::array<const char16_t*, 14> TSpeech::kCategories = {
    u"stupid", u"think", u"birth", u"player", u"radar", u"EMPturret", u"RocketTurret",
    u"camping", u"loading", u"intro", u"chapter1", u"chapter2", u"chapter3", u"outro"};

namespace {
int CategoryIndex(const Text& category) {
  for (size_t i = 0; i < TSpeech::kCategories.size(); ++i)
    if (category == TSpeech::kCategories[i]) return static_cast<int>(i);
  return -1;
}
// A category where every draw repeats the last line would loop for ever; after this many
// draws the first phrase that differs is taken.
constexpr int kMaxDraws = 64;
}  // namespace

int TSpeech::LoadCategory(std::vector<Text>& list, const Text& category) {
  // Cleared before the open, so a file that cannot be opened leaves an empty list and not the
  // previous phrases.
  list.clear();
  if (TStreamPtr stream = OpenTextFile(u"Speech\\" + category + u".txt")) {
    while (!AtStreamEnd(stream)) list.push_back(ReadTextLine(stream));
    CloseDataStream(stream);
  }
  const int index = CategoryIndex(category);
  // An empty list and a list of one phrase both give 0 here.
  if (index >= 0) highest[index] = list.empty() ? 0 : static_cast<int>(list.size()) - 1;
  return 0;
}

int TSpeech::LoadAll() {
  for (const char16_t* category : kCategories) {
    if (Text(category) == u"think") continue;  // never had a file
    const int index = CategoryIndex(category);
    LoadCategory(phrases[index], category);
  }
  return 0;
}

Text RandomPhrase(int id) {
  if (!gSpeech || id < 1 || id > 9) return Text();
  const std::vector<Text>& list = gSpeech->phrases[id - 1];
  if (list.empty()) return Text();
  const int top = static_cast<int>(list.size()) - 1;
  const Text& first = list[RandomInt(0, top)];
  if (id == 9 || first != gLastPhrase) return first;
  // A list holding nothing but the last phrase has to repeat it, so no draws are spent on it.
  bool anyOther = false;
  for (const Text& phrase : list) anyOther = anyOther || phrase != gLastPhrase;
  if (!anyOther) return first;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const Text& phrase = list[RandomInt(0, top)];
    if (phrase != gLastPhrase) return phrase;
  }
  for (const Text& phrase : list)
    if (phrase != gLastPhrase) return phrase;
  return first;
}

const std::vector<Text>& PhrasesOf(const Text& category) {
  // Static, so the reference handed back stays valid after the return.
  static const std::vector<Text> none;
  const int index = CategoryIndex(category);
  return gSpeech && index >= 0 ? gSpeech->phrases[index] : none;
}
