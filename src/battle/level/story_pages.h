#pragma once
// Story pages between levels, and the medals: members of TLevelRun (battle/level_run.h).
// Page id 10 is the introduction before the first level; 11, 12 and 13 follow the tenth
// level of chapters 1 to 3 and 14 the last chapter's, each awarding its medal.
constexpr int gIntroStoryPage = 10;
constexpr int gClosingStoryPage = 14;
