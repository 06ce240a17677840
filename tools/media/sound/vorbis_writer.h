#pragma once
// Encodes float samples (one or two channels at the synthesiser's rate) to an Ogg Vorbis file.
#include <cstdint>
#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

// Writes through a temporary file so a failed run never leaves a half file behind.
// The fixed stream serial keeps the output identical from run to run.
bool WriteVorbis(const std::string& path, const std::vector<Buffer>& channels, float quality,
                 uint32_t serial);

}  // namespace synth
