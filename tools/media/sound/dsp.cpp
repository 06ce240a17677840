/*
 * Holds the signal blocks for building sounds sample by sample: oscillators, filters and a reverb,
 * plus steps that finish whole buffers. Oscillators, filters and the reverb keep state between
 * calls, so each voice needs its own object and samples must be fed in order. The buffer steps
 * work in place on finished audio, where levels are measured over all channels together so that
 * their balance is kept.
 */
#include "dsp.h"

#include <algorithm>
#include <array>

namespace synth {

namespace {

constexpr int kSineSize = 4096;

// Built on first use. The extra last entry repeats the start of the cycle, so interpolation from
// index 4095 has a right-hand neighbour.
const std::array<float, kSineSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(2.0 * kPi * i / kSineSize));
    return t;
  }();
  return table;
}

// Smooths a jump over one sample on either side of the phase wrap, running from 0 up to 1 before
// it and from -1 back to 0 after it. Elsewhere it adds nothing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Leaves samples up to the knee alone and bends louder ones towards the ceiling, which must lie
// above the knee. With knee 0.7 and ceiling 1, an input of 1 gives 0.7 + 0.3 * tanh(1), about
// 0.93.
float SoftKnee(float x, float knee, float ceiling) {
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float span = ceiling - knee;
  const float y = knee + span * std::tanh((a - knee) / span);
  return x < 0 ? -y : y;
}

}  // namespace

float Sine(double cycles) {
  // Keeping only the fraction makes negative cycles work: -0.25 becomes 0.75, index 3072, where
  // the table holds -1.
  const double p = (cycles - std::floor(cycles)) * kSineSize;
  const int i = int(p);
  const float f = float(p - i);
  const auto& t = SineTable();
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

// Returns the phase from before the advance and leaves the step in dt_, which the callers need for
// PolyBlep. The step is capped at half a cycle per sample.
double Osc::Step(double hz) {
  dt_ = std::min(std::fabs(hz) / kRate, 0.5);
  const double p = phase_;
  phase_ += dt_;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return p;
}

float Osc::Saw(double hz) {
  const double p = Step(hz);
  return float(2.0 * p - 1.0 - PolyBlep(p, dt_));
}

float Osc::Pulse(double hz, double width) {
  const double p = Step(hz);
  double v = p < width ? 1.0 : -1.0;
  v += PolyBlep(p, dt_);
  // Shifts the phase so that the falling edge at width lands on 0, where PolyBlep expects a jump.
  double q = p + 1.0 - width;
  q -= std::floor(q);
  v -= PolyBlep(q, dt_);
  return float(v);
}

float Osc::Tri(double hz) {
  const double p = Step(hz);
  return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

void Svf::Set(double hz, double q) {
  // The upper limit keeps the tangent's argument below a quarter turn, where it would run off to
  // infinity.
  hz = std::clamp(hz, 10.0, 0.45 * kRate);
  g_ = std::tan(kPi * hz / kRate);
  k_ = 1.0 / q;
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::Run(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both states are updated only after v1 and v2 have been computed from the old ones. The outputs
  // are low-pass, band-pass and high-pass, in that order.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  const double high = x - k_ * v1 - v2;
  return {float(v2), float(v1), float(high)};
}

void Resonator::Set(double hz, double bandwidth) {
  c_ = -std::exp(-2.0 * kPi * bandwidth / kRate);
  b_ = 2.0 * std::exp(-kPi * bandwidth / kRate) * std::cos(2.0 * kPi * hz / kRate);
  // Makes the three coefficients sum to 1, so a constant input passes at its own level whatever
  // the frequency and bandwidth.
  a_ = 1.0 - b_ - c_;
}

float Resonator::Run(float x) {
  const double y = a_ * x + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

Reverb::Reverb(double size, double damping)
    : feedback_(float(0.7 + 0.28 * size)), damp_(float(damping)) {
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kPasses[] = {556, 441, 341, 225};
  for (int side = 0; side < 2; ++side) {
    // The right side's delay lines are 23 samples longer, so the two sides differ and the echo
    // sounds wide.
    const int spread = side * 23;
    for (int n : kCombs) combs_[side].push_back({Buffer(size_t(n + spread), 0.0f), 0, 0.0f});
    for (int n : kPasses) passes_[side].push_back({Buffer(size_t(n + spread), 0.0f), 0});
  }
}

float Reverb::RunComb(Comb& c, float x, float feedback, float damp) {
  const float out = c.line[c.pos];
  // A one-pole low-pass inside the loop: more damping makes high tones fade sooner with each
  // round.
  c.store = out * (1.0f - damp) + c.store * damp;
  c.line[c.pos] = x + c.store * feedback;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::RunAllPass(AllPass& a, float x) {
  const float delayed = a.line[a.pos];
  a.line[a.pos] = x + delayed * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return delayed - x;
}

void Reverb::Run(float in, float& left, float& right) {
  float out[2];
  for (int side = 0; side < 2; ++side) {
    float sum = 0.0f;
    // The combs run side by side on a scaled-down input because their outputs add up; the
    // all-passes then follow one another.
    for (auto& c : combs_[side]) sum += RunComb(c, in * 0.015f, feedback_, damp_);
    for (auto& a : passes_[side]) sum = RunAllPass(a, sum);
    out[side] = sum;
  }
  left = out[0];
  right = out[1];
}

// Slides a window over the power averaged across channels, so all channels must be as long as the
// first. Powers 1, 4, 9, 1 with a window of 2 give sums 5, 13 and 10, and the result is the root
// of 13 / 2.
double LoudestRms(const std::vector<Buffer>& channels, int window) {
  const size_t n = channels.empty() ? 0 : channels[0].size();
  if (n == 0) return 0.0;
  const size_t w = std::min(n, size_t(std::max(window, 1)));
  std::vector<double> power(n, 0.0);
  for (const auto& c : channels)
    for (size_t i = 0; i < n; ++i) power[i] += double(c[i]) * c[i] / double(channels.size());
  double sum = 0.0;
  for (size_t i = 0; i < w; ++i) sum += power[i];
  double best = sum;
  for (size_t i = w; i < n; ++i) {
    sum += power[i] - power[i - w];
    best = std::max(best, sum);
  }
  // Running sums can drift slightly below zero through rounding, which the root could not take.
  return std::sqrt(std::max(best, 0.0) / double(w));
}

double WholeRms(const std::vector<Buffer>& channels) {
  return LoudestRms(channels, channels.empty() ? 1 : int(channels[0].size()));
}

void Master(std::vector<Buffer>& channels, double db, int window, float ceiling) {
  const double target = DbToGain(db);
  // The soft knee lowers the level that the gain has just set, so measuring and scaling are
  // repeated to come closer to the target. The knee comes last in each pass, which keeps peaks
  // within the ceiling.
  for (int pass = 0; pass < 4; ++pass) {
    const double level = window > 0 ? LoudestRms(channels, window) : WholeRms(channels);
    // Silence has no level to scale from and would divide by zero.
    if (level <= 0.0) return;
    const float gain = float(target / level);
    for (auto& c : channels)
      for (float& x : c) x = SoftKnee(x * gain, 0.7f * ceiling, ceiling);
  }
}

void RemoveDc(Buffer& b) {
  if (b.empty()) return;
  // A gentle high-pass takes the slow drift; a windowed correction takes what is left.
  double x1 = 0.0, y1 = 0.0;
  for (float& x : b) {
    const double y = x - x1 + 0.9995 * y1;
    x1 = x;
    y1 = y;
    x = float(y);
  }
  double mean = 0.0, weight = 0.0;
  const double len = double(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    mean += b[i];
    weight += Hann(double(i) + 0.5, len);
  }
  mean /= len;
  // Sizes the window so that subtracting it removes exactly the remaining sum. As the window falls
  // to almost nothing at both ends, the correction adds no step there.
  const double scale = mean * len / weight;
  for (size_t i = 0; i < b.size(); ++i) b[i] -= float(scale * Hann(double(i) + 0.5, len));
}

void FadeEnds(Buffer& b, double fadeIn, double fadeOut) {
  const size_t in = std::min(b.size(), size_t(Samples(fadeIn)));
  const size_t out = std::min(b.size(), size_t(Samples(fadeOut)));
  // A fade of 4 samples uses gains 0, 0.25, 0.5 and 0.75. A fade of no length skips its loop, so
  // nothing divides by zero, and where the two fades overlap their gains multiply.
  for (size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace synth
