#pragma once
// A horizontal value control: pressing the track or dragging along it sets the value from the
// pointer's place between the ends; the fill graphic and the handle follow.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class RectTransform;

class Slider : public Selectable {
 public:
  /// Called with the new value on every change (pointer and SetValue).
  UIEvent<float> onValueChanged;
  /// Stretched from the left end to the value.
  Ref<RectTransform> fillRect;
  /// Centred on the value.
  Ref<RectTransform> handleRect;
  float minValue = 0;
  float maxValue = 1;

  float value() const { return value_; }
  /// Clamped to [minValue, maxValue].
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }

  bool HandlesPointer(PointerEvent e) const override;
  void OnPointerDown(PointerEventData& d) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& d) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void FromPointer(Vector2 screenPoint);
  void UpdateVisuals();
  float value_ = 1;
};

}  // namespace cw
