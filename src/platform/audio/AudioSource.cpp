/*
 * Drives the shared mixer on behalf of one component, under a mixer source id taken at
 * construction. The component's own clip is tracked by voice_, while one-shots are known only to
 * the mixer and reached through the source id. Setters and playback calls run Sync before they
 * touch the mixer, so that without a device the time already elapsed is played out under the old
 * settings.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace cw {

namespace {
// The NaN test is needed because min(hi, NaN) yields hi, which would turn a bad volume into full
// volume.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::max(lo, std::min(hi, v)); }
}  // namespace

// Pitch and loop are read from the fields, so callers update those first.
void AudioSource::Note(int kind, const AudioClip* c) const {
  AudioSystem::Event e;
  e.kind = static_cast<AudioSystem::Event::Kind>(kind);
  e.time = Time::time;
  if (gameObject()) e.source = gameObject()->name();
  if (c) e.clip = c->name();
  e.pitch = pitch_;
  e.loop = loop_;
  AudioSystem::Note(std::move(e));
}

AudioSource::AudioSource() : source_(AudioSystem::mixer().AddSource()) {}

AudioSource::~AudioSource() { Release(); }

// Runs from OnDestroy and again from the destructor; zeroing the ids makes the second run
// harmless, as mixer ids start at 1.
void AudioSource::Release() {
  if (source_) AudioSystem::mixer().RemoveSource(source_);
  source_ = 0;
  voice_ = 0;
}

void AudioSource::SetClip(AudioClip c) {
  if (c == clip_) return;
  AudioSystem::Sync();
  if (voice_) AudioSystem::mixer().Stop(voice_);
  voice_ = 0;
  clip_ = std::move(c);
}

void AudioSource::SetVolume(float v) {
  AudioSystem::Sync();
  volume_ = Clamp(v, 0, 1);
  AudioSystem::mixer().SetSourceVolume(source_, volume_);
}

void AudioSource::SetPitch(float p) {
  // Settle the time played at the old pitch before the new one applies.
  AudioSystem::Sync();
  const float before = pitch_;
  pitch_ = Clamp(p, 0, AudioMixer::kMaxPitch);
  AudioSystem::mixer().SetSourcePitch(source_, pitch_);
  // Compares clamped values: going from 3 to 5 stays at 3 and records nothing.
  if (pitch_ != before) Note(int(AudioSystem::Event::Kind::Pitch), nullptr);
}

void AudioSource::SetLoop(bool l) {
  AudioSystem::Sync();
  loop_ = l;
  if (voice_) AudioSystem::mixer().SetLoop(voice_, l);
}

void AudioSource::Play() {
  if (!source_) return;
  AudioSystem::Sync();
  AudioMixer& m = AudioSystem::mixer();
  if (voice_) m.Stop(voice_);
  paused_ = false;
  m.SetSourcePaused(source_, false);
  if (AudioSystem::hasDevice()) clip_.Decode();  // heard: decoded now, the first time
  // Gain is 1 because volume_ already applies to the whole source. Without a clip this returns 0,
  // which reads as not playing.
  voice_ = m.Play(source_, clip_, 1.0f, loop_, false);
  if (clip_) Note(int(AudioSystem::Event::Kind::Play), &clip_);
}

void AudioSource::Stop() {
  if (!source_) return;
  AudioSystem::Sync();
  AudioMixer& m = AudioSystem::mixer();
  // Must be read before StopSource ends the voices. A paused voice still counts as active, so
  // stopping it is recorded too.
  const bool sounding = (voice_ && m.IsActive(voice_)) || m.OneShotCount(source_) > 0;
  m.StopSource(source_);
  voice_ = 0;
  if (sounding) Note(int(AudioSystem::Event::Kind::Stop), nullptr);
  paused_ = false;
  m.SetSourcePaused(source_, false);
}

void AudioSource::Pause() {
  AudioSystem::Sync();
  paused_ = true;
  AudioSystem::mixer().SetSourcePaused(source_, true);
}

void AudioSource::UnPause() {
  AudioSystem::Sync();
  paused_ = false;
  AudioSystem::mixer().SetSourcePaused(source_, false);
}

// Leaves the pause alone: a one-shot started on a paused source is held until UnPause, Play or
// Stop clears it.
void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!source_) return;
  AudioSystem::Sync();
  if (AudioSystem::hasDevice()) c.Decode();
  if (AudioSystem::mixer().Play(source_, c, volumeScale, false, true)) Note(int(AudioSystem::Event::Kind::OneShot), &c);
}

bool AudioSource::isPlaying() const {
  // The mixer counts a paused voice as active, so the pause is tested here.
  if (!voice_ || paused_) return false;
  AudioSystem::Sync();
  return AudioSystem::mixer().IsActive(voice_);
}

float AudioSource::time() const {
  if (!voice_) return 0;
  AudioSystem::Sync();
  return static_cast<float>(AudioSystem::mixer().Position(voice_));
}

int AudioSource::oneShotCount() const {
  AudioSystem::Sync();
  return static_cast<int>(AudioSystem::mixer().OneShotCount(source_));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace cw
