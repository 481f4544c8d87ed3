#pragma once
// Pointer callbacks on any control: down, up, click, drag begin / drag / drag end, enter, exit,
// scroll. Takes only the events it has listeners for; the rest go on to the parents.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace cw {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

class EventTrigger : public Component, public PointerHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  /// Returns an id for RemoveListener.
  int AddListener(EventTriggerType type, Callback fn);
  void RemoveListener(int id);
  void RemoveAllListeners() { entries_.clear(); }
  bool HasListener(EventTriggerType type) const;

  bool HandlesPointer(PointerEvent e) const override;
  void OnPointerEnter(PointerEventData& d) override { Fire(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Fire(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
  void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }
  void OnScroll(PointerEventData& d) override { Fire(EventTriggerType::Scroll, d); }

 private:
  struct Entry {
    int id;
    EventTriggerType type;
    Callback fn;
  };
  void Fire(EventTriggerType type, PointerEventData& d);
  std::vector<Entry> entries_;
  int nextId_ = 0;
};

}  // namespace cw
