#pragma once
// The audio output: SDL2_mixer's device feeding the game's own mixer, or a null backend.
//
// With no device (or headless) the null backend keeps everything working without a sound:
// voices move on by the frames' unscaled game time, so a clip that does not loop stops after its
// duration and tests see the same playing/stopped states as a real run. Audio follows unscaled
// time on both backends: a pause of the game (timeScale 0) does not freeze sound.
#include <string>
#include <vector>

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

  /// What the null backend would have played: a clip started (on its own or once over the
  /// source), a source stopped, a pitch set. Game time; the newest kMaxEvents are kept.
  struct Event {
    enum class Kind { Play, OneShot, Stop, Pitch };
    Kind kind = Kind::Play;
    double time = 0;
    std::string source;  // the source's object name
    std::string clip;    // the clip's name; empty for Stop and Pitch
    float pitch = 1;
    bool loop = false;
  };
  static constexpr size_t kMaxEvents = 4096;
  /// Called by the sources; ignored while a device plays.
  static void Note(Event e);
  static const std::vector<Event>& events();
  static void ClearEvents();
  static const char* KindName(Event::Kind k);

  /// Makes sure SDL2_mixer can decode files (OGG and the rest), opening it on SDL's silent
  /// "dummy" driver when no device is open. False when even that fails.
  static bool EnsureDecoder();
};

}  // namespace cw
