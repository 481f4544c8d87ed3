#pragma once
// A component that plays clips: one clip of its own (Play/Stop/Pause, loop) plus any number of
// overlapping one-shots. Volume, pitch and pause apply to both; disabling the component stops it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"

namespace cw {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClip& clip() const { return clip_; }
  /// A new clip stops the one playing (one-shots go on).
  void SetClip(AudioClip c);
  float volume() const { return volume_; }
  /// In [0, 1]; applies at once to everything the source plays.
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  /// Playback speed (and so pitch), in [0, 3]; applies at once, also to one-shots.
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  /// Plays the clip when the component is enabled.
  bool playOnAwake = false;

  /// Starts the clip from its beginning (restarting it if it plays); resumes a pause.
  void Play();
  /// Stops the clip and the one-shots.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

  /// The source's own clip is playing and not paused (one-shots do not count).
  bool isPlaying() const;
  /// Seconds into the source's own clip; 0 when it is not playing.
  float time() const;
  /// One-shots still sounding.
  int oneShotCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release();
  /// Tells the null backend's record (kind is an AudioSystem::Event::Kind).
  void Note(int kind, const AudioClip* c) const;

  AudioClip clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  AudioMixer::SourceId source_ = 0;
  AudioMixer::VoiceId voice_ = 0;
};

}  // namespace cw
