#pragma once
// The screen dimmer behind dialogs: a full-screen image faded in and out, with the input lock.
#include "core/Singleton.h"

namespace cw {

class Canvas;
class UIImage;

class FadeScene : public Singleton<FadeScene> {
 public:
  /// The image's alpha while dimmed.
  float fadeIn = 0.8f;
  /// Seconds a fade takes.
  float duration = 1;
  /// The last requested state.
  bool isFade = false;

  /// Dims (enables the image, locks input) or undims (unlocks input, disables the image at the
  /// end); the lock changes at the start of the fade.
  void Fade(bool isFade);

  void Awake() override;

  /// A full-screen dimmer on `canvas`, undimmed. Build it before the dialogs so they draw over it.
  static FadeScene* Create(Canvas* canvas);

 private:
  Ref<UIImage> image_;
};

}  // namespace cw
