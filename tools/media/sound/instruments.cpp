/*
 * Renders one note into a mono buffer. RenderVoice picks a recipe; the recipe fixes its buffer
 * length first, then loops over the samples, with oscillators and noise feeding filters and an
 * envelope scaling the sum. Sustained voices shape their level with Adsr and `held`, while the
 * drums decay over a fixed length. Oscillators and filters live only as long as the note, so the
 * caller's Rng is the one state carried from note to note, and the order of notes affects the
 * sound.
 */
#include "instruments.h"

#include <algorithm>

namespace synth {

namespace {

double T(size_t i) { return double(i) / kRate; }

// Attack, decay to sustain while held, exponential release after.
float Adsr(double t, double held, double attack, double decay, float sustain, double release) {
  // The decay nears `sustain` without quite reaching it: with sustain 0.8 and decay 0.25, the
  // level is about 0.87 a quarter second after the attack ends.
  auto during = [&](double u) {
    if (u < attack) return float(u / attack);
    return float(sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay));
  };
  if (t < held) return during(t);
  // The release starts from the level reached at `held`, not from `sustain`, so a short note does
  // not jump. Held 0.015 s with a 0.03 s attack, it fades from 0.5.
  return during(held) * float(std::exp(-(t - held) / release));
}

// Vibrato that sets in after the note has settled.
double Vibrato(double t, double rate, double depth, double delay) {
  // Negative before `delay`, so the clamp keeps the pitch steady until then. With a delay of 0.25
  // the vibrato reaches full depth at 0.55 s.
  const double fade = std::clamp((t - delay) / 0.3, 0.0, 1.0);
  return 1.0 + depth * fade * std::sin(2 * kPi * rate * t);
}

Buffer BrassNote(double hz, double held, float vel, Rng& rng, bool horn) {
  const double release = horn ? 0.18 : 0.12;
  // Five release constants leave e^-5, under 1% of the level at `held`, so the cut at the end of
  // the buffer is slight.
  Buffer b(size_t(Samples(held + release * 5)));
  // Horn never plays `low` and trumpet never plays `pulse`, yet both are drawn. Dropping a draw
  // would shift the random numbers of the notes that follow.
  Osc a(rng.Unit()), c(rng.Unit()), low(rng.Unit()), pulse(rng.Unit());
  Svf filter, filter2;
  const double attack = horn ? 0.07 : 0.03;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    const double v = Vibrato(t, 5.2, horn ? 0.002 : 0.004, 0.25);
    // A brass attack starts a little flat and bends up to pitch.
    const double f = hz * v * (1.0 - 0.012 * std::exp(-t / 0.03));
    // The two saws sit 0.6% apart and beat slowly, about 2.6 times a second at 440 Hz.
    float x = a.Saw(f * 1.003) + c.Saw(f * 0.997);
    x += horn ? 0.6f * pulse.Pulse(f, 0.4) : 0.35f * low.Saw(f * 0.5);
    // The cutoff moves slowly enough to be refreshed every 16 samples. Sample 0 is included, so
    // both filters are set before their first use.
    if (i % 16 == 0) {
      // Opens over 1.3 attacks, then eases back towards 0.55. A trumpet at 440 Hz and velocity 1
      // has `bright` near 0.95 at 0.039 s, which gives a cutoff of about 3170 Hz.
      const double bright = std::min(1.0, t / (attack * 1.3)) * (0.55 + 0.45 * std::exp(-t / 0.35));
      const double open = horn ? 1.2 + 2.5 * vel * bright : 1.4 + 5.5 * vel * bright;
      const double cutoff = std::min(9500.0, hz * open + 250.0);
      filter.Set(cutoff, 0.8);
      filter2.Set(cutoff * 1.4, 0.6);
    }
    b[i] = filter2.Low(filter.Low(x)) * 0.35f * Adsr(t, held, attack, 0.25, 0.8f, release);
  }
  return b;
}

Buffer StringsNote(double hz, double held, float vel, Rng& rng) {
  const double release = 0.3;
  Buffer b(size_t(Samples(held + release * 5)));
  Osc o[3] = {Osc(rng.Unit()), Osc(rng.Unit()), Osc(rng.Unit())};
  const double detune[3] = {0.9955, 1.0, 1.0045};
  Svf filter;
  // Set once, as the cutoff depends only on pitch and velocity: 440 Hz at velocity 1 gives 2800
  // Hz.
  filter.Set(std::min(5200.0, hz * 5.0 + 600 * vel), 0.6);
  OnePole warm;
  warm.Set(3500);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    const double v = Vibrato(t, 5.6, 0.003, 0.2);
    float x = 0.0f;
    for (int k = 0; k < 3; ++k) x += o[k].Saw(hz * v * detune[k]);
    b[i] = warm.Low(filter.Low(x)) * 0.22f * Adsr(t, held, 0.12, 0.5, 0.85f, release);
  }
  return b;
}

Buffer BassNote(double hz, double held, float vel, Rng& rng, bool tuba) {
  const double release = tuba ? 0.08 : 0.05;
  Buffer b(size_t(Samples(held + release * 6)));
  Osc saw(rng.Unit()), sub(rng.Unit());
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    if (i % 16 == 0) {
      // The tuba swells for 40 ms and settles at half; the bass starts fully open and closes. At
      // velocity 1 the bass cutoff falls from 9 towards 2 times the pitch, and the tuba's settles
      // near 3.5 times.
      const double env = tuba ? std::min(1.0, t / 0.04) * (0.5 + 0.5 * std::exp(-t / 0.2))
                               : std::exp(-t / 0.09);
      filter.Set(hz * (tuba ? 2.0 + 3.0 * env * vel : 2.0 + 7.0 * env * vel), tuba ? 0.8 : 1.3);
    }
    const float x = saw.Saw(hz) + (tuba ? 0.0f : 0.7f * sub.Pulse(hz * 0.5, 0.5));
    const float amp = tuba ? Adsr(t, held, 0.03, 0.3, 0.7f, release)
                           : Adsr(t, held, 0.004, 0.25, 0.65f, release);
    b[i] = filter.Low(x) * 0.5f * amp;
  }
  return b;
}

Buffer FifeNote(double hz, double held, Rng& rng) {
  const double release = 0.05;
  Buffer b(size_t(Samples(held + release * 6)));
  Osc o(rng.Unit()), second(rng.Unit());
  Svf breath;
  breath.Set(hz * 2.0, 4.0);
  OnePole soften;
  soften.Set(6000);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    const double f = hz * Vibrato(t, 6.0, 0.006, 0.12);
    // Noise takes one random number per sample, so a change in this note's length also changes the
    // notes rendered after it.
    const float x = o.Tri(f) + 0.25f * second.Sin(f * 2) + 0.5f * breath.Band(rng.Signed());
    b[i] = soften.Low(x) * 0.3f * Adsr(t, held, 0.025, 0.2, 0.85f, release);
  }
  return b;
}

Buffer LeadNote(double hz, double held, float vel, Rng& rng) {
  const double release = 0.1;
  Buffer b(size_t(Samples(held + release * 5)));
  Osc a(rng.Unit()), c(rng.Unit());
  Svf filter;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    const double f = hz * Vibrato(t, 5.5, 0.005, 0.3);
    // The width swings between 0.18 and 0.42, short of a square wave at 0.5, and each note starts
    // the sweep at 0.3.
    const double width = 0.3 + 0.12 * std::sin(2 * kPi * 0.7 * t);
    const float x = a.Pulse(f, width) + 0.6f * c.Saw(f * 1.005);
    if (i % 16 == 0) filter.Set(std::min(8000.0, hz * (2.5 + 4.0 * vel * std::exp(-t / 0.3))), 1.1);
    b[i] = filter.Low(x) * 0.3f * Adsr(t, held, 0.01, 0.3, 0.75f, release);
  }
  return b;
}

Buffer TimpaniNote(double hz, float vel, Rng& rng) {
  Buffer b(size_t(Samples(2.2)));
  // The upper modes are not whole multiples of the pitch, and each is quieter and shorter than the
  // one below, so the tone clears as it rings.
  const double modes[4] = {1.0, 1.5, 1.98, 2.44};
  const float amps[4] = {1.0f, 0.45f, 0.22f, 0.1f};
  const double taus[4] = {0.75, 0.45, 0.3, 0.2};
  Osc o[4];
  OnePole mallet;
  mallet.Set(900 + 1200 * vel);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    // The stroke starts 2.5% sharp and relaxes: a 100 Hz drum begins at 102.5 Hz.
    const double bend = 1.0 + 0.025 * std::exp(-t / 0.05);
    float x = 0.0f;
    for (int k = 0; k < 4; ++k) x += o[k].Sin(hz * modes[k] * bend) * amps[k] * Hit(t, 0.002, taus[k]);
    x += mallet.Low(rng.Signed()) * Hit(t, 0.0005, 0.015) * 1.5f;
    b[i] = x * 0.55f;
  }
  return b;
}

Buffer KickNote(float vel, Rng& rng) {
  Buffer b(size_t(Samples(0.7)));
  Osc o;
  OnePole click;
  click.Set(3000);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    // Velocity scales only the click; the falling body tone is the same for soft and hard strokes.
    b[i] = o.Sin(Glide(115, 47, t, 0.035)) * Hit(t, 0.001, 0.26) +
           click.Low(rng.Signed()) * Hit(t, 0.0003, 0.004) * 0.5f * vel;
  }
  return b;
}

Buffer SnareNote(float vel, Rng& rng) {
  Buffer b(size_t(Samples(0.5)));
  Osc head, head2;
  Svf wires, body;
  wires.Set(2000, 0.7);
  body.Set(5200, 1.2);
  // Harder strokes let the wires ring longer: 0.068 s at velocity 0.3, 0.11 s at velocity 1.
  const double tau = 0.05 + 0.06 * vel;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    const float n = rng.Signed();
    const float tone = (head.Sin(Glide(250, 185, t, 0.02)) + 0.5f * head2.Sin(Glide(400, 330, t, 0.02))) *
                       Hit(t, 0.0005, 0.045);
    const float snap = (wires.High(n) + 0.6f * body.Band(n)) * Hit(t, 0.0005, tau);
    b[i] = 0.55f * tone + 0.75f * snap;
  }
  return b;
}

// Six square partials at clashing ratios: the metal of cymbals and hats.
Buffer Metal(double seconds, double tau, double highpass, Rng& rng) {
  Buffer b(size_t(Samples(seconds)));
  const double partials[6] = {349.2, 517.5, 628.3, 888.6, 918.0, 1360.0};
  Osc o[6];
  for (auto& osc : o) osc = Osc(rng.Unit());
  Svf hp, hp2, sizzle;
  hp.Set(highpass, 0.7);
  hp2.Set(highpass, 0.7);
  sizzle.Set(9000, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    float x = 0.0f;
    // The fundamentals run from about 559 to 2176 Hz, below both highpass settings used by
    // RenderVoice, so mostly the squares' upper harmonics are heard.
    for (int k = 0; k < 6; ++k) x += o[k].Pulse(partials[k] * 1.6, 0.5);
    x = hp2.High(hp.High(x * 0.3f)) + 0.5f * sizzle.High(rng.Signed());
    b[i] = x * Hit(t, 0.0008, tau) * 0.6f;
  }
  return b;
}

Buffer TomNote(double hz, float vel, Rng& rng) {
  Buffer b(size_t(Samples(0.7)));
  Osc o;
  Svf skin;
  skin.Set(hz * 2.5, 2.0);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = T(i);
    // The skin starts 45% sharp and drops to pitch, so a 100 Hz tom begins at 145 Hz.
    b[i] = o.Sin(Glide(hz * 1.45, hz, t, 0.035)) * Hit(t, 0.001, 0.2 + 0.05 * vel) +
           skin.Band(rng.Signed()) * Hit(t, 0.0005, 0.03) * 0.5f;
  }
  return b;
}

}  // namespace

// Velocity mainly shapes tone here, since Perform scales the finished voice by it; scaling the
// whole buffer here as well would count it twice.
Buffer RenderVoice(Instrument instrument, double hz, double held, float velocity, Rng& rng) {
  switch (instrument) {
    case Instrument::Brass: return BrassNote(hz, held, velocity, rng, false);
    case Instrument::Horn: return BrassNote(hz, held, velocity, rng, true);
    case Instrument::Strings: return StringsNote(hz, held, velocity, rng);
    case Instrument::Bass: return BassNote(hz, held, velocity, rng, false);
    case Instrument::Tuba: return BassNote(hz, held, velocity, rng, true);
    case Instrument::Fife: return FifeNote(hz, held, rng);
    case Instrument::Lead: return LeadNote(hz, held, velocity, rng);
    case Instrument::Timpani: return TimpaniNote(hz, velocity, rng);
    case Instrument::Kick: return KickNote(velocity, rng);
    case Instrument::Snare: return SnareNote(velocity, rng);
    case Instrument::Crash: return Metal(2.6, 0.9, 5500, rng);
    case Instrument::HiHat: return Metal(0.2, 0.045, 6500, rng);
    case Instrument::Tom: return TomNote(hz, velocity, rng);
  }
  // Reached only for a value outside the enumerators. Without a default case, compilers can warn
  // when a new instrument has no recipe.
  return {};
}

}  // namespace synth
