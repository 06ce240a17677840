#pragma once
// Story pages between levels, and the medals: members of TLevelRun (battle/level_run.h).
// Page id 10 is the introduction before the first level.
constexpr int gIntroStoryPage = 10;
