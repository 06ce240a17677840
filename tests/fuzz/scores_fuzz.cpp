// "scores.dat" on any bytes: what is kept holds only texts a save could write, and writing it
// again reads back the same, without a fault.
#include <vector>

#include "core/score_tables.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TScoreTable one, two;
  ReadScoreStream(OpenMemoryStream(std::vector<uint8_t>(data, data + size)), one, two);
  const TStreamPtr again = OpenMemoryStream({});
  for (int row = 1; row <= gScoreRows; ++row)
    for (const TScoreTable* table : {&one, &two}) {
      Require((*table)[row][1].size() <= size_t{gMaxSaltedLength} && (*table)[row][2].size() <= size_t{gMaxSaltedLength},
              "texts no longer than a save writes");
      WriteSaltedString(again, (*table)[row][1]);
      WriteSaltedString(again, (*table)[row][2]);
    }
  SetStreamPos(again, 0);
  TScoreTable oneAgain, twoAgain;
  Require(ReadScoreStream(again, oneAgain, twoAgain).empty(), "a written table reads back sound");
  Require(oneAgain == one && twoAgain == two, "a written table reads back the same");
  return 0;
}
