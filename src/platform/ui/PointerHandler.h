#pragma once
// Mixed into a Component that answers pointer events. The dispatcher sends an event to the first
// object, from the one under the pointer up through its parents, with a component that handles it;
// every handling component on that object receives it.
#include "platform/ui/PointerEventData.h"

namespace cw {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Which events this component takes; the rest go on to the parents.
  virtual bool HandlesPointer(PointerEvent e) const = 0;

  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}

  void DispatchPointer(PointerEvent e, PointerEventData& d) {
    switch (e) {
      case PointerEvent::Enter: OnPointerEnter(d); break;
      case PointerEvent::Exit: OnPointerExit(d); break;
      case PointerEvent::Down: OnPointerDown(d); break;
      case PointerEvent::Up: OnPointerUp(d); break;
      case PointerEvent::Click: OnPointerClick(d); break;
      case PointerEvent::InitializePotentialDrag: OnInitializePotentialDrag(d); break;
      case PointerEvent::BeginDrag: OnBeginDrag(d); break;
      case PointerEvent::Drag: OnDrag(d); break;
      case PointerEvent::EndDrag: OnEndDrag(d); break;
      case PointerEvent::Scroll: OnScroll(d); break;
    }
  }
};

}  // namespace cw
