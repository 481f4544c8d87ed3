#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

int Frames(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * AudioSynth::kRate))); }

/// Fixed-seed noise so every run makes the same clip.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint32_t state_ = 0x2545f491u;
};

/// Scales the buffer so its peak is `peak`.
void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  if (m > 0)
    for (float& x : s) x *= peak / m;
}

/// Short linear fades at both ends, so no clip starts or stops with a click of its own.
void Fade(std::vector<float>& s, int frames) {
  int n = static_cast<int>(s.size());
  frames = std::min(frames, n / 2);
  for (int i = 0; i < frames; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(frames);
    s[static_cast<size_t>(i)] *= g;
    s[static_cast<size_t>(n - 1 - i)] *= g;
  }
}

}  // namespace

AudioClip AudioSynth::Click() {
  std::vector<float> s(static_cast<size_t>(Frames(0.025f)));
  Noise noise;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = std::exp(-t / 0.003f);
    s[i] = env * (0.6f * std::sin(kTwoPi * 2200.0f * t) + 0.4f * noise.Next());
  }
  Normalize(s, 0.7f);
  Fade(s, 8);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:click");
}

AudioClip AudioSynth::Pop() {
  const float len = 0.09f;
  std::vector<float> s(static_cast<size_t>(Frames(len)));
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = 500.0f + 1300.0f * (t / len);
    phase += kTwoPi * f / kRate;
    float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.025f);
    s[i] = env * std::sin(phase);
  }
  Normalize(s, 0.7f);
  Fade(s, 32);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:pop");
}

AudioClip AudioSynth::Whoosh() {
  const float len = 0.45f;
  std::vector<float> s(static_cast<size_t>(Frames(len)));
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = t / len;
    // A one-pole low-pass whose cutoff rises and falls with the swell.
    float cutoff = 300.0f + 2500.0f * std::sin(kPi * u);
    float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (noise.Next() - low);
    s[i] = std::sin(kPi * u) * low;
  }
  Normalize(s, 0.6f);
  Fade(s, 64);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:whoosh");
}

AudioClip AudioSynth::WinJingle() {
  // C5 E5 G5 C6, the last one held.
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  const float lengths[] = {0.12f, 0.12f, 0.12f, 0.5f};
  std::vector<float> s;
  for (int n = 0; n < 4; ++n) {
    int frames = Frames(lengths[n]);
    for (int i = 0; i < frames; ++i) {
      float t = static_cast<float>(i) / kRate;
      float env = std::min(1.0f, t / 0.005f) * std::exp(-t / (n == 3 ? 0.2f : 0.08f));
      float w = kTwoPi * notes[n] * t;
      s.push_back(env * (std::sin(w) + 0.3f * std::sin(2 * w) + 0.1f * std::sin(3 * w)));
    }
  }
  Normalize(s, 0.7f);
  Fade(s, 64);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:win");
}

AudioClip AudioSynth::MotorHum() {
  // 0.4 s holds whole periods of the 55 Hz fundamental, its harmonics and the 10 Hz chug,
  // so the last sample runs on into the first.
  const int frames = Frames(0.4f);
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / kRate;
    float x = 0;
    for (int h = 1; h <= 6; ++h) x += std::sin(kTwoPi * 55.0f * static_cast<float>(h) * t) / static_cast<float>(h);
    float chug = 0.8f + 0.2f * std::sin(kTwoPi * 10.0f * t);
    s[static_cast<size_t>(i)] = x * chug;
  }
  Normalize(s, 0.5f);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:motor");
}

AudioClip AudioSynth::Buzz() {
  const float len = 0.3f;
  std::vector<float> s(static_cast<size_t>(Frames(len)));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float x = 0;
    for (int h = 1; h <= 7; h += 2) x += std::sin(kTwoPi * 140.0f * static_cast<float>(h) * t) / static_cast<float>(h);
    // Two pulses with a short gap; the gap's edges ramp over 5 ms so they do not click.
    float gate = std::clamp((std::fabs(t - 0.14f) - 0.02f) / 0.005f, 0.0f, 1.0f);
    s[i] = x * gate;
  }
  Normalize(s, 0.6f);
  Fade(s, 64);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:buzz");
}

AudioClip AudioSynth::Tone(float frequency, float seconds, float amplitude) {
  if (!(seconds > 0) || !(frequency > 0)) return AudioClip::FromSamples({}, kRate, "synth:tone");
  std::vector<float> s(static_cast<size_t>(Frames(seconds)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(kTwoPi * frequency * static_cast<float>(i) / kRate);
  Fade(s, 64);
  return AudioClip::FromSamples(std::move(s), kRate, "synth:tone");
}

}  // namespace cw
