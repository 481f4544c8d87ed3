#pragma once
// The game's own sounds, synthesised at start-up: it ships no recordings yet.
// Every clip is mono at kRate, deterministic (same samples on every run) and peaks below 1.
#include "platform/audio/AudioClip.h"

namespace cw {

class AudioSynth {
 public:
  static constexpr int kRate = 44100;

  /// A short tick, for buttons and toggles.
  static AudioClip Click();
  /// A rising bubble, for stars and dialogs appearing.
  static AudioClip Pop();
  /// A swell of filtered noise, for panels sliding.
  static AudioClip Whoosh();
  /// A rising major arpeggio, for a solved level.
  static AudioClip WinJingle();
  /// A low, slightly chugging hum that loops without a seam (whole periods of every partial).
  static AudioClip MotorHum();
  /// A low double buzz, for error messages.
  static AudioClip Buzz();
  /// A plain sine with short fades, `seconds` long.
  static AudioClip Tone(float frequency, float seconds, float amplitude = 0.5f);
};

}  // namespace cw
