/*
 * Both effects go to SoundManager when its header is found at compile time; otherwise each checks
 * the "isSound" flag and plays a synthesised clip through the source that Source keeps for the
 * current scene.
 */
#include "ui/UISound.h"

#if __has_include("audio/SoundManager.h")
#include "audio/SoundManager.h"
#define COGWORK_HAS_SOUND_MANAGER 1
#endif

#include "core/BoolPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace cw {

AudioSource* UISound::Source() {
  // One hidden source per scene: it goes with the scene, and the ref reads empty after.
  static Ref<AudioSource> source;
  if (!source) {
    Scene* s = SceneManager::Current();
    // Without a current scene there is nothing to hold the source, and the callers then play
    // nothing.
    if (!s) return nullptr;
    source = s->CreateObject("UISound")->AddComponent<AudioSource>();
  }
  return source.get();
}

void UISound::Button() {
#ifdef COGWORK_HAS_SOUND_MANAGER
  SoundManager::Button();
#else
  if (!BoolPrefs("isSound").val()) return;
  // Made on the first click with sound on, then kept for later ones.
  static const AudioClip click = AudioSynth::Click();
  if (AudioSource* a = Source()) a->PlayOneShot(click);
#endif
}

void UISound::Error() {
#ifdef COGWORK_HAS_SOUND_MANAGER
  SoundManager::errorMessage();
#else
  if (!BoolPrefs("isSound").val()) return;
  static const AudioClip buzz = AudioSynth::Buzz();
  if (AudioSource* a = Source()) a->PlayOneShot(buzz);
#endif
}

}  // namespace cw
