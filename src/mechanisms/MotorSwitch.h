#pragma once
// One coloured switch of the motor panel: a click couples its motor to the knob or lets it go.
// Its number picks its colour, which the motor's icon shares.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class Button;
class PanelTween;
class UIImage;

class MotorSwitch : public Component {
 public:
  static inline const std::string eMotorSwitch = "eMotorSwitch";

  /// Called with the new state on every click.
  UIEvent<bool> onValueChanged;
  /// The pin's slide: shown while the switch is on.
  Ref<PanelTween> pinTween;
  /// Seconds of the image's fade (and of the pin's).
  float duration = 0.3f;
  Ref<UIImage> image;
  Ref<Button> button;

  void Awake() override;

  int id() const { return id_; }
  /// Also colours the switch with its motor colour.
  void SetId(int id);
  bool state() const { return state_; }
  /// Shows or hides the pin and fades the image to alpha 1 (on) or 0.5 (off).
  void SetState(bool on);

  /// Flips the state, publishes "eMotorSwitch" and calls onValueChanged.
  void OnClick();

 private:
  int id_ = 0;
  bool state_ = false;
  int clickId_ = 0;
};

}  // namespace cw
