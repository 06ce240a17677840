#pragma once
// The band: every voice the music is played on, each rendered note by note.
#include "dsp.h"

namespace synth {

enum class Instrument {
  Brass,    // trumpets: bright saws whose filter opens on the attack
  Horn,     // horns: darker, slower brass for chords
  Strings,  // detuned saws, slow bow
  Bass,     // punchy filtered saw and pulse
  Tuba,     // the march's oom-pah
  Fife,     // breathy triangle with vibrato
  Lead,     // pulse lead with a slow width sweep
  Timpani,  // tuned kettle drum
  Kick,     // bass drum
  Snare,    // military snare, tone plus wires
  Crash,    // crash cymbal from square partials
  HiHat,    // closed hi-hat from the same partials
  Tom,      // tuned tom
};

// One note of `held` seconds at `hz` (drums without pitch ignore it), velocity 0..1,
// with its release: the buffer runs on past `held` until the sound has died away.
Buffer RenderVoice(Instrument instrument, double hz, double held, float velocity, Rng& rng);

}  // namespace synth
