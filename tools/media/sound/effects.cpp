/*
 * Synthesises mono sound effects from arithmetic alone, with no recorded material. RenderEffect
 * looks a name up in the Recipes table, seeds a random generator from that name and passes the
 * wanted length and the generator to the recipe. One-shot recipes build a clip sample by sample
 * from oscillators, filtered noise and envelopes, often laying shorter grains over it with AddAt.
 * Loop recipes write one period of excitation and filter it through Circular, so that end and
 * start join. The generator's state runs through a whole render, so adding, dropping or reordering
 * a draw changes the sound after it.
 */
#include "effects.h"

#include <algorithm>
#include <functional>
#include <map>

namespace synth {

namespace {

double T(size_t i) { return double(i) / kRate; }

// Adds `src` × gain into `dst` from sample `at` on; with `wrap` the overflow runs on from
// the start, as a loop that plays for ever would hear it.
void AddAt(Buffer& dst, const Buffer& src, long at, float gain, bool wrap = false) {
  // Signed, so that a start before sample 0 can be compared and wrapped. With wrap, dst must not
  // be empty, since its size is the divisor.
  const long n = long(dst.size());
  for (size_t i = 0; i < src.size(); ++i) {
    long j = at + long(i);
    // The remainder of a negative number is negative in C++, hence the second step: with n = 100,
    // j = -3 gives -3, then 97.
    if (wrap) j = ((j % n) + n) % n;
    // Without wrap, samples outside dst are dropped, so a grain placed near the end is cut and
    // never lengthens the clip.
    if (j >= 0 && j < n) dst[size_t(j)] += src[i] * gain;
  }
}

void Normalize(Buffer& b) {
  float peak = 0.0f;
  for (float x : b) peak = std::max(peak, std::fabs(x));
  // A silent buffer has peak 0 and is left as it is; dividing would fill it with NaN.
  if (peak > 0.0f)
    for (float& x : b) x /= peak;
}

// Saturation that keeps the level: pushes the body of a sound up against its peaks.
void Drive(Buffer& b, float amount) {
  // The curve expects a peak of 1. Without this step the amount of saturation would depend on how
  // loud the layers happened to add up.
  Normalize(b);
  // Dividing by tanh(amount) maps a peak of 1 back to 1 while quieter samples rise: with amount 3,
  // 0.5 becomes 0.905 / 0.995, about 0.91. The amount must not be 0.
  const float norm = std::tanh(amount);
  for (float& x : b) x = std::tanh(amount * x) / norm;
}

// Mixes in a small room; the clip keeps its length.
void AddRoom(Buffer& b, float wet, double size, double damping = 0.4) {
  Reverb room(size, damping);
  for (float& x : b) {
    float l, r;
    room.Run(x, l, r);
    // The room has already been fed the dry sample, so overwriting x does not feed the wet sound
    // back. Whatever still rings after the last sample is lost.
    x += wet * 0.5f * (l + r);
  }
}

// Fractional read of a buffer; zero outside.
float ReadAt(const Buffer& b, double pos) {
  if (pos < 0) return 0.0f;
  const size_t i = size_t(pos);
  // Interpolation needs a right-hand neighbour, so a position on or after the last sample reads as
  // 0.
  if (i + 1 >= b.size()) return 0.0f;
  // Linear blend of two neighbours: position 2.25 gives three quarters of b[2] and one quarter of
  // b[3].
  const float f = float(pos - double(i));
  return b[i] + (b[i + 1] - b[i]) * f;
}

// ---------------------------------------------------------------------------------------
// Explosions: a crack, a falling thump, a body of noise under a closing low-pass, the
// slower roar of the fireball, a rumbling tail, burning crackle and flying debris.

struct Blast {
  // The recipes fill this struct by position, so the order of the fields must stay in step with
  // their lists. From and To are in hertz; each Tau, and bodySweep, is a time constant in seconds.
  double thumpFrom, thumpTo, thumpTau, thumpGain;
  double bodyFrom, bodyTo, bodySweep, bodyTau, bodyGain;
  double tailCutoff, tailTau, tailGain;
  double crackGain;
  int debris;
  // Low and High bound the pitch of the knocks in hertz, and Span is the stretch of seconds over
  // which they are scattered. With debris at 0 these fields are not used and may be 0.
  double debrisLow, debrisHigh, debrisTau, debrisGain, debrisSpan;
  float drive;
};

Buffer Explosion(double seconds, const Blast& b, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Osc thump;
  Svf body, crack, tail, tail2, crackle, fireball;
  crack.Set(1800, 0.7);
  crackle.Set(2200, 1.5);
  tail.Set(b.tailCutoff, 0.7);
  tail2.Set(b.tailCutoff * 0.6, 0.7);
  BrownNoise brown;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const float th = thump.Sin(Glide(b.thumpFrom, b.thumpTo, t, 0.09)) * Hit(t, 0.002, b.thumpTau);
    // Set on each sample, so the low-pass closes smoothly; the noise grows duller as well as
    // quieter.
    body.Set(Glide(b.bodyFrom, b.bodyTo, t, b.bodySweep), 0.9);
    // Two decays are mixed: three quarters of the body dies with bodyTau and a quarter lasts three
    // times as long, which keeps the blast from stopping abruptly.
    const float bo = body.Low(rng.Signed()) * (0.75f * Hit(t, 0.003, b.bodyTau) +
                                               0.25f * Hit(t, 0.003, b.bodyTau * 3));
    const float cr = crack.High(rng.Signed()) * Hit(t, 0.0004, 0.007);
    const float ta = tail2.Low(tail.Low(brown.Run(rng))) * Hit(t, 0.04, b.tailTau);
    fireball.Set(Glide(1000, 220, t, 0.3), 0.7);
    const float fb = fireball.Band(rng.Signed()) * Hit(t, 0.02, b.bodyTau * 1.6);
    // Burning crackle: sparse pops that thin out with the fire.
    const float pop = rng.Unit() < 0.004f * Hit(t, 0.05, 0.5) ? rng.Signed() * 3.0f : 0.0f;
    // The pops are single-sample impulses; this band-pass turns them into short clicks. At its
    // height the gate lets through 0.004 of the samples, about 176 a second.
    const float fire = crackle.Band(pop) * Hit(t, 0.05, 0.6);
    out[i] = float(b.thumpGain) * th + float(b.bodyGain) * bo + float(b.crackGain) * cr +
             float(b.tailGain) * 4.0f * ta + 0.25f * fire + float(b.bodyGain) * 1.0f * fb;
  }
  // Debris: short resonant knocks, thick at first and thinning out.
  for (int k = 0; k < b.debris; ++k) {
    // The power above 1 crowds the knocks towards the start. With a span of 1.3 s, a draw of 0.5
    // gives 0.04 + 0.287 × 1.3, about 0.41 s, so half of them land in the first third.
    const double at = 0.04 + std::pow(rng.Unit(), 1.8) * b.debrisSpan;
    // Spreads the pitches evenly by ratio, not by hertz: between 900 and 4200 a draw of 0.5 gives
    // about 1944 Hz. debrisLow must be above 0 once there is any debris.
    const double hz = b.debrisLow * std::pow(b.debrisHigh / b.debrisLow, rng.Unit());
    const double tau = b.debrisTau * rng.Range(0.5f, 1.5f);
    // Six time constants bring the decay down to about 0.25 percent, so cutting the grain there
    // makes no click.
    Buffer knock(size_t(Samples(tau * 6)));
    Svf res;
    res.Set(hz, rng.Range(4.0f, 12.0f));
    for (size_t i = 0; i < knock.size(); ++i)
      knock[i] = res.Band(rng.Signed() * Hit(T(i), 0.0003, 0.002)) * float(std::exp(-T(i) / tau)) * 6.0f;
    // Later knocks are quieter: the factor falls in a straight line from 1 at the start towards
    // 0.2 at the end of the clip.
    const float gain = float(b.debrisGain * (1.0 - 0.8 * at / seconds) * rng.Range(0.3f, 1.0f));
    AddAt(out, knock, Samples(at), gain);
  }
  // Comes after all layers are in, so crack, body and debris are squeezed together and the clip
  // leaves with a peak of 1.
  Drive(out, b.drive);
  return out;
}

Buffer TankExplode(double seconds, Rng& rng) {
  const Blast main{95, 32, 0.35, 0.5,  6000, 420, 0.25, 0.3, 1.8,  380, 0.8, 0.5,
                   0.6, 22, 900, 4200, 0.035, 0.3, 1.3, 3.0f};
  Buffer out = Explosion(seconds, main, rng);
  // The ammunition goes up a moment later.
  const Blast second{120, 45, 0.18, 0.8,  4000, 300, 0.12, 0.14, 0.9,  200, 0.5, 0.4,
                     0.5, 6, 1200, 3800, 0.03, 0.2, 0.6, 2.0f};
  // Both blasts come out of Drive with a peak of 1, so 0.42 is the second one's level relative to
  // the first. The sum is not scaled again and may pass 1.
  AddAt(out, Explosion(seconds * 0.6, second, rng), Samples(0.32), 0.42f);
  return out;
}

Buffer ObjectExplode(double seconds, Rng& rng) {
  // The debris count is 0, so Explosion skips its knocks and the zero frequencies are never
  // divided; the rubble is added here instead.
  const Blast main{80, 40, 0.2, 0.45,  4500, 500, 0.14, 0.16, 1.8,  420, 0.45, 0.4,
                   0.7, 0, 0, 0, 0, 0, 0, 2.6f};
  Buffer out = Explosion(seconds, main, rng);
  // Bricks and rubble: gritty grains that thin out, and a few heavier chunks landing.
  for (int k = 0; k < 220; ++k) {
    // A stronger bunching than for the metal debris: in a 1 s clip a draw of 0.5 lands at 0.03 +
    // 0.218 × 0.75, about 0.19 s.
    const double at = 0.03 + std::pow(rng.Unit(), 2.2) * (seconds * 0.75);
    Buffer grain(size_t(Samples(0.012)));
    Svf tone;
    tone.Set(rng.Range(700, 3200), 2.0);
    for (size_t i = 0; i < grain.size(); ++i)
      grain[i] = tone.Band(rng.Signed()) * Hit(T(i), 0.0005, 0.003);
    AddAt(out, grain, Samples(at), float(0.35 * (1.0 - 0.85 * at / seconds)) * rng.Unit());
  }
  for (int k = 0; k < 5; ++k) {
    // The chunks start at 0.25 s or later, once the first blast has begun to fade and they can be
    // heard.
    const double at = rng.Range(0.25f, 0.9f);
    Buffer chunk(size_t(Samples(0.12)));
    Osc o;
    Svf knock;
    knock.Set(rng.Range(250, 600), 3.0);
    const double hz = rng.Range(110, 180);
    for (size_t i = 0; i < chunk.size(); ++i)
      chunk[i] = 0.6f * o.Sin(Glide(hz, hz * 0.6, T(i), 0.03)) * Hit(T(i), 0.001, 0.03) +
                 knock.Band(rng.Signed()) * Hit(T(i), 0.0005, 0.015);
    AddAt(out, chunk, Samples(at), 0.3f * rng.Range(0.5f, 1.0f));
  }
  return out;
}

// A tank gun: a sharp crack, the muzzle blast, a deep boom and the echo off the field.
Buffer TankFire(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  // Keeps crack and blast apart from boom and tail, so that the reflections below repeat just the
  // sharp front of the shot.
  Buffer front(out.size());
  Osc boom;
  Svf crack, blast, ring, tail, echo;
  crack.Set(2200, 0.7);
  ring.Set(2700, 5.0);
  tail.Set(520, 0.7);
  echo.Set(1400, 0.7);
  BrownNoise brown;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    // One noise sample feeds both crack and blast, so the two layers move together and sound like
    // one event.
    const float n = rng.Signed();
    const float cr = crack.High(n) * Hit(t, 0.0002, 0.0035) + ring.Band(n * Hit(t, 0.0002, 0.001)) * 3.0f;
    blast.Set(Glide(6000, 320, t, 0.035), 0.8);
    const float bl = blast.Low(n) * Hit(t, 0.0008, 0.055);
    const float bo = boom.Sin(Glide(170, 46, t, 0.045)) * Hit(t, 0.001, 0.13);
    const float ta = tail.Low(brown.Run(rng)) * Hit(t, 0.015, 0.26) * 4.0f;
    front[i] = 1.1f * cr + 1.0f * bl;
    out[i] = front[i] + 1.2f * bo + 0.35f * ta;
  }
  // Two soft reflections from the ground and the nearest walls.
  for (const auto& [delay, gain] : {std::pair{0.071, 0.22f}, std::pair{0.133, 0.13f}}) {
    // Reading from front instead of out keeps the second reflection from echoing the first. A clip
    // no longer than the delay gets no reflection, because the loop then has no steps.
    const long d = Samples(delay);
    for (size_t i = out.size(); i-- > size_t(d);) out[i] += gain * echo.Low(front[i - size_t(d)]);
  }
  // Runs after the reflections, so they are lifted along with the body of the shot.
  Drive(out, 2.2f);
  return out;
}

// ---------------------------------------------------------------------------------------
// Screams: a glottal pulse through five cascaded vowel formants, with a pitch contour,
// vibrato, jitter, breath and the rough period-doubling of a strained voice.

struct Vowel {
  // Centre frequencies and bandwidths of the five formants, in hertz, lowest first. Scream blends
  // two vowels entry by entry, so the same index must mean the same formant in each.
  double f[5], bw[5];
};
constexpr Vowel kAh{{850, 1250, 2650, 3500, 4500}, {110, 120, 170, 250, 300}};
constexpr Vowel kOh{{620, 960, 2500, 3400, 4400}, {100, 110, 160, 250, 300}};
constexpr Vowel kEh{{680, 1750, 2600, 3500, 4500}, {100, 130, 170, 250, 300}};
constexpr Vowel kUh{{420, 820, 2400, 3300, 4300}, {90, 110, 160, 250, 300}};

struct VoicePoint {
  // Time in seconds, pitch in hertz and loudness. Pitch must be above 0 even where amp is 0,
  // because Scream interpolates it by ratio.
  double t, f0, amp;
  // Borrowed, not owned; the paths here point at the constants above, which outlive any render.
  const Vowel* vowel;
};

struct VoiceStyle {
  // Depth is a fraction of the pitch, so 0.03 swings it by 3 percent. Roughness is what alternate
  // periods lose: 0.35 leaves them at 0.65 before the small random variation.
  double vibratoHz, vibratoDepth, roughness, breath;
};

// The path needs at least two points with strictly rising times, since neighbouring times are
// subtracted to form a divisor. After the last point its values are held, so a path should end
// with amp 0 to leave the rest of the clip silent.
Buffer Scream(double seconds, const std::vector<VoicePoint>& path, const VoiceStyle& style, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Resonator formant[5];
  Svf presence, air;
  presence.Set(2800, 0.7);
  air.Set(4000, 0.7);
  OnePole jitterSmooth, breathTone;
  jitterSmooth.Set(18);
  breathTone.Set(3000);
  double phase = 0.0;
  int period = 0;
  float periodGain = 1.0f;
  double lastFlow = 0.0;
  float lastSource = 0.0f;
  size_t seg = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    while (seg + 2 < path.size() && t > path[seg + 1].t) ++seg;
    // seg stops at the last but one point, so seg + 1 is a valid index for any t.
    const VoicePoint& a = path[seg];
    const VoicePoint& b = path[seg + 1];
    const double u = std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0);
    // Smoothstep: the slope is 0 at both points, so pitch, loudness and vowel pass through the
    // path without a kink.
    const double s = u * u * (3 - 2 * u);
    // Interpolates by ratio, as the ear hears pitch: halfway from 250 to 380 Hz is about 308, not
    // 315.
    const double f0 = a.f0 * std::pow(b.f0 / a.f0, s);
    const double amp = a.amp + (b.amp - a.amp) * s;
    // The formants move slowly, so retuning about every 0.7 ms is enough. Sample 0 is included,
    // which means the resonators are tuned before their first Run.
    if (i % 32 == 0)
      for (int k = 0; k < 5; ++k)
        formant[k].Set(a.vowel->f[k] + (b.vowel->f[k] - a.vowel->f[k]) * s,
                       a.vowel->bw[k] + (b.vowel->bw[k] - a.vowel->bw[k]) * s);
    // The vibrato grows in over the first 0.15 s, so the onset follows the path's pitch closely.
    const double vibrato = 1.0 + style.vibratoDepth * std::sin(2 * kPi * style.vibratoHz * t) *
                                     std::min(1.0, t / 0.15);
    // Noise smoothed at 18 Hz makes the pitch drift a little instead of turning it into hiss.
    const double jitter = 1.0 + 0.5 * jitterSmooth.Low(rng.Signed() * 0.06f);
    // The phase is summed step by step instead of computed from t, so a change of pitch bends the
    // wave without a jump. A step is far below one cycle, so a single subtraction is enough to
    // wrap it.
    phase += f0 * vibrato * jitter / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      ++period;
      // Every other period is weaker: the subharmonic growl of a voice at its limit.
      periodGain = (period % 2 ? 1.0f : float(1.0 - style.roughness)) * rng.Range(0.9f, 1.0f);
    }
    // Rosenberg pulse: flow rises, falls sharply and closes; its slope drives the tract.
    const double open = 0.45, close = 0.07;
    // Stays 0 for the closed part of the cycle. The flow is 0.5 at phase 0.225, peaks at 0.45, is
    // back to about 0.71 at 0.485 and reaches 0 at 0.52.
    double flow = 0.0;
    if (phase < open) flow = 0.5 * (1 - std::cos(kPi * phase / open));
    else if (phase < open + close) flow = std::cos(0.5 * kPi * (phase - open) / close);
    // Dividing by f0 makes the pulse equally strong at any pitch. The steepest fall is 0.5π /
    // 0.07, about 22.4 per cycle, which comes to about 1.9 after the 12, whether f0 is 200 or 500.
    const double slope = (flow - lastFlow) * kRate / (f0 * 12.0);
    lastFlow = flow;
    // The hiss swells with the flow but keeps a floor of 0.4, so breath is heard between the
    // pulses too.
    const float breath = breathTone.Low(rng.Signed()) * float(style.breath * (0.4 + flow));
    const float source = float(slope) * periodGain + breath;
    // Lip radiation and a strained, pressed voice: lift the highs before the tract.
    float x = source - 0.9f * lastSource;
    // Keeps the unfiltered source: the difference above needs the previous input, not what the
    // formants made of it.
    lastSource = source;
    // In series, each resonator shapes the output of the one before, so the relative strength of
    // the formants follows from their tuning and needs no separate gains.
    for (auto& f : formant) x = f.Run(x);
    // The ring of a shouting voice sits around 3 kHz; air and rasp above it.
    x += 6.0f * presence.Band(x) + 0.04f * float(style.breath) * air.High(rng.Signed()) * float(0.3 + flow);
    out[i] = x * float(amp);
  }
  OnePole low;
  low.Set(140);
  // Takes out offset and rumble before Drive, which would otherwise count them in the peak and
  // saturate unevenly.
  for (float& x : out) x = low.High(x);
  Drive(out, 1.6f);
  return out;
}

Buffer Scream1(double seconds, Rng& rng) {
  return Scream(seconds,
                {{0.00, 250, 0.0, &kAh}, {0.05, 380, 1.0, &kAh}, {0.30, 445, 1.0, &kAh},
                 {0.62, 400, 0.85, &kOh}, {0.90, 260, 0.3, &kOh}, {1.00, 210, 0.0, &kOh}},
                {5.5, 0.03, 0.35, 0.25}, rng);
}

Buffer Scream2(double seconds, Rng& rng) {
  return Scream(seconds,
                {{0.00, 190, 0.0, &kUh}, {0.03, 230, 0.7, &kUh}, {0.11, 215, 0.5, &kUh},
                 {0.17, 430, 1.0, &kAh}, {0.40, 380, 0.8, &kEh}, {0.60, 260, 0.2, &kEh},
                 {0.70, 220, 0.0, &kEh}},
                {6.0, 0.025, 0.5, 0.3}, rng);
}

Buffer Scream3(double seconds, Rng& rng) {
  return Scream(seconds,
                {{0.00, 330, 0.0, &kEh}, {0.06, 520, 1.0, &kAh}, {0.50, 500, 1.0, &kAh},
                 {1.10, 330, 0.7, &kAh}, {1.40, 220, 0.2, &kOh}, {1.50, 190, 0.0, &kOh}},
                {6.5, 0.04, 0.25, 0.2}, rng);
}

// ---------------------------------------------------------------------------------------
// Flying things: a source passing overhead, heard with Doppler shift, distance loss,
// air absorption and the comb of its ground reflection.

struct Flyby {
  double closest;  // seconds
  double height;   // metres
  double speed;    // metres per second
  double Distance(double t) const {
    // Distance along the flight line from the nearest point: negative while approaching, positive
    // once past.
    const double x = speed * (t - closest);
    return std::sqrt(height * height + x * x);
  }
  // Pitch factor of a source at time t.
  double Doppler(double t) const {
    const double x = speed * (t - closest);
    // The part of the speed that points away from the listener. At 105 m/s the factor nears 343 /
    // 238, about 1.44, on approach, is exactly 1 overhead and sinks towards 343 / 448, about 0.77.
    const double radial = speed * x / Distance(t);
    return 343.0 / (343.0 + radial);
  }
  // Relative to the nearest point, where it is 1. For the fighter at t = 0 it is 30 / 144.9, about
  // 0.21. The height must be above 0, or the distance would reach 0 overhead.
  double Loudness(double t) const { return height / Distance(t); }
};

// The caller passes the Flyby it rendered with, so the sweep of the comb turns round at the moment
// the sound is loudest.
void GroundComb(Buffer& b, const Flyby& fly, double maxDelay) {
  // The delayed read needs the untouched signal; reading from b would feed reflections back into
  // themselves.
  const Buffer dry = b;
  for (size_t i = 0; i < b.size(); ++i) {
    const double near = fly.height / fly.Distance(T(i));
    // The delay is shortest overhead, about 11 samples, and grows with distance. With maxDelay
    // 0.007 and near at 0.21 it is about 256 samples. Positions before the start read as 0.
    const double delay = (0.00025 + maxDelay * (1.0 - near)) * kRate;
    b[i] = dry[i] + 0.65f * ReadAt(dry, double(i) - delay);
  }
}

Buffer Fighter(double seconds, Rng& rng) {
  const Flyby fly{1.35, 30, 105};
  Buffer out(size_t(Samples(seconds)));
  Svf air, roar;
  roar.Set(850, 0.8);
  OnePole rumbleLow;
  rumbleLow.Set(180);
  BrownNoise brown;
  Osc whine1, whine2;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double near = fly.Loudness(t);
    // Far away the highs are lost: at near = 0.21 the cutoff is about 3400 Hz, against 14000
    // overhead. The floor keeps a distant plane from fading into pure rumble.
    air.Set(std::max(500.0, 14000.0 * std::pow(near, 0.9)), 0.7);
    const float n = rng.Signed();
    const float jet = air.Low(n) * 0.8f + roar.Band(n) * 0.7f;
    const double d = fly.Doppler(t);
    const float whine = whine1.Sin(3150 * d) * 0.1f + whine2.Sin(4720 * d) * 0.05f;
    const float rumble = rumbleLow.Low(brown.Run(rng)) * 0.8f;
    // The whine is scaled by near and again by its root, so it swells and fades faster than the
    // jet noise.
    out[i] = float(near) * (1.6f * jet + whine * float(std::sqrt(near)) + rumble);
  }
  GroundComb(out, fly, 0.007);
  Drive(out, 1.3f);
  return out;
}

Buffer Missile(double seconds, Rng& rng) {
  const Flyby fly{1.6, 18, 150};
  Buffer out(size_t(Samples(seconds)));
  Svf motor, air, sparks;
  sparks.Set(3000, 1.5);
  Osc whistle;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double near = fly.Loudness(t);
    const double d = fly.Doppler(t);
    // Noise has no pitch of its own, so the Doppler shift is applied to the centre of the filter.
    motor.Set(1100 * d, 0.9);
    air.Set(std::max(600.0, 12000.0 * std::pow(near, 0.8)), 0.7);
    const float n = rng.Signed();
    const float crackle = rng.Unit() < 0.012f ? rng.Signed() * 6.0f : 0.0f;
    const float roar = air.Low(motor.Band(n) * 1.3f + n * 0.25f) + sparks.Band(crackle) * 0.4f;
    const float tone = whistle.Sin(1750 * d) * 0.15f;
    out[i] = float(near) * (roar + tone) * std::min(1.0f, float(t / 0.3));
  }
  GroundComb(out, fly, 0.005);
  // The fade comes before Drive, which maps 0 to 0, so a silent end stays silent through the
  // saturation.
  FadeEnds(out, 0.0, 0.4);
  Drive(out, 1.4f);
  return out;
}

// Four propeller engines slightly out of step: the slow beat of a heavy bomber.
Buffer Bomber(double seconds, Rng& rng) {
  const Flyby fly{2.1, 60, 70};
  Buffer out(size_t(Samples(seconds)));
  // The firing rates differ by 0.8 to 3.1 Hz, and those differences are the beats that are heard.
  // Equal values would merge the four into one steady drone.
  const double engines[4] = {96.0, 97.4, 95.1, 98.2};
  Osc pulse[4], prop[4];
  Svf tone, air, wind;
  tone.Set(1100, 0.9);
  wind.Set(400, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double d = fly.Doppler(t);
    const double near = fly.Loudness(t);
    float x = 0.0f;
    for (int e = 0; e < 4; ++e)
      x += pulse[e].Pulse(engines[e] * d, 0.18) * 0.5f + prop[e].Saw(engines[e] * 0.5 * d) * 0.35f;
    air.Set(std::max(350.0, 9000.0 * std::pow(near, 1.3)), 0.7);
    const float body = air.Low(tone.Low(x));
    out[i] = float(near) * (body + wind.Low(rng.Signed()) * 0.6f);
  }
  FadeEnds(out, 0.3, 0.5);
  Drive(out, 1.2f);
  return out;
}

// A falling bomb's whistle: a pure tone gliding down, fins wobbling, air hissing past.
Buffer BombFall(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Osc tone;
  Svf air;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double u = t / seconds;
    // Falls by equal ratios over the whole clip, whatever its length: halfway it is about 948 Hz.
    // The wobble is 0.6 percent, nine times a second.
    const double hz = 1450.0 * std::pow(620.0 / 1450.0, u) * (1.0 + 0.006 * std::sin(2 * kPi * 9 * t));
    // The narrow band follows the tone, so the hiss sounds like part of the whistle.
    air.Set(hz, 10.0);
    const float x = tone.Sin(hz) + 0.5f * air.Band(rng.Signed());
    out[i] = x * float(0.2 + 0.8 * std::pow(u, 1.4));
  }
  FadeEnds(out, 0.15, 0.05);
  return out;
}

// A rocket leaving the tank: ignition pop, hiss and a receding roar with crackle.
Buffer Rocket(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Osc pop;
  Svf roar, hiss, sparks, echo;
  hiss.Set(4500, 0.7);
  sparks.Set(3200, 2.0);
  echo.Set(1500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    roar.Set(Glide(2600, 800, t, 0.45), 0.9);
    const float n = rng.Signed();
    const float crackle = rng.Unit() < 0.02f ? rng.Signed() * 5.0f : 0.0f;
    const float motor = (roar.Band(n) * 1.4f + sparks.Band(crackle) * 0.5f) * Hit(t, 0.025, 0.42);
    const float ignite = pop.Sin(Glide(110, 50, t, 0.03)) * Hit(t, 0.001, 0.05) * 0.9f +
                         hiss.High(n) * Hit(t, 0.002, 0.07) * 0.6f;
    out[i] = motor + ignite;
  }
  // The copy keeps the echo single; reading from out would repeat it every 0.09 s.
  const Buffer dry = out;
  const long d = Samples(0.09);
  for (size_t i = size_t(d); i < out.size(); ++i) out[i] += 0.2f * echo.Low(dry[i - size_t(d)]);
  Drive(out, 1.8f);
  return out;
}

// ---------------------------------------------------------------------------------------
// Small events.

// A man under the tracks: bones cracking, a wet squelch and a cut-off grunt.
Buffer Chvak(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Svf squelch;
  Osc thud;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    squelch.Set(Glide(1000, 230, t, 0.07), 4.0);
    out[i] = squelch.Band(rng.Signed()) * Hit(t, 0.004, 0.09) * 1.6f +
             thud.Sin(Glide(110, 48, t, 0.04)) * Hit(t, 0.002, 0.07);
  }
  // Nine cracks fall at random within the first 0.09 s, so they overlap into a crunch rather than
  // a rhythm.
  for (int k = 0; k < 9; ++k) {
    Buffer crack(size_t(Samples(0.02)));
    Svf band;
    band.Set(rng.Range(1600, 3400), 3.0);
    for (size_t i = 0; i < crack.size(); ++i) crack[i] = band.Band(rng.Signed()) * Hit(T(i), 0.0002, 0.0025);
    AddAt(out, crack, Samples(rng.Range(0.0f, 0.09f)), rng.Range(0.5f, 1.2f));
  }
  // The path ends exactly at the clip's 0.16 s with amp 0. Zero vibrato leaves a short, flat
  // grunt.
  const Buffer grunt = Scream(0.16, {{0.0, 150, 0.0, &kUh}, {0.03, 165, 1.0, &kUh}, {0.16, 120, 0.0, &kOh}},
                              {0.0, 0.0, 0.4, 0.35}, rng);
  AddAt(out, grunt, Samples(0.025), 0.35f);
  Drive(out, 1.5f);
  return out;
}

// A heavy toggle switch: the click going down and a softer one coming back.
Buffer Button(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  // Each call has its own filter and oscillators, so both clicks start from rest. The generator is
  // shared, which gives them different noise.
  auto click = [&](double at, double pitch, float gain) {
    Buffer c(size_t(Samples(0.06)));
    Svf snap;
    snap.Set(4200 * pitch, 2.0);
    Osc tick, body;
    for (size_t i = 0; i < c.size(); ++i) {
      const double t = T(i);
      c[i] = snap.Band(rng.Signed()) * Hit(t, 0.0002, 0.0012) * 1.5f +
             tick.Sin(2350 * pitch) * Hit(t, 0.0003, 0.007) * 0.5f +
             body.Sin(720 * pitch) * Hit(t, 0.0005, 0.018) * 0.45f;
    }
    AddAt(out, c, Samples(at), gain);
  };
  click(0.0, 1.0, 1.0f);
  // Starts at 42 ms while the first 60 ms click is still dying away; AddAt sums them, so nothing
  // is cut.
  click(0.042, 0.82, 0.45f);
  return out;
}

// Metal plates locking together: used by the fortification going up and by laid mines.
Buffer Clunk(double pitch, double tauScale, Rng& rng) {
  // The length grows with the decays: it is always about four time constants of the slowest
  // partial, which is then down to about 1.5 percent. The thump and the impact do not scale with
  // tauScale.
  Buffer c(size_t(Samples(0.5 * tauScale)));
  // The partials are not whole multiples of one another, which is what makes the ring sound like
  // metal rather than a note.
  const double partials[4] = {520, 1270, 2130, 3310};
  const double taus[4] = {0.12, 0.09, 0.06, 0.04};
  Osc thump, ring[4];
  OnePole impact;
  impact.Set(2500);
  for (size_t i = 0; i < c.size(); ++i) {
    const double t = T(i);
    float x = thump.Sin(Glide(150 * pitch, 95 * pitch, t, 0.03)) * Hit(t, 0.001, 0.05) +
              impact.Low(rng.Signed()) * Hit(t, 0.0003, 0.004) * 1.5f;
    for (int k = 0; k < 4; ++k)
      x += ring[k].Sin(partials[k] * pitch) * Hit(t, 0.0005, taus[k] * tauScale) * float(0.35 / (k + 1));
    c[i] = x;
  }
  return c;
}

Buffer DFence(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Osc servo;
  Svf servoTone;
  servoTone.Set(900, 1.2);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    // The motor speeds up from 85 to 195 Hz in 0.7 s. The Hann window is 0 from 0.75 s on, so the
    // servo stops by itself.
    const double hz = 85 + 110 * std::min(1.0, t / 0.7);
    out[i] = servoTone.Low(servo.Saw(hz)) * 0.22f * Hann(t, 0.75);
  }
  // Four plates at 0, 0.16, 0.32 and 0.48 s, each a little higher; the last and longest clunk then
  // closes the run at 0.68 s.
  for (int k = 0; k < 4; ++k) AddAt(out, Clunk(1.0 + 0.13 * k, 1.0, rng), Samples(0.16 * k), 0.7f);
  AddAt(out, Clunk(1.55, 2.2, rng), Samples(0.68), 1.0f);
  // A bright ring that says: done.
  Buffer ding(size_t(Samples(0.8)));
  Osc a, b;
  for (size_t i = 0; i < ding.size(); ++i)
    ding[i] = (a.Sin(1568) + 0.6f * b.Sin(2352)) * Hit(T(i), 0.002, 0.25);
  AddAt(out, ding, Samples(0.7), 0.18f);
  // The room comes last, so servo, plates and ring share one space.
  AddRoom(out, 0.35f, 0.4);
  return out;
}

// The paralysing gun: a falling FM zap over a mains buzz, with sparks crackling off.
Buffer EmpTurret(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  Osc carrier, modulator, buzz;
  Svf buzzTone, sparkTone;
  buzzTone.Set(1100, 1.5);
  sparkTone.Set(4000, 0.8);
  float gate = 0.0f;
  int gateLeft = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double fc = Glide(1900, 210, t, 0.13);
    // Depth of the phase modulation in radians, falling from 6.6 to 0.6, so the zap starts harsh
    // and ends nearly pure. It is divided by 2π below because Sine takes cycles.
    const double index = 6.0 * std::exp(-t / 0.15) + 0.6;
    const float zap = Sine(carrier.Phase() + index * modulator.Sin(fc * 1.41) / (2 * kPi)) * Hit(t, 0.003, 0.22);
    // Called just to advance the phase; the result is dropped. It must follow the line above,
    // which reads the phase for the current sample.
    carrier.Sin(fc);
    const float hum = buzzTone.Band(buzz.Pulse(120, 0.3)) * Hit(t, 0.01, 0.32);
    // The first sample already draws a gate, as the count starts at 0. Each gate is held for 2 to
    // 9 ms, 88 to 397 samples, and is open in 45 percent of draws, so the sparks come in bursts.
    if (--gateLeft <= 0) {
      gateLeft = Samples(rng.Range(0.002f, 0.009f));
      gate = rng.Unit() < 0.45f ? rng.Range(0.3f, 1.0f) : 0.0f;
    }
    const float spark = sparkTone.High(rng.Signed()) * gate * Hit(t, 0.002, 0.3);
    out[i] = zap + 0.5f * hum + 0.45f * spark;
  }
  AddRoom(out, 0.25f, 0.3);
  Drive(out, 1.6f);
  return out;
}

// FM bell arpeggio rising over a major chord, with a glint of sparkle.
Buffer BonusPick(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  // MIDI notes of a major chord with the octave on top; 84 is about 1046.5 Hz.
  const int notes[4] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) {
    Buffer note(size_t(Samples(0.45)));
    Osc c, m;
    const double hz = MidiHz(notes[k]);
    for (size_t i = 0; i < note.size(); ++i) {
      const double t = T(i);
      const double index = 2.2 * std::exp(-t / 0.06) + 0.3;
      // The modulator runs at exactly twice the carrier, so the sidebands fall on harmonics and
      // the bell stays in tune.
      note[i] = Sine(c.Phase() + index * m.Sin(hz * 2.0) / (2 * kPi)) * Hit(t, 0.002, 0.16);
      c.Sin(hz);
    }
    // Notes start 55 ms apart but last 0.45 s, so they ring together as a chord. The top one is
    // louder to mark the arrival.
    AddAt(out, note, Samples(0.055 * k), k == 3 ? 0.9f : 0.7f);
  }
  Svf glint;
  glint.Set(8000, 3.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const float n = rng.Unit() < 0.004f ? rng.Signed() * 8.0f : 0.0f;
    out[i] += glint.Band(n) * 0.15f * Hit(T(i), 0.15, 0.2);
  }
  AddRoom(out, 0.3f, 0.35, 0.3);
  return out;
}

// A wooden crate hitting the ground, bouncing twice, dust settling.
Buffer BonusDrop(double seconds, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  auto knock = [&](double at, float gain) {
    Buffer k(size_t(Samples(0.3)));
    const double modes[4] = {190, 420, 780, 1230};
    const float weights[4] = {1.0f, 0.7f, 0.5f, 0.3f};
    Svf res[4];
    // Up to 3 percent of random detuning per mode and per knock keeps the bounces from sounding
    // like copies of the first hit.
    for (int m = 0; m < 4; ++m) res[m].Set(modes[m] * rng.Range(0.97f, 1.03f), 14.0);
    Osc thud;
    for (size_t i = 0; i < k.size(); ++i) {
      const double t = T(i);
      // One burst strikes all four resonators at once, as a single blow sets off all the modes of
      // a box.
      const float hitNoise = rng.Signed() * Hit(t, 0.0003, 0.004);
      float x = thud.Sin(Glide(95, 55, t, 0.05)) * Hit(t, 0.002, 0.09) * 0.8f;
      for (int m = 0; m < 4; ++m) x += res[m].Band(hitNoise) * weights[m] * 20.0f;
      k[i] = x;
    }
    AddAt(out, k, Samples(at), gain);
  };
  knock(0.0, 1.0f);
  // The gaps shrink from 0.15 to 0.10 s and the level drops each time, as with a bounce losing
  // energy.
  knock(0.15, 0.35f);
  knock(0.25, 0.12f);
  Svf dust;
  dust.Set(1500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) out[i] += dust.Low(rng.Signed()) * 0.08f * Hit(T(i), 0.01, 0.12);
  Drive(out, 1.4f);
  return out;
}

// Time stopping: a chord winding down like a dying motor, its tremolo slowing, the clock
// ticking ever slower; starting again is the same wound up, ending in a bright strike.
Buffer TimeWarp(double seconds, bool stopping, Rng& rng) {
  Buffer out(size_t(Samples(seconds)));
  const double chord[3] = {MidiHz(69), MidiHz(76), MidiHz(81)};
  Osc voice[3], sub;
  Svf lowpass;
  double tremPhase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = T(i);
    const double u = t / seconds;
    // How far the machine has run down: 0 is full speed, 1 is stopped. Pitch, filter and tremolo
    // all follow it, so one value turns the effect round.
    const double down = stopping ? std::pow(u, 0.7) : std::pow(1.0 - u, 0.7);
    // One and a half octaves: at down = 1 the factor is about 0.35, and the cutoff, which uses its
    // square, goes from 7000 to 875 Hz.
    const double pitch = std::pow(2.0, -1.5 * down);
    lowpass.Set(7000 * pitch * pitch, 1.3);
    float x = 0.0f;
    for (int k = 0; k < 3; ++k) x += voice[k].Saw(chord[k] * pitch * (1.0 + 0.003 * k));
    // The rate moves between 16 and 1.5 Hz, so the phase has to be accumulated; multiplying a
    // changing rate by t would make it jump about.
    tremPhase += (1.5 + 14.5 * (1.0 - down)) / kRate;
    const float trem = float(0.6 + 0.4 * std::sin(2 * kPi * tremPhase));
    const float env = stopping ? Hit(t, 0.02, seconds * 0.45) : float(std::min(1.0, t / (seconds * 0.6)));
    // When starting again, the envelope runs backwards: it swells until 0.8 of the clip and is
    // then silent, because Hit is 0 for negative times.
    const float boom = sub.Sin(stopping ? Glide(130, 40, t, 0.4) : Glide(40, 130, seconds - t, 0.4)) *
                       (stopping ? Hit(t, 0.005, 0.5) : Hit(seconds * 0.8 - t, 0.005, 0.3));
    out[i] = lowpass.Low(x) * trem * env * 0.5f + boom * 0.5f;
  }
  // Gaps widen from 0.3 to 0.53 when stopping and shrink from 0.5 to 0.18 when starting. The times
  // are written for a clip of 1.5 s and scaled to the real length below.
  const double ticksIn[4] = {0.0, 0.3, 0.72, 1.25};
  const double ticksOut[4] = {0.0, 0.5, 0.8, 0.98};
  for (int k = 0; k < 4; ++k) {
    // Mirrors the ranking: stopping ticks go down from 3300 Hz at gain 0.8 to 2310 Hz at 0.44, and
    // starting ticks climb back the same way.
    const int order = stopping ? k : 3 - k;
    Buffer tick(size_t(Samples(0.05)));
    Svf a, b;
    a.Set(3300 * (1.0 - 0.1 * order), 8.0);
    b.Set(1250 * (1.0 - 0.1 * order), 6.0);
    for (size_t i = 0; i < tick.size(); ++i) {
      const float n = rng.Signed() * Hit(T(i), 0.0002, 0.001);
      tick[i] = a.Band(n) * 4.0f + b.Band(n) * 3.0f;
    }
    const double at = (stopping ? ticksIn[k] : ticksOut[k]) * seconds / 1.5;
    AddAt(out, tick, Samples(at), float(0.8 - 0.12 * order));
  }
  if (!stopping) {
    Buffer strike(size_t(Samples(0.5)));
    Osc c, m;
    Svf shimmer;
    shimmer.Set(6000, 0.7);
    for (size_t i = 0; i < strike.size(); ++i) {
      const double t = T(i);
      strike[i] = Sine(c.Phase() + 3.0 * std::exp(-t / 0.05) * m.Sin(1318.5 * 1.5) / (2 * kPi)) *
                      Hit(t, 0.002, 0.18) +
                  shimmer.High(rng.Signed()) * Hit(t, 0.001, 0.06) * 0.4f;
      c.Sin(1318.5);
    }
    AddAt(out, strike, Samples(seconds * 0.78), 0.8f);
  }
  AddRoom(out, 0.4f, 0.55);
  return out;
}

// ---------------------------------------------------------------------------------------
// Loops. Every source repeats exactly after `period` samples (events wrap round, noise
// comes from a table of one period), the filters run three periods to settle and the
// third is kept: its end then flows into its start as into another period.

template <class Chain>
Buffer Circular(const Buffer& excitation, Chain&& chain) {
  // The chain is called in order, three times per index, and keeps its filter state between
  // passes. Anything else it reads must be indexed by i, and any free oscillator in it must
  // complete whole cycles in one period, or the seam will click.
  Buffer out(excitation.size());
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < excitation.size(); ++i) {
      const float y = chain(i, excitation[i]);
      if (pass == 2) out[i] = y;
    }
  return out;
}

// Turns the loop so it starts on its quietest rising zero crossing.
void StartAtZeroCrossing(Buffer& b) {
  double mean = 0.0;
  for (float x : b) mean += x;
  mean /= double(b.size());
  // Without its offset the loop swings round 0, so a rising crossing can be found. The buffer must
  // not be empty, as its size is the divisor.
  for (float& x : b) x -= float(mean);
  // Stays 0 when no crossing is found, and the rotation then changes nothing.
  size_t best = 0;
  float bestStep = 1e9f;
  for (size_t i = 1; i < b.size(); ++i)
    if (b[i - 1] < 0.0f && b[i] >= 0.0f && b[i] - b[i - 1] < bestStep) {
      bestStep = b[i] - b[i - 1];
      best = i;
    }
  // Rotating keeps the circular order, so the old seam simply moves inside and the loop is heard
  // as before.
  std::rotate(b.begin(), b.begin() + long(best), b.end());
}

Buffer NoiseTable(size_t n, Rng& rng) {
  Buffer b(n);
  for (float& x : b) x = rng.Signed();
  return b;
}

// A diesel at work: firing pulses through the exhaust, valve clatter, a gear whine and the
// track links clanking over the sprocket. 45 firings a second, 7.5 track links.
Buffer TankEngine(double seconds, Rng& rng) {
  const int firing = 980;
  // Rounds to whole turns of six cylinders, at least one, so the firing pattern and the links
  // close at the seam. The length can therefore differ from the request: 2 s gives 90 firings,
  // exactly 2 s, while 1 s gives 48, about 1.07 s.
  const int count = std::max(6, int(std::lround(seconds * kRate / firing / 6)) * 6);
  const size_t period = size_t(firing * count);
  Buffer exc(period), clatter(period), links(period);
  // Uneven strengths make the pattern repeat every six firings, which gives the idle its lumpy
  // beat.
  const float cylinders[6] = {1.0f, 0.82f, 0.95f, 0.78f, 1.06f, 0.88f};
  for (int k = 0; k < count; ++k) {
    Buffer pulse(size_t(Samples(0.02)));
    for (size_t i = 0; i < pulse.size(); ++i)
      pulse[i] = (1.0f + 0.6f * rng.Signed()) * Hit(T(i), 0.0008, 0.0035);
    // Up to 25 samples early or late, about 0.6 ms. The first firing may fall before 0, which the
    // wrap in AddAt takes care of.
    const long at = long(k) * firing + rng.Int(-25, 25);
    AddAt(exc, pulse, at, cylinders[k % 6], true);
    Buffer tick(size_t(Samples(0.006)));
    for (size_t i = 0; i < tick.size(); ++i) tick[i] = rng.Signed() * Hit(T(i), 0.0002, 0.0012);
    // The valves tick a third of a firing after the pulse and borrow the strength of the cylinder
    // half a turn away, so they do not merely double the exhaust.
    AddAt(clatter, tick, at + firing / 3, 0.5f * cylinders[(k + 3) % 6], true);
  }
  const int linkEvery = firing * 6;
  for (int k = 0; k < count / 6; ++k) {
    Buffer clank(size_t(Samples(0.004)));
    for (size_t i = 0; i < clank.size(); ++i) clank[i] = rng.Signed() * Hit(T(i), 0.0002, 0.001);
    AddAt(links, clank, long(k) * linkEvery + linkEvery / 2 + rng.Int(-200, 200), rng.Range(0.6f, 1.0f), true);
  }
  const Buffer noise = NoiseTable(period, rng);
  Svf exhaust, body, valves, linkA, linkB, rumble;
  exhaust.Set(650, 1.6);
  body.Set(115, 3.0);
  valves.Set(2100, 2.5);
  linkA.Set(1450, 12.0);
  linkB.Set(2950, 10.0);
  rumble.Set(160, 0.7);
  Osc whine;
  // 315 Hz is exactly 7 cycles per firing of 980 samples, so the whine closes at the seam. A new
  // pitch or firing interval must keep that number whole over the period.
  const double whineHz = 45.0 * 7.0;
  // The filters are captured by reference, so their state carries over from one pass to the next;
  // clatter, links and noise are read at the same index as the pulses.
  Buffer out = Circular(exc, [&](size_t i, float e) {
    const float gas = exhaust.Low(e + 0.08f * noise[i]);
    const float thump = body.Band(e) * 1.5f;
    const float valve = valves.Band(clatter[i]) * 0.5f;
    const float link = linkA.Band(links[i]) * 3.0f + linkB.Band(links[i]) * 2.0f;
    const float hum = whine.Sin(whineHz) * 0.025f + rumble.Low(noise[i]) * 0.15f;
    return gas + thump + valve + link * 0.6f + hum;
  });
  StartAtZeroCrossing(out);
  return out;
}

// The radar alarm: a rising whoop twice in each loop, through a horn, in a little room.
Buffer Alarm(double seconds, Rng&) {
  // The fade after 0.56 s must finish inside the half loop, so seconds has to be comfortably above
  // 1.2.
  const size_t cycle = size_t(Samples(seconds / 2));
  Buffer exc(cycle * 2);
  for (int w = 0; w < 2; ++w) {
    // A new oscillator for each whoop starts both at phase 0, so the two halves are identical.
    Osc o;
    for (size_t i = 0; i < cycle; ++i) {
      const double t = T(i);
      // Rises from 430 Hz to about 954 in 0.55 s, then holds while the envelope closes.
      const double hz = 430.0 * std::pow(2.0, std::min(t, 0.55) / 0.55 * 1.15);
      double x = 0.0;
      const double p = o.Phase();
      // Odd harmonics weighted 1/h approach a square wave. The comparison drops any at 12000 Hz or
      // above; the ninth of 954 Hz is about 8590, so with this sweep all five stay.
      for (int h = 1; h <= 9; h += 2) x += std::sin(2 * kPi * h * p) / h * (h * hz < 12000);
      x += 0.25 * std::sin(4 * kPi * p);
      o.Sin(hz);
      const double env = std::min(1.0, t / 0.015) * (t < 0.56 ? 1.0 : std::exp(-(t - 0.56) / 0.03));
      exc[size_t(w) * cycle + i] = float(x * env);
    }
  }
  Svf horn;
  horn.Set(1250, 0.9);
  Reverb room(0.45, 0.5);
  // The room runs inside the loop, so the reverberation of the second whoop spills over into the
  // first.
  Buffer out = Circular(exc, [&](size_t, float e) {
    const float x = std::tanh(1.8f * (0.6f * e + 0.8f * horn.Band(e)));
    float l, r;
    room.Run(x, l, r);
    return x + 0.12f * (l + r);
  });
  StartAtZeroCrossing(out);
  return out;
}

// The helicopter: blade slaps at 21 a second, the tail rotor's buzz, the turbine whine
// and the rotor wash.
Buffer Heli(double seconds, Rng& rng) {
  const int blade = 2100;
  const int count = std::max(1, int(std::lround(seconds * kRate / blade)));
  const size_t period = size_t(blade * count);
  Buffer slaps(period), tailPulses(period), wash(period);
  for (int k = 0; k < count; ++k) {
    Buffer slap(size_t(Samples(0.05)));
    // The constant 0.5 gives each slap a push in one direction, which the low filter below turns
    // into a thump; noise alone would average out.
    for (size_t i = 0; i < slap.size(); ++i) slap[i] = (0.7f * rng.Signed() + 0.5f) * Hit(T(i), 0.0015, 0.011);
    // A slap lasts 2205 samples and the blades are 2100 apart, so neighbours overlap and the last
    // one runs on into the start.
    AddAt(slaps, slap, long(k) * blade, k % 2 ? 0.8f : 1.0f, true);
  }
  const int tail = 441;
  // Single-sample pulses, 100 a second. They stay evenly spaced round the seam when the period is
  // a multiple of 441, as it is for a length in whole seconds.
  for (size_t k = 0; k < period / size_t(tail); ++k) tailPulses[k * size_t(tail)] = 1.0f;
  const Buffer noise = NoiseTable(period, rng);
  for (size_t i = 0; i < period; ++i) {
    const double p = double(i % size_t(blade)) / blade;
    // The wash breathes with the blades: full level at each slap, 0.1 halfway between two.
    wash[i] = noise[i] * float(0.55 + 0.45 * std::cos(2 * kPi * p));
  }
  Svf whop, thump, tailTone, washTone;
  whop.Set(330, 1.2);
  thump.Set(90, 1.0);
  tailTone.Set(650, 2.0);
  washTone.Set(900, 0.7);
  Osc turbine1, turbine2;
  Buffer out = Circular(slaps, [&](size_t i, float s) {
    const float rotor = whop.Band(s) * 1.4f + thump.Low(s) * 1.2f;
    const float buzz = tailTone.Band(tailPulses[i]) * 2.5f;
    // 4200 and 6300 Hz make 200 and 300 whole cycles per blade interval, so both tones close at
    // the seam for any count.
    const float turbine = turbine1.Sin(4200) * 0.008f + turbine2.Sin(6300) * 0.004f;
    return rotor + 0.25f * buzz + 0.3f * washTone.Low(wash[i]) + turbine;
  });
  StartAtZeroCrossing(out);
  return out;
}

using Recipe = std::function<Buffer(double, Rng&)>;

const std::map<std::string, Recipe>& Recipes() {
  // Built on the first call and kept. The key is also what seeds the sound, so renaming an entry
  // changes its noise as well as its lookup.
  static const std::map<std::string, Recipe> recipes = {
      {"object_explode", ObjectExplode},
      {"tank_explode", TankExplode},
      {"tank_fire_bullet", TankFire},
      {"scream01", Scream1},
      {"scream02", Scream2},
      {"scream03", Scream3},
      {"bomb_fall", BombFall},
      {"fighter", Fighter},
      {"rocket", Rocket},
      {"missle", Missile},
      {"bomber", Bomber},
      {"chvak", Chvak},
      {"button", Button},
      {"tankengine", TankEngine},
      {"alarm2", Alarm},
      {"heli", Heli},
      {"d-fence", DFence},
      {"emp_turret", EmpTurret},
      {"bonus_pick", BonusPick},
      {"bonus_drop", BonusDrop},
      {"timestop_in", [](double s, Rng& r) { return TimeWarp(s, true, r); }},
      {"timestop_out", [](double s, Rng& r) { return TimeWarp(s, false, r); }},
  };
  return recipes;
}

}  // namespace

Buffer RenderEffect(const std::string& name, double seconds, bool loop) {
  const auto it = Recipes().find(name);
  // An unknown name yields an empty buffer, which the caller has to check for.
  if (it == Recipes().end()) return {};
  uint32_t seed = 2166136261u;
  // Mixes in each character with wrapping unsigned arithmetic. As the seed depends on nothing but
  // the name, adding or changing one recipe leaves the noise of the others alone.
  for (unsigned char c : name) seed = (seed ^ c) * 16777619u;
  Rng rng(seed);
  Buffer out = it->second(seconds, rng);
  // Loops skip this block: leading silence, a changed length or fades would all be heard at the
  // seam.
  if (!loop) {
    // A breath of silence first, so the codec's ringing before a sharp attack stays quiet.
    out.insert(out.begin(), size_t(Samples(0.006)), 0.0f);
    // Cuts from the end what the silence added in front, 265 samples, and pads a short clip, so
    // the length is exactly what was asked for.
    out.resize(size_t(Samples(seconds)), 0.0f);
    RemoveDc(out);
    // The fade-in of 2.5 ms lies inside the 6 ms of silence, so it does not blunt the attack. The
    // fades come after RemoveDc so that they have the last word on both ends.
    FadeEnds(out, 0.0025, 0.03);
  }
  return out;
}

}  // namespace synth
