#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace cws {

namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t Frames(double seconds) { return size_t(std::lround(seconds * kRate)); }

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

/// Fixed-seed noise, so every run makes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545f491u) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

/// A buffer notes are added into. A looping track wraps what runs past its end back to the
/// start, so the tails of the last notes sound over the first ones and the seam cannot click.
struct Track {
  std::vector<double> s;
  bool wrap = false;

  explicit Track(double seconds, bool wraps = false) : s(Frames(seconds), 0.0), wrap(wraps) {}

  /// Adds fn(t) for t in [0, length) seconds from `start` seconds.
  void Add(double start, double length, const std::function<double(double)>& fn) {
    const long n = long(s.size());
    const long first = std::lround(start * kRate);
    const long count = long(Frames(length));
    for (long i = 0; i < count; ++i) {
      long k = first + i;
      if (wrap) {
        k %= n;
        if (k < 0) k += n;
      } else if (k < 0 || k >= n) {
        continue;
      }
      s[size_t(k)] += fn(double(i) / kRate);
    }
  }

  /// Scales to `peak` and hands out floats.
  std::vector<float> Out(double peak) const {
    double m = 0;
    for (double x : s) m = std::max(m, std::fabs(x));
    std::vector<float> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) out[i] = float(m > 0 ? s[i] * peak / m : 0);
    return out;
  }
};

double Attack(double t, double a) { return a > 0 ? std::min(1.0, t / a) : 1.0; }

/// 1 until `end`, then a short cosine fall over `release` seconds.
double Gate(double t, double end, double release) {
  if (t <= end) return 1;
  if (t >= end + release) return 0;
  return 0.5 + 0.5 * std::cos(3.141592653589793 * (t - end) / release);
}

/// Raised-cosine fades at both ends of a one-shot.
void Fade(std::vector<float>& s, double inSeconds, double outSeconds) {
  const size_t a = std::min(s.size(), Frames(inSeconds)), b = std::min(s.size(), Frames(outSeconds));
  for (size_t i = 0; i < a; ++i) s[i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(a)));
  for (size_t i = 0; i < b; ++i)
    s[s.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(3.141592653589793 * double(i) / double(b)));
  if (!s.empty()) s.front() = s.back() = 0;
}

// ---- voices: each is a function of time since the note began

double Marimba(double f, double t, double dur) {
  const double env = Attack(t, 0.002) * std::exp(-t / 0.32) * Gate(t, dur, 0.05);
  return env * (std::sin(kTwoPi * f * t) + 0.22 * std::exp(-t / 0.05) * std::sin(kTwoPi * 3.93 * f * t) +
                0.06 * std::exp(-t / 0.015) * std::sin(kTwoPi * 9.8 * f * t));
}

double Bell(double f, double t, double decay) {
  const double mod = 1.4 * std::exp(-t / 0.25) * std::sin(kTwoPi * 3.5 * f * t);
  return Attack(t, 0.003) * std::exp(-t / decay) * std::sin(kTwoPi * f * t + mod);
}

double MusicBox(double f, double t) {
  return Attack(t, 0.002) * std::exp(-t / 1.1) *
         (std::sin(kTwoPi * f * t) + 0.25 * std::exp(-t / 0.12) * std::sin(kTwoPi * 3.0 * f * t));
}

double Pad(double f, double t, double dur, double attack, double release) {
  const double env = Attack(t, attack) * Gate(t, dur, release);
  double x = 0;
  // Two slightly detuned copies beat slowly against each other: a soft, moving chord.
  for (double d : {0.9985, 1.0015})
    x += std::sin(kTwoPi * f * d * t) + 0.3 * std::sin(kTwoPi * 2 * f * d * t) + 0.1 * std::sin(kTwoPi * 3 * f * d * t);
  return env * x * 0.5;
}

double Bass(double f, double t, double dur) {
  const double env = Attack(t, 0.006) * std::exp(-t / 0.5) * Gate(t, dur, 0.06);
  return env * (std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2 * f * t) + 0.1 * std::sin(kTwoPi * 3 * f * t));
}

double Kick(double t) {
  // The pitch falls from 140 to 50 Hz; its phase is the integral of that.
  const double phase = kTwoPi * (50 * t + 90 * 0.03 * (1 - std::exp(-t / 0.03)));
  return Attack(t, 0.001) * std::exp(-t / 0.12) * std::sin(phase);
}

/// A short filtered noise tick, like a cog's tooth passing a pawl.
std::function<double(double)> Tick(uint32_t seed, double freq) {
  auto noise = std::make_shared<Noise>(seed);
  auto y1 = std::make_shared<double>(0);
  auto y2 = std::make_shared<double>(0);
  const double r = 0.97, c = 2 * r * std::cos(kTwoPi * freq / kRate);
  return [=](double t) {
    const double y = noise->Next() * (1 - r) + c * *y1 - r * r * *y2;
    *y2 = *y1;
    *y1 = y;
    return Attack(t, 0.0005) * std::exp(-t / 0.005) * y * 8;
  };
}

// ---- harmony

struct Chord {
  int root;   // semitones above C
  bool minor;
};

/// The chord's notes from `low` upwards, ascending, `count` of them.
std::vector<int> ChordNotes(Chord c, int low, int count) {
  const int third = c.minor ? 3 : 4;
  std::vector<int> out;
  for (int n = low; int(out.size()) < count; ++n) {
    const int pc = ((n - c.root) % 12 + 12) % 12;
    if (pc == 0 || pc == third || pc == 7) out.push_back(n);
  }
  return out;
}

struct Note {
  double beat;  // within the bar
  double beats; // length
  int tone;     // index into the chord's notes from G4
};

const Chord C{0, false}, Am{9, true}, F{5, false}, G{7, false}, Em{4, true}, Dm{2, true};

std::vector<float> Music() {
  const double beat = 0.6;  // 100 beats a minute
  const double bar = 4 * beat;
  // intro, A, B, A', ending
  const std::vector<Chord> bars = {C, C,  C, Am, F, G, C, Am, F, G,  F, G, Em, Am, F, G, C, C,
                                   C, Am, F, G, F, G,  C, C};
  const std::vector<Note> a1 = {{0, 1, 2}, {1, 0.5, 1}, {1.5, 0.5, 2}, {2, 1.5, 3}, {3.5, 0.5, 2}};
  const std::vector<Note> a2 = {{0, 0.5, 3}, {0.5, 0.5, 2}, {1, 1, 1}, {2, 1, 0}, {3, 1, 1}};
  const std::vector<Note> b1 = {{0, 1.5, 4}, {1.5, 0.5, 3}, {2, 2, 2}};
  const std::vector<Note> b2 = {{0, 1, 2}, {1, 1, 3}, {2, 1, 4}, {3, 1, 3}};
  const std::vector<Note> end1 = {{0, 1, 1}, {1, 1, 2}, {2, 2, 3}};
  const double tail = 2.0;
  Track t(double(bars.size()) * bar + tail);

  for (size_t b = 0; b < bars.size(); ++b) {
    const Chord ch = bars[b];
    const double t0 = double(b) * bar;
    const bool intro = b < 2, sectionB = b >= 10 && b < 18, ending = b >= 24;
    // Pad: the chord held through the bar.
    for (int n : ChordNotes(ch, 55, 3)) {
      const double f = Midi(n);
      t.Add(t0, bar + 0.8, [=](double x) { return 0.07 * Pad(f, x, bar, 0.25, 0.7); });
    }
    // Bass: root on 1 and 3, the fifth leading into the next bar.
    const double root = Midi(36 + ch.root), fifth = Midi(43 + ch.root);
    if (intro || ending) {
      t.Add(t0, bar, [=](double x) { return 0.3 * Bass(root, x, bar - 0.1); });
    } else {
      t.Add(t0, 2 * beat, [=](double x) { return 0.3 * Bass(root, x, 2 * beat - 0.05); });
      t.Add(t0 + 2 * beat, 1.5 * beat, [=](double x) { return 0.3 * Bass(root, x, 1.5 * beat - 0.05); });
      t.Add(t0 + 3.5 * beat, 0.5 * beat, [=](double x) { return 0.25 * Bass(fifth, x, 0.5 * beat - 0.03); });
    }
    // Melody.
    const std::vector<Note>* motif = nullptr;
    if (ending)
      motif = b == 24 ? &end1 : nullptr;
    else if (!intro)
      motif = sectionB ? (b % 2 == 0 ? &b1 : &b2) : (b % 2 == 0 ? &a1 : &a2);
    if (motif) {
      const std::vector<int> tones = ChordNotes(ch, 67, 5);
      for (const Note& n : *motif) {
        const double f = Midi(tones[size_t(n.tone)]), dur = n.beats * beat;
        t.Add(t0 + n.beat * beat, dur + 0.06, [=](double x) { return 0.26 * Marimba(f, x, dur); });
      }
    }
    if (b == 25) {
      // The last note rings out.
      const double f = Midi(72);
      t.Add(t0, 3.5, [=](double x) { return 0.22 * Bell(f, x, 0.9); });
    }
    // Drums: a soft thump and the ticking of the works.
    if (!intro && !ending) {
      t.Add(t0, 0.6, [](double x) { return 0.4 * Kick(x); });
      if (!sectionB) t.Add(t0 + 2 * beat, 0.6, [](double x) { return 0.32 * Kick(x); });
    }
    if (b < 25)
      for (int e = 0; e < 8; ++e) {
        const double amp = e % 2 == 0 ? 0.07 : 0.04;
        auto tick = Tick(uint32_t(b * 8 + e + 1), e % 2 == 0 ? 3200 : 4100);
        t.Add(t0 + e * beat / 2, 0.04, [=](double x) { return amp * tick(x); });
      }
  }
  std::vector<float> out = t.Out(0.7);
  Fade(out, 0.02, tail);
  return out;
}

std::vector<float> WaitLoop() {
  const double beat = 60.0 / 72;  // slow and calm
  const double bar = 4 * beat;
  const std::vector<Chord> bars = {C, Am, F, G, C, Am, Dm, G};
  Track t(double(bars.size()) * bar, true);
  const int arp[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (size_t b = 0; b < bars.size(); ++b) {
    const Chord ch = bars[b];
    const double t0 = double(b) * bar;
    for (int n : ChordNotes(ch, 55, 3)) {
      const double f = Midi(n);
      t.Add(t0, bar + 1.6, [=](double x) { return 0.08 * Pad(f, x, bar, 0.8, 1.4); });
    }
    const double root = Midi(36 + ch.root);
    t.Add(t0, 3.0, [=](double x) { return 0.2 * Attack(x, 0.01) * std::exp(-x / 1.2) * std::sin(kTwoPi * root * x); });
    const std::vector<int> tones = ChordNotes(ch, 67, 5);
    for (int e = 0; e < 8; ++e) {
      const double f = Midi(tones[size_t(arp[e])] + 12);
      const double amp = e == 0 ? 0.16 : 0.11;
      t.Add(t0 + e * beat / 2, 4.0, [=](double x) { return amp * MusicBox(f, x); });
    }
  }
  return t.Out(0.5);
}

std::vector<float> Motor() {
  // 0.8 s holds whole periods of every partial and of the chug, so it loops without a seam.
  const double len = 0.8;
  Track t(len, true);
  Noise noise(7);
  std::vector<double> rumble(t.s.size());
  for (double& x : rumble) x = noise.Next();
  // Low-passed noise, filtered around the loop twice so its start follows on from its end.
  double y = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (double& x : rumble) {
      y += 0.05 * (x - y);
      if (pass == 1) x = y;
    }
  for (size_t i = 0; i < t.s.size(); ++i) {
    const double x = double(i) / kRate;
    double hum = 0;
    for (int h = 1; h <= 6; ++h) hum += std::sin(kTwoPi * 55 * h * x) / h;
    const double whine = 0.12 * std::sin(kTwoPi * 440 * x) + 0.05 * std::sin(kTwoPi * 880 * x);
    const double chug = 0.8 + 0.2 * std::sin(kTwoPi * 10 * x);
    t.s[i] = chug * hum + whine + 1.5 * rumble[i];
  }
  return t.Out(0.35);
}

std::vector<float> ButtonClick() {
  Track t(0.05);
  auto tick = Tick(11, 2600);
  t.Add(0, 0.05, [&](double x) {
    return tick(x) * 0.6 + std::exp(-x / 0.006) * (std::sin(kTwoPi * 1800 * x) + 0.5 * std::sin(kTwoPi * 3100 * x));
  });
  std::vector<float> out = t.Out(0.45);
  Fade(out, 0.0008, 0.01);
  return out;
}

std::vector<float> Dialog() {
  // A swell of noise whose brightness rises and falls, with a soft chime on top.
  const double len = 0.45;
  Track t(len);
  Noise noise(3);
  double low = 0;
  t.Add(0, len, [&](double x) {
    const double u = x / len, swell = std::sin(3.141592653589793 * u);
    const double cutoff = 300 + 2200 * swell;
    low += (1 - std::exp(-kTwoPi * cutoff / kRate)) * (noise.Next() - low);
    return swell * low * 1.2;
  });
  t.Add(0.12, 0.33, [](double x) { return 0.05 * Bell(Midi(84), x, 0.25); });
  std::vector<float> out = t.Out(0.35);
  Fade(out, 0.01, 0.05);
  return out;
}

std::vector<float> TaskDone() {
  Track t(1.0);
  t.Add(0, 1.0, [](double x) { return Bell(Midi(79), x, 0.35); });
  t.Add(0.14, 0.86, [](double x) { return Bell(Midi(84), x, 0.45); });
  std::vector<float> out = t.Out(0.6);
  Fade(out, 0.002, 0.1);
  return out;
}

std::vector<float> Win() {
  // Up the chord and a held major chord to finish.
  Track t(2.0);
  const int notes[4] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const double f = Midi(notes[i]);
    t.Add(0.13 * i, 0.5, [=](double x) { return Marimba(f, x, 0.4); });
  }
  for (int n : {72, 76, 79, 84}) {
    const double f = Midi(n);
    t.Add(0.55, 1.45, [=](double x) { return 0.35 * Bell(f, x, 0.5) + 0.3 * Pad(f / 2, x, 0.6, 0.02, 0.8); });
  }
  std::vector<float> out = t.Out(0.65);
  Fade(out, 0.002, 0.2);
  return out;
}

std::vector<float> StarGet() {
  // A sparkle: a bright bell with a quick glint above it.
  Track t(0.7);
  t.Add(0, 0.7, [](double x) { return Bell(Midi(88), x, 0.22); });
  t.Add(0.06, 0.6, [](double x) { return 0.5 * Bell(Midi(95), x, 0.15); });
  std::vector<float> out = t.Out(0.55);
  Fade(out, 0.002, 0.08);
  return out;
}

std::vector<float> StarGetInPlay() {
  Track t(0.5);
  t.Add(0, 0.5, [](double x) { return Marimba(Midi(83), x, 0.08); });
  t.Add(0.07, 0.43, [](double x) { return Marimba(Midi(88), x, 0.3); });
  std::vector<float> out = t.Out(0.5);
  Fade(out, 0.002, 0.08);
  return out;
}

/// The motor's hum gliding between two speeds: `from` and `to` as fractions of full speed.
std::vector<float> Glide(double len, double from, double to, double clunk) {
  Track t(len);
  double phase = 0;
  Noise noise(5);
  t.Add(0, len, [&](double x) {
    const double u = x / len, speed = from + (to - from) * (1 - (1 - u) * (1 - u));
    phase += kTwoPi * 55 * speed / kRate;
    double hum = 0;
    for (int h = 1; h <= 6; ++h) hum += std::sin(phase * h) / h;
    const double level = 0.25 + 0.75 * std::max(from, to) * (from < to ? u : 1 - u);
    return level * hum;
  });
  // The clutch: a short knock.
  t.Add(clunk, 0.08, [&](double x) { return 1.2 * std::exp(-x / 0.015) * (std::sin(kTwoPi * 160 * x) + 0.3 * noise.Next()); });
  std::vector<float> out = t.Out(0.5);
  Fade(out, 0.004, 0.05);
  return out;
}

std::vector<float> ErrorMessage() {
  const double len = 0.34;
  Track t(len);
  t.Add(0, len, [](double x) {
    double s = 0;
    for (int h = 1; h <= 7; h += 2) s += std::sin(kTwoPi * 140 * h * x) / h;
    // Two pulses; the gap's edges ramp over 5 ms so they do not click.
    const double gate = std::clamp((std::fabs(x - 0.16) - 0.02) / 0.005, 0.0, 1.0);
    return s * gate;
  });
  // A sustained buzz is loud for its peak: kept lower so it does not shout over the rest.
  std::vector<float> out = t.Out(0.3);
  Fade(out, 0.005, 0.03);
  return out;
}

}  // namespace

std::vector<Clip> MakeAll() {
  return {
      {"Music", true, Music()},
      {"WaitLoop", true, WaitLoop()},
      {"Motor", true, Motor()},
      {"ButtonClick", false, ButtonClick()},
      {"Dialog", false, Dialog()},
      {"TaskDone", false, TaskDone()},
      {"Win", false, Win()},
      {"StarGet", false, StarGet()},
      {"StarGetInPlay", false, StarGetInPlay()},
      {"StartMotor", false, Glide(0.3, 0.0, 1.0, 0.0)},
      {"StopMotor", false, Glide(0.45, 1.0, 0.0, 0.32)},
      {"ErrorMessage", false, ErrorMessage()},
  };
}

}  // namespace cws
