#include "battle/story_pages.h"

#include "battle/level_run.h"

// The pages come later.
int TLevelRun::ShowStoryPage(int) { return 0; }

int TLevelRun::DrawStoryPage(int) { return 0; }
