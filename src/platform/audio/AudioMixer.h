#pragma once
// The software mixer behind every AudioSource: voices (a clip playing at a position) grouped by
// source, resampled by linear interpolation for rate and pitch, mixed to stereo float.
// The device's audio thread calls Render; without a device, Advance moves voices on by game time
// without making sound, so both backends agree on what is playing. Calls are thread safe.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace cw {

class AudioMixer {
 public:
  using SourceId = uint64_t;
  using VoiceId = uint64_t;
  /// Voices beyond this steal the oldest one-shot (or, failing that, the oldest voice).
  static constexpr size_t kMaxVoices = 64;
  static constexpr float kMaxPitch = 3.0f;

  explicit AudioMixer(int outputRate = 44100) : rate_(outputRate) {}

  int outputRate() const { return rate_; }

  /// A source groups voices that share volume, pitch and pause.
  SourceId AddSource();
  /// Stops the source's voices and forgets it.
  void RemoveSource(SourceId s);
  /// Clamped to [0, 1].
  void SetSourceVolume(SourceId s, float volume);
  /// Clamped to [0, kMaxPitch]; pitch 0 holds the voices still.
  void SetSourcePitch(SourceId s, float pitch);
  /// Paused voices keep their position and make no sound.
  void SetSourcePaused(SourceId s, bool paused);

  /// Starts `clip` from its beginning on source `s` with gain in [0, 1]; 0 for no clip or source.
  VoiceId Play(SourceId s, const AudioClip& clip, float gain, bool loop, bool oneShot);
  void Stop(VoiceId v);
  /// Stops every voice of the source (one-shots included).
  void StopSource(SourceId s);
  void SetLoop(VoiceId v, bool loop);
  /// Present and not yet at its end (a paused voice counts).
  bool IsActive(VoiceId v) const;
  /// Seconds into the voice's clip; 0 when not active.
  double Position(VoiceId v) const;
  /// Active one-shot voices of the source.
  size_t OneShotCount(SourceId s) const;
  size_t voiceCount() const;

  /// Clamped to [0, 1].
  void SetMasterVolume(float v);
  float masterVolume() const;

  /// Mixes `frames` stereo frames into `out` (overwriting it) and moves the voices on.
  void Render(float* out, int frames);
  /// Moves the voices on by `frames` output frames without making sound.
  void Advance(int64_t frames);
  /// Stops every voice; sources stay.
  void StopAll();

 private:
  struct SourceState {
    float volume = 1;
    float pitch = 1;
    bool paused = false;
  };
  struct Voice {
    VoiceId id = 0;
    SourceId source = 0;
    std::shared_ptr<const AudioClip::Data> clip;
    double pos = 0;  // in clip frames
    float gain = 1;
    bool loop = false;
    bool oneShot = false;
    bool done = false;
  };

  void Process(float* out, int64_t frames);
  const Voice* Find(VoiceId v) const;
  Voice* Find(VoiceId v);

  const int rate_;
  mutable std::mutex m_;
  std::map<SourceId, SourceState> sources_;
  std::vector<Voice> voices_;  // start order
  SourceId nextSource_ = 1;
  VoiceId nextVoice_ = 1;
  float master_ = 1;
};

}  // namespace cw
