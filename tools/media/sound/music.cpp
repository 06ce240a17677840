#include "music.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <sstream>
#include <stdexcept>
#include <string>

#include "instruments.h"

namespace synth {

namespace {

struct Note {
  double beat, beats, pitch;
  float velocity;
};

struct Part {
  Instrument instrument;
  float gain, pan, reverb;
  std::vector<Note> notes;
};

bool IsDrum(Instrument i) {
  return i == Instrument::Kick || i == Instrument::Snare || i == Instrument::Crash || i == Instrument::HiHat;
}

// Pitch class of a note letter with its accidentals: "C" 0, "F#" 6, "Bb" 10.
int PitchClass(const std::string& name, size_t& pos) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = char(std::toupper(static_cast<unsigned char>(name.at(pos))));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note " + name);
  int pc = kLetters[letter - 'A'];
  ++pos;
  while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) pc += name[pos++] == '#' ? 1 : -1;
  return (pc + 12) % 12;
}

// "D5", "C#4", "Bb3": MIDI note numbers, middle C is C4 = 60.
int Pitch(const std::string& name) {
  size_t pos = 0;
  const int pc = PitchClass(name, pos);
  if (pos >= name.size()) throw std::runtime_error("note without octave " + name);
  return 12 * (std::stoi(name.substr(pos)) + 1) + pc;
}

// Chord symbols: root, then "m" for minor, "7" for a dominant seventh.
std::vector<int> ChordTones(const std::string& symbol) {
  size_t pos = 0;
  const int root = PitchClass(symbol, pos);
  const std::string rest = symbol.substr(pos);
  const bool minor = !rest.empty() && rest[0] == 'm';
  std::vector<int> tones = {root, root + (minor ? 3 : 4), root + 7};
  if (rest.find('7') != std::string::npos) tones.push_back(root + 10);
  return tones;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A score: parts of notes on a grid of bars of four beats, written with small helpers.
class Score {
 public:
  Score(double bpm, int seed) : bpm_(bpm), rng_(uint32_t(seed)) {}
  double Bpm() const { return bpm_; }
  std::deque<Part>& Parts() { return parts_; }

  Part& Add(Instrument instrument, float gain, float pan, float reverb) {
    parts_.push_back({instrument, gain, pan, reverb, {}});
    return parts_.back();
  }

  // "D5:1.5 D5:.5 A4 r:1 |": notes with beats (1 when left out), rests, bar lines that
  // must fall on whole bars.
  void Melody(Part& part, int bar, const std::string& text, float velocity, int transpose = 0) {
    double beat = bar * 4.0;
    const double start = beat;
    for (const std::string& word : Words(text)) {
      if (word == "|") {
        if (std::fabs(std::fmod(beat - start, 4.0)) > 1e-9) throw std::runtime_error("bar does not add up: " + text);
        continue;
      }
      const size_t colon = word.find(':');
      const double beats = colon == std::string::npos ? 1.0 : std::stod(word.substr(colon + 1));
      const std::string name = word.substr(0, colon);
      if (name != "r") part.notes.push_back({beat, beats * 0.95, double(Pitch(name) + transpose), Accent(velocity)});
      beat += beats;
    }
  }

  // Rhythms are 16 steps a bar (a longer one runs on into the next bars).
  // Chords on a rhythm: 'X' strikes, '-' holds, '.' rests. Each chord is
  // voiced close around `centre` so the harmony moves smoothly.
  void Chords(Part& part, int bar, const std::string& chords, int centre, const std::string& rhythm, float velocity) {
    int b = bar;
    for (const std::string& symbol : Words(chords)) {
      std::vector<int> voicing;
      for (int tone : ChordTones(symbol)) {
        int p = tone % 12 + 12 * (centre / 12);
        while (p < centre - 6) p += 12;
        while (p >= centre + 6) p -= 12;
        voicing.push_back(p);
      }
      Strike(part, b++, rhythm, velocity, [&](char, std::vector<double>& pitches) {
        pitches.assign(voicing.begin(), voicing.end());
      });
    }
  }

  // A bass line over chords: '1' root, '3' third, '5' fifth, '8' octave, '-' holds, '.' rests.
  void Bass(Part& part, int bar, const std::string& chords, int octave, const std::string& rhythm, float velocity) {
    int b = bar;
    for (const std::string& symbol : Words(chords)) {
      const std::vector<int> tones = ChordTones(symbol);
      const int root = 12 * (octave + 1) + tones[0] % 12;
      Strike(part, b++, rhythm, velocity, [&](char c, std::vector<double>& pitches) {
        const int step = c == '3' ? tones[1] - tones[0] : c == '5' ? 7 : c == '8' ? 12 : 0;
        pitches = {double(root + step)};
      });
    }
  }

  // Drums: 'X' accent, 'x' normal, 'g' ghost on 16 steps a bar, repeated over `bars`.
  void Drum(Part& part, int bar, int bars, const std::string& grid, double pitch = 0.0) {
    for (int b = bar; b < bar + bars; ++b)
      Strike(part, b, grid, 1.0f, [&](char c, std::vector<double>& pitches) {
        pitches = {pitch};
        velocityOverride_ = c == 'X' ? 1.0f : c == 'x' ? 0.65f : 0.3f;
      });
  }

  // A roll of 16ths growing from `from` to `to` in velocity.
  void Roll(Part& part, double beat, double beats, double pitch, float from, float to) {
    const int steps = int(beats * 4);
    for (int i = 0; i < steps; ++i)
      part.notes.push_back({beat + i * 0.25, 0.2, pitch, from + (to - from) * float(i) / float(steps)});
  }

  void Hit(Part& part, double beat, double pitch, float velocity, double beats = 1.0) {
    part.notes.push_back({beat, beats, pitch, velocity});
  }

 private:
  template <class Pick>
  void Strike(Part& part, int bar, const std::string& rhythm, float velocity, Pick pick) {
    const size_t steps = rhythm.size();
    for (size_t i = 0; i < steps; ++i) {
      const char c = rhythm[i];
      if (c == '.' || c == '-') continue;
      size_t len = 1;
      while (i + len < steps && rhythm[i + len] == '-') ++len;
      std::vector<double> pitches;
      velocityOverride_ = -1.0f;
      pick(c, pitches);
      const float v = velocityOverride_ >= 0.0f ? velocityOverride_ * velocity : velocity;
      for (double p : pitches)
        part.notes.push_back({bar * 4.0 + double(i) * 0.25, double(len) * 0.25 * 0.92, p, Accent(v)});
    }
  }
  float Accent(float v) { return std::clamp(v * rng_.Range(0.93f, 1.05f), 0.05f, 1.0f); }

  double bpm_;
  Rng rng_;
  std::deque<Part> parts_;  // parts are held by reference while the score is written
  float velocityOverride_ = -1.0f;
};

// Plays the score: every note rendered and placed with a touch of human timing, panned,
// sent to the room, then the room added. With a loop, everything sounding past the end
// is laid over the start and the room runs round twice, so the end flows into the start.
std::vector<Buffer> Perform(Score& score, int bars, double tailSeconds, bool loop, uint32_t seed) {
  const double beatSeconds = 60.0 / score.Bpm();
  const size_t body = size_t(Samples(bars * 4 * beatSeconds));
  const size_t length = loop ? body : body + size_t(Samples(tailSeconds));
  Buffer left(length), right(length), send(length);
  Rng rng(seed);
  auto place = [&](Buffer& dst, size_t at, float x) {
    if (loop) at %= length;
    if (at < length) dst[at] += x;
  };
  for (Part& part : score.Parts()) {
    const float angle = float((part.pan + 1.0) * kPi / 4);
    const float gl = std::cos(angle) * part.gain, gr = std::sin(angle) * part.gain;
    for (const Note& n : part.notes) {
      const double slop = IsDrum(part.instrument) ? 0.002 : 0.005;
      const double start = std::max(0.0, n.beat * beatSeconds + rng.Range(-1.0f, 1.0f) * slop);
      const Buffer voice = RenderVoice(part.instrument, MidiHz(n.pitch), n.beats * beatSeconds, n.velocity, rng);
      const size_t at = size_t(Samples(start));
      const float v = 0.35f + 0.65f * n.velocity;
      for (size_t i = 0; i < voice.size(); ++i) {
        const float x = voice[i] * v;
        place(left, at + i, x * gl);
        place(right, at + i, x * gr);
        place(send, at + i, x * part.gain * part.reverb);
      }
    }
  }
  Reverb room(0.62, 0.45);
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass)
    for (size_t i = 0; i < length; ++i) {
      float l, r;
      room.Run(send[i], l, r);
      if (pass == (loop ? 1 : 0)) {
        left[i] += 0.9f * l;
        right[i] += 0.9f * r;
      }
    }
  std::vector<Buffer> out = {std::move(left), std::move(right)};
  for (Buffer& c : out) {
    if (loop) {
      double mean = 0.0;
      for (float x : c) mean += x;
      mean /= double(c.size());
      for (float& x : c) x -= float(mean);
    } else {
      RemoveDc(c);
      FadeEnds(c, 0.0, 0.5);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// The menu: a march in D minor. A snare and timpani introduction with a horn call, the
// theme on trumpets over oom-pah, a variation with strings, and the theme in full with
// a fife above before it turns back to the start.

std::vector<Buffer> MenuMarch(bool loop) {
  Score s(108, 11);
  auto& brass = s.Add(Instrument::Brass, 1.0f, 0.15f, 0.35f);
  auto& horn = s.Add(Instrument::Horn, 0.7f, -0.35f, 0.4f);
  auto& stabs = s.Add(Instrument::Horn, 0.45f, -0.2f, 0.3f);
  auto& strings = s.Add(Instrument::Strings, 0.5f, 0.3f, 0.5f);
  auto& fife = s.Add(Instrument::Fife, 0.4f, 0.45f, 0.4f);
  auto& tuba = s.Add(Instrument::Tuba, 0.65f, 0.0f, 0.12f);
  auto& timpani = s.Add(Instrument::Timpani, 0.65f, -0.15f, 0.3f);
  auto& snare = s.Add(Instrument::Snare, 0.5f, 0.1f, 0.2f);
  auto& kick = s.Add(Instrument::Kick, 0.6f, 0.0f, 0.1f);
  auto& crash = s.Add(Instrument::Crash, 0.28f, -0.3f, 0.3f);

  const std::string intro = "Dm Dm Bb A Dm Dm Gm A";
  const std::string theme = "Dm Bb F C Dm Gm A Dm";
  const std::string variation = "Bb F Gm Dm Bb C A A";
  const std::string finale = "Dm Bb F C Dm Gm A A";
  const std::string themeTune =
      "D5:1.5 D5:.5 A4 D5 | F5:1.5 E5:.5 D5 Bb4 | C5:1.5 C5:.5 F5 A5 | G5:3 r | "
      "A5:1.5 G5:.5 F5 D5 | Bb5:1.5 A5:.5 G5 D5 | E5:1.5 F5:.5 E5 C#5 |";

  // Introduction: drums, timpani, a horn call over held chords.
  s.Melody(horn, 2, "D4:1.5 D4:.5 F4 Bb4 | A4:3 r | D4:1.5 D4:.5 A4 D5 | C5:1.5 Bb4:.5 A4:2 | "
                    "G4:1.5 A4:.5 Bb4 G4 | A4:3 r |", 0.7f);
  s.Chords(strings, 1, "Dm Bb A Dm Dm Gm A", 62, "X---------------", 0.4f);
  for (int bar = 0; bar < 7; ++bar) {
    s.Hit(timpani, bar * 4.0, 38, 0.75f);
    s.Hit(timpani, bar * 4.0 + 2, 45, 0.55f);
  }
  s.Roll(timpani, 28, 4, 45, 0.25f, 0.95f);

  // Theme.
  s.Melody(brass, 8, themeTune + " D5:3 r |", 0.85f);
  s.Bass(tuba, 8, theme, 2, "1---....5---....", 0.85f);
  s.Chords(stabs, 8, theme, 60, "....X-......X-..", 0.7f);

  // Variation: strings carry the harmony, the trumpets climb.
  s.Melody(brass, 16, "D5 F5 Bb5:2 | A5:1.5 G5:.5 F5:2 | G5 Bb5 D6:1.5 C6:.5 | A5:4 | "
                      "Bb5:1.5 A5:.5 G5 F5 | E5:1.5 F5:.5 G5 C5 | C#5:1.5 D5:.5 E5 A5 | E5:2 C#5 A4 |", 0.9f);
  s.Chords(strings, 16, variation, 65, "X---------------", 0.7f);
  s.Bass(tuba, 16, variation, 2, "1---....5---....", 0.9f);
  s.Chords(stabs, 16, variation, 58, "....X-......X-..", 0.65f);

  // Finale: everything, the fife an octave over the trumpets.
  s.Melody(brass, 24, themeTune + " A4:3 r |", 1.0f);
  s.Melody(fife, 24, themeTune + " A5:3 r |", 0.8f, 12);
  s.Chords(strings, 24, finale, 64, "X---------------", 0.75f);
  s.Chords(horn, 24, finale, 57, "X-------X-------", 0.55f);
  s.Bass(tuba, 24, finale, 2, "1---....5---....", 1.0f);
  s.Chords(stabs, 24, finale, 62, "....X-......X-..", 0.75f);

  // Drums: a marching snare all through, fills into every section.
  for (int bar = 0; bar < 32; ++bar) {
    const bool fill = bar % 8 == 7;
    s.Drum(snare, bar, 1, fill ? "X.xxX.xxXxxxXxxx" : bar < 8 ? "X.g.x.g.X.g.x.gg" : "X.gxX.g.X.gxX.x.");
    s.Drum(kick, bar, 1, bar >= 24 ? "X.......X...x..." : "X.......X.......");
    if (bar % 8 == 0) s.Drum(crash, bar, 1, "X...............");
  }
  return Perform(s, 32, 3.0, loop, 101);
}

// ---------------------------------------------------------------------------------------
// The first battle track: E minor at a gallop. Drums and galloping bass in, the theme on
// trumpets, a broad bridge on strings, the theme again with fife and horns, a hard ending.

std::vector<Buffer> BattleGallop(bool loop) {
  Score s(132, 22);
  auto& brass = s.Add(Instrument::Brass, 1.0f, 0.1f, 0.3f);
  auto& fife = s.Add(Instrument::Fife, 0.35f, 0.5f, 0.4f);
  auto& horn = s.Add(Instrument::Horn, 0.5f, -0.4f, 0.35f);
  auto& strings = s.Add(Instrument::Strings, 0.45f, 0.25f, 0.45f);
  auto& high = s.Add(Instrument::Strings, 0.5f, -0.2f, 0.5f);
  auto& bass = s.Add(Instrument::Bass, 0.5f, 0.0f, 0.05f);
  auto& timpani = s.Add(Instrument::Timpani, 0.6f, -0.2f, 0.3f);
  auto& kick = s.Add(Instrument::Kick, 0.6f, 0.0f, 0.08f);
  auto& snare = s.Add(Instrument::Snare, 0.5f, 0.1f, 0.18f);
  auto& hats = s.Add(Instrument::HiHat, 0.28f, 0.35f, 0.1f);
  auto& toms = s.Add(Instrument::Tom, 0.6f, -0.1f, 0.2f);
  auto& crash = s.Add(Instrument::Crash, 0.3f, -0.3f, 0.3f);

  const std::string phrase1 = "Em C D B7 Em C Am B7";
  const std::string phrase2 = "Em C D Em Am Em B7 Em";
  const std::string bridge = "C D Bm Em C D B7 B7";
  const std::string outro = "Em C D B7 Em C B7 Em";
  const std::string tune1 =
      "E5:.5 E5:.5 E5:.5 G5:.5 B5 A5:.5 G5:.5 | E5:1.5 G5:.5 E5 C5 | D5:.5 D5:.5 D5:.5 F#5:.5 A5 G5:.5 F#5:.5 | "
      "F#5:3 D#5 | E5:.5 E5:.5 E5:.5 G5:.5 B5 E6 | D6:1.5 C6:.5 B5 G5 | A5 C6 B5 A5 | B5:3 r |";
  const std::string tune2 =
      "G5:1.5 F#5:.5 E5 B4 | C5:1.5 D5:.5 E5 G5 | F#5:1.5 E5:.5 D5 A4 | B4:3 r | C5 E5 A5:1.5 G5:.5 | "
      "G5 B4 E5:2 | F#5:1.5 G5:.5 A5 F#5 | E5:3 r |";
  const std::string gallop = "1-111-111-118-11";

  // Introduction.
  s.Bass(bass, 0, "Em Em C D", 2, gallop, 0.8f);
  s.Chords(strings, 2, "C D", 64, "X-------X-------", 0.5f);
  s.Roll(snare, 12, 4, 0, 0.2f, 0.9f);

  // Theme twice round, the second time with fife, horn answers and a string line.
  for (int round = 0; round < 2; ++round) {
    const int at = round == 0 ? 4 : 28;
    s.Melody(brass, at, tune1, 0.85f + 0.1f * round);
    s.Melody(brass, at + 8, tune2, 0.85f + 0.1f * round);
    s.Bass(bass, at, phrase1 + " " + phrase2, 2, gallop, 0.9f);
    s.Chords(strings, at, phrase1 + " " + phrase2, 64, "X-------X-------", 0.55f);
    if (round == 1) {
      s.Melody(fife, at, tune1, 0.75f, 12);
      s.Chords(horn, at, phrase1 + " " + phrase2, 57, "..X-..X-..X-..X-", 0.6f);
    }
  }

  // Bridge: broad strings, the horns underneath, straight eighths in the bass.
  s.Melody(high, 20, "G5:2 E5:2 | F#5:2 A5:2 | B5:3 A5 | G5:4 | E5:2 G5:2 | A5:2 D6:2 | D#6:2 F#5:2 | B5:4 |", 0.8f);
  s.Chords(horn, 20, bridge, 55, "X-------X-------", 0.6f);
  s.Bass(bass, 20, bridge, 2, "1-1-1-1-1-1-1-1-", 0.85f);
  s.Hit(timpani, 20 * 4.0, 40, 0.9f);
  s.Roll(timpani, 27 * 4.0, 4, 47, 0.2f, 0.9f);

  // Outro and the last chord.
  s.Melody(brass, 44, "E5:.5 E5:.5 E5:.5 G5:.5 B5:2 | C6:2 G5:2 | A5:.5 A5:.5 A5:.5 F#5:.5 D5:2 | D#5:4 | "
                      "E5:.5 E5:.5 E5:.5 G5:.5 B5:2 | C6:2 E6:2 | D#6:2 F#5:2 | E5:4 |", 1.0f);
  s.Melody(fife, 48, "E5:.5 E5:.5 E5:.5 G5:.5 B5:2 | C6:2 E6:2 | D#6:2 F#5:2 | E5:4 |", 0.8f, 12);
  s.Chords(strings, 44, outro, 64, "X---------------", 0.7f);
  s.Chords(horn, 44, outro, 57, "X-..X-..X-..X-..", 0.7f);
  s.Bass(bass, 44, outro, 2, gallop, 1.0f);
  s.Chords(strings, 52, "Em", 64, "X-------........", 0.9f);
  s.Chords(horn, 52, "Em", 57, "X-------........", 0.9f);
  s.Bass(bass, 52, "Em", 1, "1-------........", 1.0f);
  s.Hit(timpani, 52 * 4.0, 40, 1.0f);
  s.Melody(brass, 52, "E5:2 r:2 |", 1.0f);

  // Drums.
  for (int bar = 4; bar < 52; ++bar) {
    const bool inBridge = bar >= 20 && bar < 28;
    const bool fill = bar == 19 || bar == 27 || bar == 43 || bar == 51;
    s.Drum(kick, bar, 1, inBridge ? "X.......X......." : "X.....x.X.....x.");
    if (fill) {
      s.Drum(snare, bar, 1, "....X.......xxxx");
      for (int k = 0; k < 4; ++k) s.Hit(toms, bar * 4.0 + 2 + k * 0.5, 50 - k * 4, 0.9f);
    } else {
      s.Drum(snare, bar, 1, inBridge ? "........X......." : "....X..g....X.g.");
    }
    if (!inBridge) s.Drum(hats, bar, 1, "X.x.X.x.X.x.X.xx");
  }
  for (int bar : {4, 20, 28, 44, 52}) s.Drum(crash, bar, 1, "X...............");
  s.Drum(kick, 52, 1, "X...............");
  return Perform(s, 52, 97.0 - 52 * 4 * 60.0 / 132, loop, 202);
}

// ---------------------------------------------------------------------------------------
// The second battle track: G minor, slow and heavy. Timpani and a low ostinato, the tune
// low on horns, a singing lead over strings, a trumpet call over a marching snare, and
// the tune high and full before a last held chord.

std::vector<Buffer> BattleHeavy(bool loop) {
  Score s(96, 33);
  auto& brass = s.Add(Instrument::Brass, 0.95f, 0.1f, 0.35f);
  auto& lead = s.Add(Instrument::Lead, 0.45f, 0.3f, 0.45f);
  auto& horn = s.Add(Instrument::Horn, 0.75f, -0.3f, 0.4f);
  auto& pads = s.Add(Instrument::Horn, 0.4f, -0.1f, 0.4f);
  auto& strings = s.Add(Instrument::Strings, 0.55f, 0.25f, 0.55f);
  auto& ostinato = s.Add(Instrument::Bass, 0.45f, -0.1f, 0.1f);
  auto& sub = s.Add(Instrument::Tuba, 0.5f, 0.0f, 0.05f);
  auto& timpani = s.Add(Instrument::Timpani, 0.7f, -0.2f, 0.35f);
  auto& kick = s.Add(Instrument::Kick, 0.6f, 0.0f, 0.1f);
  auto& snare = s.Add(Instrument::Snare, 0.5f, 0.1f, 0.25f);
  auto& hats = s.Add(Instrument::HiHat, 0.22f, 0.35f, 0.15f);
  auto& toms = s.Add(Instrument::Tom, 0.6f, -0.15f, 0.25f);
  auto& crash = s.Add(Instrument::Crash, 0.3f, -0.3f, 0.35f);

  const std::string intro = "Gm Gm Eb D";
  const std::string partA = "Gm Eb Cm D Gm Eb F D";
  const std::string partB = "Eb Bb Cm Gm Eb F D D";
  const std::string partC = "Gm Ab Gm Ab Gm Ab F D";
  const std::string tuneA =
      "G4:3 D5 | Eb5:3 D5:.5 C5:.5 | C5:2 Eb5 G5 | F#5:3 D5 | G5:3 A5:.5 Bb5:.5 | G5:3 Eb5 | "
      "F5:1.5 Eb5:.5 D5 C5 | D5:4 |";
  const std::string ostinatoRhythm = "1..1..1.1..1..1.";

  // Introduction.
  s.Bass(ostinato, 0, intro, 2, ostinatoRhythm, 0.7f);
  for (int bar = 0; bar < 4; ++bar) s.Hit(timpani, bar * 4.0, bar < 2 ? 43 : bar == 2 ? 39 : 38, 0.8f);
  s.Roll(timpani, 3 * 4.0 + 2, 2, 38, 0.2f, 0.9f);
  s.Chords(strings, 2, "Eb D", 60, "X---------------", 0.5f);

  // A: the tune low on horns.
  s.Melody(horn, 4, tuneA, 0.8f, -12);
  s.Chords(strings, 4, partA, 62, "X---------------", 0.55f);
  s.Bass(ostinato, 4, partA, 2, ostinatoRhythm, 0.8f);
  s.Bass(sub, 4, partA, 1, "1---------------", 0.8f);

  // B: the lead sings over the strings.
  s.Melody(lead, 12, "G5:1.5 Bb5:.5 Eb6:2 | D6:1.5 C6:.5 Bb5:2 | C6:1.5 Bb5:.5 G5 Eb5 | D5:4 | Eb5 G5 Bb5 Eb6 | "
                     "F6:3 Eb6:.5 D6:.5 | D6:1.5 C6:.5 A5 F#5 | D5:3 r |", 0.8f, -12);
  s.Chords(strings, 12, partB, 65, "X-------X-------", 0.65f);
  s.Chords(pads, 12, partB, 55, "X---------------", 0.55f);
  s.Bass(ostinato, 12, partB, 2, ostinatoRhythm, 0.85f);
  s.Bass(sub, 12, partB, 1, "1---------------", 0.85f);

  // C: a trumpet call over a marching snare.
  s.Melody(brass, 20, "D5:.5 D5:.5 D5:.5 D5:.5 G5:2 | Eb5:.5 Eb5:.5 Eb5:.5 Eb5:.5 Ab5:2 | G5 D5 Bb4 D5 | C5:3 r | "
                      "D5:.5 D5:.5 G5 Bb5 A5 | C6:1.5 Bb5:.5 Ab5:2 | A5:1.5 G5:.5 F5 C5 | F#5:2 D5:2 |", 0.9f);
  s.Chords(pads, 20, partC, 57, "X-------X-------", 0.6f);
  s.Bass(sub, 20, partC, 1, "1-------5-------", 0.9f);
  s.Bass(ostinato, 24, "Gm Ab F D", 2, ostinatoRhythm, 0.85f);

  // A again: the tune high on trumpets with the lead above, everything in.
  s.Melody(brass, 28, tuneA, 1.0f);
  s.Melody(lead, 28, tuneA, 0.7f, 12);
  s.Chords(strings, 28, partA, 65, "X-------X-------", 0.75f);
  s.Chords(pads, 28, partA, 57, "X---------------", 0.6f);
  s.Bass(ostinato, 28, partA, 2, ostinatoRhythm, 0.95f);
  s.Bass(sub, 28, partA, 1, "1---------------", 0.95f);

  // The last chord, held over a timpani roll, and the final blow.
  s.Chords(strings, 36, "Gm", 62, "X-------------------------------", 0.8f);
  s.Chords(pads, 36, "Gm", 55, "X-------------------------------", 0.7f);
  s.Melody(brass, 36, "G5:4 | D5:2 G5:2 |", 0.9f);
  s.Bass(sub, 36, "Gm", 1, "1-------------------------------", 0.9f);
  s.Roll(timpani, 36 * 4.0, 8, 43, 0.15f, 1.0f);
  s.Hit(timpani, 38 * 4.0, 43, 1.0f);
  s.Hit(kick, 38 * 4.0, 0, 1.0f);
  s.Drum(crash, 38, 1, "X...............");

  // Drums.
  for (int bar = 4; bar < 36; ++bar) {
    const bool march = bar >= 20 && bar < 28;
    const bool fill = bar % 8 == 3;
    s.Drum(kick, bar, 1, march ? "X.......X......." : "X.........X.....");
    if (march) s.Drum(snare, bar, 1, bar % 4 == 3 ? "X.xxX.xxXxxxXxxx" : "X.gxX.g.X.gxX.x.");
    else s.Drum(snare, bar, 1, fill ? "........X...xxxx" : "........X.......");
    if (fill) {
      for (int k = 0; k < 4; ++k) s.Hit(toms, bar * 4.0 + 2.5 + k * 0.375, 48 - k * 3, 0.85f);
    }
    if (bar >= 12 && !march) s.Drum(hats, bar, 1, "x.x.x.x.x.x.x.x.");
    if (bar % 8 == 4) s.Drum(crash, bar, 1, "X...............");
  }
  return Perform(s, 38, 2.5, loop, 303);
}

}  // namespace

std::vector<Buffer> RenderTrack(int track, bool loop) {
  switch (track) {
    case 1: return MenuMarch(loop);
    case 2: return BattleGallop(loop);
    case 3: return BattleHeavy(loop);
    default: return {};
  }
}

}  // namespace synth
