#pragma once
// The game's sound effects, one recipe per file name.
#include <string>

#include "dsp.h"

namespace synth {

// One channel of the effect whose file is `name`.ogg, `seconds` long; a looping effect is
// a whole number of its cycles near that length and joins its start at a zero crossing.
// Empty when there is no recipe of that name.
Buffer RenderEffect(const std::string& name, double seconds, bool loop);

}  // namespace synth
