// Turns a level source into the bytes of the game's map file.
#pragma once

#include <cstdint>
#include <vector>

#include "level_source.h"

std::vector<std::uint8_t> CompileMap(const LevelSource& level);
