#pragma once
// An on/off control: a click flips it; its checkmark graphic shows while on. In a toggle group
// at most one is on (exactly one unless the group allows switching all off).
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  /// Called with the new value on every change (clicks and SetIsOn).
  UIEvent<bool> onValueChanged;
  /// Shown while on, hidden while off.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  /// Joins a group (null leaves it).
  void SetGroup(ToggleGroup* g);

  bool HandlesPointer(PointerEvent e) const override {
    return e == PointerEvent::Click || Selectable::HandlesPointer(e);
  }
  void OnPointerClick(PointerEventData&) override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace cw
