#pragma once
// The audio output: SDL2_mixer's device feeding the game's own mixer, or a null backend.
//
// With no device (or headless) the null backend keeps everything working without a sound:
// voices move on by the frames' unscaled game time, so a clip that does not loop stops after its
// duration and tests see the same playing/stopped states as a real run. Audio follows unscaled
// time on both backends: a pause of the game (timeScale 0) does not freeze sound.
#include "platform/audio/AudioMixer.h"

namespace cw {

class AudioSystem {
 public:
  static constexpr int kOutputRate = 44100;

  /// Opens the audio device; headless, or when no device opens, uses the null backend.
  /// True when a device was opened. Calling it again re-initialises.
  static bool Init(bool headless);
  /// Stops every voice and closes the device; sources stay usable (on the null backend).
  static void Shutdown();
  /// True while a device plays the mix.
  static bool hasDevice();

  /// Scales everything heard, in [0, 1].
  static void SetMasterVolume(float v);
  static float masterVolume();

  /// The mixer every source plays through (the null backend until Init opens a device).
  static AudioMixer& mixer();
  /// Brings the null backend's voices up to the current game time; sources call it before
  /// every query and change. Does nothing while a device plays.
  static void Sync();

  /// Makes sure SDL2_mixer can decode files (OGG and the rest), opening it on SDL's silent
  /// "dummy" driver when no device is open. False when even that fails.
  static bool EnsureDecoder();
};

}  // namespace cw
