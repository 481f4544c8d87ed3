#pragma once
// A control panel that slides between two anchored positions; no dimming, no input lock.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class RectTransform;

class PanelTween : public Component {
 public:
  Vector2 showPosition;
  Vector2 hidePosition;
  /// Seconds a slide takes.
  float duration = 0.5f;
  Ease ease = Ease::InOutBack;
  /// Called when a slide in (out) ends; owners add to them.
  UIEvent<> pfnOnEndShow;
  UIEvent<> pfnOnEndHide;

  void Show(bool isShow);
  /// Where the last slide goes: true for the shown position.
  bool shown = false;

  void Awake() override;

 private:
  Ref<RectTransform> rt_;
};

}  // namespace cw
