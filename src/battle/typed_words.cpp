#include "battle/typed_words.h"

Text gTypedWord;
int gFpsVisible = 0;

// The words come later.
int CheckTypedWords(TLevelRun&) { return 0; }
