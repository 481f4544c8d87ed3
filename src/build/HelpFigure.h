#pragma once
// A help sprite of a level that fades in and out.
#include "platform/engine/Component.h"

namespace cw {

class SpriteRenderer;

class HelpFigure : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;

  void Awake() override;
  /// Alpha to 1 over 0.5 s, or to 0 over 0.1 s.
  void Show(bool isShow);
};

}  // namespace cw
