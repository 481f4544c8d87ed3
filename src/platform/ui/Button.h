#pragma once
// A pressable control: a click (release over the same button that was pressed) calls onClick.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class Button : public Selectable {
 public:
  /// Called on each click while interactable.
  UIEvent<> onClick;

  bool HandlesPointer(PointerEvent e) const override {
    return e == PointerEvent::Click || Selectable::HandlesPointer(e);
  }
  void OnPointerClick(PointerEventData&) override;
};

}  // namespace cw
