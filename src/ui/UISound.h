#pragma once
// The two effects the dialogs and buttons play: the button click and the error buzz.
//
// SEAM: the sound manager (src/audio/SoundManager.h) is not on this branch yet. Until it is,
// these play the synthesised clips on a hidden source of the current scene, honouring the
// "isSound" flag; once its header exists they hand over to SoundManager::Button() and
// SoundManager::errorMessage() and this fallback goes unused.

namespace cw {

class AudioSource;

class UISound {
 public:
  /// The click of buttons and toggles.
  static void Button();
  /// The sound of the error message.
  static void Error();

 private:
  static AudioSource* Source();
};

}  // namespace cw
