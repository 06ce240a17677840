#pragma once
// The three music tracks, sequenced from notes.
#include <vector>

#include "dsp.h"

namespace synth {

// Two channels of track n: 1 the menu march, 2 and 3 the battle tracks. With `loop` the
// end runs on into the start: the notes and the reverb still sounding at the end are
// carried over to the beginning. Empty for an unknown track.
std::vector<Buffer> RenderTrack(int track, bool loop);

}  // namespace synth
