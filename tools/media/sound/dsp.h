#pragma once
// Building blocks of the synthesiser: noise, oscillators, filters, reverb and level tools.
// Everything runs at one rate and is deterministic: the same seed gives the same samples.
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<float>;

inline int Samples(double seconds) { return int(std::lround(seconds * kRate)); }
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float DbToGain(double db) { return float(std::pow(10.0, db / 20.0)); }
// Exponential glide from a to b with time constant tau.
inline double Glide(double a, double b, double t, double tau) { return b + (a - b) * std::exp(-t / tau); }
// Attack ramp then exponential decay: the shape of most hits.
inline float Hit(double t, double attack, double tau) {
  if (t < 0) return 0.0f;
  if (t < attack) return float(t / attack);
  return float(std::exp(-(t - attack) / tau));
}
// Raised-cosine window of t over [0, length]: 0 at both ends, 1 in the middle.
inline float Hann(double t, double length) {
  if (t <= 0 || t >= length) return 0.0f;
  return float(0.5 - 0.5 * std::cos(2.0 * kPi * t / length));
}

// xorshift32: small, fast and the same on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
  float Signed() { return Unit() * 2.0f - 1.0f; }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  int Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

 private:
  uint32_t state_;
};

// Sine of a phase in cycles, from a table (the music calls it millions of times).
float Sine(double cycles);

// Phase-accumulating oscillator; saw and pulse are band-limited with polyBLEP.
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  float Sin(double hz) { return Sine(Step(hz)); }
  float Saw(double hz);
  float Pulse(double hz, double width);
  float Tri(double hz);
  double Phase() const { return phase_; }

 private:
  // Answers the phase before the step.
  double Step(double hz);
  double phase_;
  double dt_ = 0.0;
};

// Zero-delay-feedback state variable filter: cheap to sweep every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void Set(double hz, double q);
  Out Run(float x);
  float Low(float x) { return Run(x).low; }
  float High(float x) { return Run(x).high; }
  // Band-pass with unity gain at the centre.
  float Band(float x) { return Run(x).band * float(k_); }

 private:
  double g_ = 0, k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// Two-pole resonator with unity gain at DC; chained, they make vowel formants.
class Resonator {
 public:
  void Set(double hz, double bandwidth);
  float Run(float x);

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
 public:
  void Set(double hz) { a_ = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }
  float Low(float x) { return y_ += float(a_) * (x - y_); }
  float High(float x) { return x - Low(x); }

 private:
  double a_ = 1.0;
  float y_ = 0.0f;
};

// Leaky integration of white noise: the rumble of distant thunder and engines.
class BrownNoise {
 public:
  float Run(Rng& rng) {
    y_ = 0.995f * y_ + 0.1f * rng.Signed();
    return y_;
  }

 private:
  float y_ = 0.0f;
};

// A small stereo room after Schroeder and Moorer: parallel damped combs, serial all-passes.
class Reverb {
 public:
  Reverb(double size, double damping);
  void Run(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  static float RunComb(Comb& c, float x, float feedback, float damp);
  static float RunAllPass(AllPass& a, float x);
  std::vector<Comb> combs_[2];
  std::vector<AllPass> passes_[2];
  float feedback_, damp_;
};

// Levels of a clip of one or two channels.
// RMS of the loudest window of `window` samples (the whole clip when shorter).
double LoudestRms(const std::vector<Buffer>& channels, int window);
double WholeRms(const std::vector<Buffer>& channels);
// Scales the clip to the level `db` (measured over `window`, or the whole clip when
// window is 0) with no sample beyond `ceiling`; a soft knee shapes the rare peaks.
void Master(std::vector<Buffer>& channels, double db, int window, float ceiling);
// Removes DC from a one-shot clip without lifting its silent ends.
void RemoveDc(Buffer& b);
// Short fades so a one-shot starts and ends on silence.
void FadeEnds(Buffer& b, double fadeIn, double fadeOut);

}  // namespace synth
