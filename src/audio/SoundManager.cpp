#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "audio/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

namespace {

// A plain pointer: it must still be readable while statics are torn down at exit, and
// OnDestroy clears it whenever the manager goes.
SoundManager*& Instance() {
  static SoundManager* p = nullptr;
  return p;
}

// How loud each source plays at full volume setting: the music sits under the effects.
constexpr float kMusicLevel = 0.7f;
constexpr float kWaitLevel = 0.7f;
constexpr float kSoundLevel = 1.0f;
constexpr float kMotorLevel = 0.8f;

/// Decoded once per run: every screen's manager asks, only the first one keeps them.
AudioClip Clip(const std::string& name) {
  static std::map<std::string, AudioClip> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  AudioClip c = AudioClip::Load("Sounds/" + name + ".ogg");
  // A clip that did not load is asked for again by the next screen (the asset folder may be
  // another by then); what loaded stays.
  if (c) cache[name] = c;
  return c;
}

float Volume(const char* key) {
  const float v = PreferenceStore::GetFloat(key, 1.0f);
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

SoundManager* SoundManager::instance() { return Instance(); }

void SoundManager::Awake() {
  if (Instance()) {
    // A later screen's manager: the first one plays on.
    scene()->DestroyImmediate(this);
    return;
  }
  Instance() = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  ApplyVolumes();
}

void SoundManager::Start() {
  StartRoutine(coMusic());
  PlayMusik(true);
}

void SoundManager::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void SoundManager::PlayMusik(bool isPlay) {
  if (SoundSettings::isMusik().val()) musikActive = isPlay;
}

void SoundManager::StopMusik() { musikActive = false; }

void SoundManager::PlayNewMusic() {
  if (SoundSettings::isMusik().val()) PlayMusik(true);
}

void SoundManager::PlayWait(bool isPlay) {
  if (!SoundSettings::isMusik().val()) return;
  PlayMusik(!isPlay);
  if (AudioSource* w = _waitLoop.get()) {
    if (isPlay)
      w->Play();
    else
      w->Stop();
  }
}

Routine SoundManager::coMusic() {
  AudioSource* first = music.empty() ? nullptr : music.front().get();
  const double period = double(first ? first->clip().length() : 0.0f) + pauseBetweenTracks;
  for (;;) {
    while (!musikActive) co_await NextFrame{};
    const double endTime = Time::time + period;
    if (AudioSource* m = music.empty() ? nullptr : music.front().get()) m->Play();
    while (musikActive && Time::time < endTime) co_await NextFrame{};
    if (!musikActive)
      if (AudioSource* m = music.empty() ? nullptr : music.front().get()) m->Stop();
  }
}

void SoundManager::PlaySound(const AudioClip& clip) {
  SoundManager* s = instance();
  if (!s || !SoundSettings::isSound().val()) return;
  if (AudioSource* a = s->sound.get()) a->PlayOneShot(clip);
}

void SoundManager::Button() {
  if (SoundManager* s = instance()) PlaySound(s->_buttonClick);
}
void SoundManager::TaskDone() {
  if (SoundManager* s = instance()) PlaySound(s->_taskDone);
}
void SoundManager::Win() {
  if (SoundManager* s = instance()) PlaySound(s->_win);
}
void SoundManager::Dialog() {
  if (SoundManager* s = instance()) PlaySound(s->_dialog);
}
void SoundManager::StarGet() {
  if (SoundManager* s = instance()) PlaySound(s->_starGet);
}
void SoundManager::StarGetInPlay() {
  if (SoundManager* s = instance()) PlaySound(s->_starGetInPlay);
}
void SoundManager::errorMessage() {
  if (SoundManager* s = instance()) PlaySound(s->_errorMessage);
}

const AudioClip* SoundManager::buttonClick() {
  SoundManager* s = instance();
  return s ? &s->_buttonClick : nullptr;
}
const AudioClip* SoundManager::win() {
  SoundManager* s = instance();
  return s ? &s->_win : nullptr;
}
const AudioClip* SoundManager::dialog() {
  SoundManager* s = instance();
  return s ? &s->_dialog : nullptr;
}

void SoundManager::MotorStart() {
  if (SoundManager* s = instance()) PlaySound(s->_startMotor);
}

void SoundManager::MotorStop() {
  SoundManager* s = instance();
  if (!s) return;
  if (AudioSource* m = s->motor.get()) m->Stop();
  PlaySound(s->_stopMotor);
}

Routine SoundManager::coMotorStart() {
  motorActive = true;
  MotorStart();
  co_await Seconds{0.1f};
  if (AudioSource* m = motor.get()) m->Play();
}

void SoundManager::MotorRun(float speed) {
  SoundManager* s = instance();
  if (!s) return;
  if (!SoundSettings::isSound().val()) {
    // Sound switched off while the motor ran: letting go must still end the hum, or it would
    // run on for the rest of the game. Quietly, without the stop clip.
    if (speed == 0 && s->motorActive) {
      if (s->motorStart_.valid() && !s->motorStart_.done()) s->StopRoutine(s->motorStart_);
      if (AudioSource* m = s->motor.get()) m->Stop();
      s->motorActive = false;
    }
    return;
  }
  if (speed != 0) {
    if (s->motorActive) {
      if (AudioSource* m = s->motor.get()) m->SetPitch(1 + 0.25f * speed);
    } else {
      s->motorStart_ = s->StartRoutine(s->coMotorStart());
    }
    return;
  }
  // A knob let go without having turned anything has no motor to stop.
  if (!s->motorActive) return;
  if (s->motorStart_.valid() && !s->motorStart_.done()) s->StopRoutine(s->motorStart_);
  MotorStop();
  s->motorActive = false;
}

float SoundManager::musicVolume() { return Volume("musicVolume"); }
float SoundManager::soundVolume() { return Volume("soundVolume"); }

void SoundManager::SetMusicVolume(float v) {
  PreferenceStore::SetFloat("musicVolume", std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f);
  if (SoundManager* s = instance()) s->ApplyVolumes();
}

void SoundManager::SetSoundVolume(float v) {
  PreferenceStore::SetFloat("soundVolume", std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f);
  if (SoundManager* s = instance()) s->ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
  const float mv = musicVolume(), sv = soundVolume();
  for (auto& m : music)
    if (AudioSource* a = m.get()) a->SetVolume(kMusicLevel * mv);
  if (AudioSource* a = _waitLoop.get()) a->SetVolume(kWaitLevel * mv);
  if (AudioSource* a = sound.get()) a->SetVolume(kSoundLevel * sv);
  if (AudioSource* a = motor.get()) a->SetVolume(kMotorLevel * sv);
}

SceneObject* SoundManager::Create(Scene& scene) {
  BuildScope build(&scene);
  SceneObject* root = scene.CreateObject("SoundManager");
  auto source = [&](const char* name, const char* clip, bool loop) {
    AudioSource* a = scene.CreateObject(name, root->transform())->AddComponent<AudioSource>();
    if (clip) a->SetClip(Clip(clip));
    a->SetLoop(loop);
    return a;
  };
  SoundManager* m = root->AddComponent<SoundManager>();
  // The music does not loop by itself: the loop routine restarts it after the pause.
  m->music.emplace_back(source("Music", "Music", false));
  m->sound = source("Sound", nullptr, false);
  m->_waitLoop = source("WaitLoop", "WaitLoop", true);
  m->motor = source("Motor", "Motor", true);
  m->_buttonClick = Clip("ButtonClick");
  m->_taskDone = Clip("TaskDone");
  m->_dialog = Clip("Dialog");
  m->_win = Clip("Win");
  m->_starGet = Clip("StarGet");
  m->_starGetInPlay = Clip("StarGetInPlay");
  m->_startMotor = Clip("StartMotor");
  m->_stopMotor = Clip("StopMotor");
  m->_errorMessage = Clip("ErrorMessage");
  return root;
}

}  // namespace cw
