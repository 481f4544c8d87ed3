#pragma once
// The one sound manager of the run: the music loop with its pause between plays, the waiting
// loop of the level selection, one-shot effects and the motor's hum. It lives on the first
// screen that builds one and moves to the kept objects; later screens' managers remove
// themselves. The effect and motor calls are static and do nothing without an instance.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace cw {

class AudioSource;
class Scene;

class SoundManager : public Component {
 public:
  /// Silence after each play of the music before it starts again, seconds.
  float pauseBetweenTracks = 10;
  /// The loop plays the first one.
  std::vector<Ref<AudioSource>> music;
  /// Plays every one-shot effect.
  Ref<AudioSource> sound;
  Ref<AudioSource> _waitLoop;
  Ref<AudioSource> motor;
  AudioClip _buttonClick, _taskDone, _dialog, _win, _starGet, _starGetInPlay, _startMotor, _stopMotor,
      _errorMessage;
  /// The music loop should play.
  bool musikActive = false;
  /// The motor sound is starting or running.
  bool motorActive = false;

  /// The surviving instance, or null.
  static SoundManager* instance();

  // Music (instance operations; music and the waiting loop obey "isMusik").
  void PlayMusik(bool isPlay);
  void StopMusik();
  void PlayNewMusic();
  /// The waiting loop instead of the music (true) or the music back (false).
  void PlayWait(bool isPlay);

  // Effects (static; they obey "isSound").
  static void PlaySound(const AudioClip& clip);
  static void Button();
  static void TaskDone();
  static void Win();
  static void Dialog();
  static void StarGet();
  static void StarGetInPlay();
  static void errorMessage();
  /// The instance's clips; null without an instance.
  static const AudioClip* buttonClick();
  static const AudioClip* win();
  static const AudioClip* dialog();

  // Motor sound (static).
  static void MotorStart();
  static void MotorStop();
  /// |knob value| in [0, 1], on every change of the knob.
  static void MotorRun(float speed);

  /// Volume settings, 0..1, kept in the preference store ("musicVolume", "soundVolume") and
  /// applied at once to the sources.
  static float musicVolume();
  static float soundVolume();
  static void SetMusicVolume(float v);
  static void SetSoundVolume(float v);

  /// Builds a manager with its sources and clips (Sounds/...) into `scene`.
  static SceneObject* Create(Scene& scene);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine coMusic();
  Routine coMotorStart();
  void ApplyVolumes();
  RoutineHandle motorStart_;
};

}  // namespace cw
