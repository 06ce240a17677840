// Refuses levels that break what the game relies on. Every problem names its rule.
#pragma once

#include <string>
#include <vector>

#include "level_source.h"

// Checks a parsed level that will be played as the given chapter and level (both 1-based).
std::vector<LevelProblem> ValidateLevel(const LevelSource& level, int chapter, int levelNumber);

// Parses and, when the text reads cleanly, validates. The parsed level goes to *parsed.
std::vector<LevelProblem> CheckLevel(const std::string& text, int chapter, int levelNumber,
                                     LevelSource* parsed);
