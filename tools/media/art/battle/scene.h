// Preview frames: a level of each tile set laid out from its source file and
// drawn from the written pictures the way the game layers and blends them
// (shadows, additive glows, masks), so the art can be judged in place.
#pragma once

#include <string>

namespace battle {

// Reads pictures from `stageDir` and level sources from `levelDir`; writes
// contact/scene_tileset<k>.png. Answers false when a picture is missing.
bool WriteScenes(const std::string& stageDir, const std::string& levelDir, const std::string& contactDir);

}  // namespace battle
