#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace cw {

namespace {

struct State {
  bool device = false;        // our mixer feeds an open device
  bool sdlAudio = false;      // we initialised SDL's audio subsystem
  bool mixOpen = false;       // we opened SDL2_mixer (device or decoder only)
  bool synced = false;
  int64_t syncedFrames = 0;   // null backend: output frames accounted for so far
};

// Never destroyed: sources stopped while statics are torn down at exit still write to it.
std::vector<AudioSystem::Event>& Events() {
  static auto* e = new std::vector<AudioSystem::Event>;
  return *e;
}

State& St() {
  static State s;
  return s;
}

void MixCallback(void*, Uint8* stream, int len) {
  AudioSystem::mixer().Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

/// Opens SDL audio and SDL2_mixer in the mixer's own format; false (with `why`) on failure.
bool OpenMixer(std::string& why) {
  State& s = St();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  s.sdlAudio = true;
  Mix_Init(MIX_INIT_OGG);
  // No allowed changes: SDL converts to the device, and our callback always sees float stereo.
  if (Mix_OpenAudioDevice(AudioSystem::kOutputRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudio = false;
    return false;
  }
  s.mixOpen = true;
  return true;
}

}  // namespace

AudioMixer& AudioSystem::mixer() {
  // Never destroyed: the audio thread may still call in while statics are torn down at exit.
  static AudioMixer* m = new AudioMixer(kOutputRate);
  return *m;
}

bool AudioSystem::Init(bool headless) {
  Shutdown();
  if (headless) {
    Log::Info("audio: headless, sounds are silent");
    return false;
  }
  std::string why;
  if (!OpenMixer(why)) {
    Log::Warn("audio: no device (%s); sounds are silent", why.c_str());
    return false;
  }
  State& s = St();
  int freq = 0, channels = 0;
  Uint16 fmt = 0;
  Mix_QuerySpec(&freq, &fmt, &channels);
  if (freq != kOutputRate || fmt != AUDIO_F32SYS || channels != 2) {
    Log::Warn("audio: device format %d Hz, %d channels not as asked; sounds are silent", freq, channels);
    Shutdown();
    return false;
  }
  Mix_HookMusic(MixCallback, nullptr);
  s.device = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info("audio: device open (%s driver)", driver ? driver : "?");
  return true;
}

void AudioSystem::Shutdown() {
  State& s = St();
  if (s.mixOpen) {
    // Unhooking takes the audio lock, so the callback is not running once it returns.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer().StopAll();
  s = State{};
}

bool AudioSystem::hasDevice() { return St().device; }

void AudioSystem::SetMasterVolume(float v) { mixer().SetMasterVolume(v); }
float AudioSystem::masterVolume() { return mixer().masterVolume(); }

void AudioSystem::Sync() {
  State& s = St();
  if (s.device) return;
  const int64_t target = static_cast<int64_t>(std::llround(Time::unscaledTime * kOutputRate));
  // A reset clock starts a new count rather than rewinding the voices.
  if (s.synced && target > s.syncedFrames) mixer().Advance(target - s.syncedFrames);
  s.syncedFrames = target;
  s.synced = true;
}

void AudioSystem::Note(Event e) {
  if (St().device) return;
  auto& v = Events();
  if (v.size() >= kMaxEvents) v.erase(v.begin(), v.begin() + static_cast<long>(kMaxEvents / 4));
  v.push_back(std::move(e));
}

const std::vector<AudioSystem::Event>& AudioSystem::events() { return Events(); }

void AudioSystem::ClearEvents() { Events().clear(); }

const char* AudioSystem::KindName(Event::Kind k) {
  switch (k) {
    case Event::Kind::Play: return "play";
    case Event::Kind::OneShot: return "oneshot";
    case Event::Kind::Stop: return "stop";
    case Event::Kind::Pitch: return "pitch";
  }
  return "?";
}

bool AudioSystem::EnsureDecoder() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) return true;
  // The silent driver: decoding needs an open mixer, not a speaker.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string why;
  bool ok = OpenMixer(why);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) Log::Warn("audio: cannot open a decoder (%s)", why.c_str());
  return ok;
}

}  // namespace cw
