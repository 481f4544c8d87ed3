/*
 * Keeps a list of callbacks tagged with an event type and answers pointer events from it.
 * HandlesPointer looks in the list, so adding or removing a listener changes at once which events
 * this component takes from its parents.
 */
#include "platform/ui/EventTrigger.h"

namespace cw {

// Ids count up from 1, which leaves 0 to mean that an empty callback was refused.
int EventTrigger::AddListener(EventTriggerType type, Callback fn) {
  if (!fn) return 0;
  entries_.push_back({++nextId_, type, std::move(fn)});
  return nextId_;
}

// An unknown id, 0 included, changes nothing.
void EventTrigger::RemoveListener(int id) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->id == id) {
      entries_.erase(it);
      return;
    }
}

bool EventTrigger::HasListener(EventTriggerType type) const {
  for (const Entry& e : entries_)
    if (e.type == type) return true;
  return false;
}

bool EventTrigger::HandlesPointer(PointerEvent e) const {
  switch (e) {
    case PointerEvent::Enter: return HasListener(EventTriggerType::PointerEnter);
    case PointerEvent::Exit: return HasListener(EventTriggerType::PointerExit);
    case PointerEvent::Down: return HasListener(EventTriggerType::PointerDown);
    case PointerEvent::Up: return HasListener(EventTriggerType::PointerUp);
    case PointerEvent::Click: return HasListener(EventTriggerType::PointerClick);
    case PointerEvent::BeginDrag: return HasListener(EventTriggerType::BeginDrag);
    // A trigger that follows drags must be the drag target from the start.
    case PointerEvent::InitializePotentialDrag:
    case PointerEvent::Drag:
      return HasListener(EventTriggerType::Drag) || HasListener(EventTriggerType::BeginDrag) ||
             HasListener(EventTriggerType::EndDrag);
    case PointerEvent::EndDrag: return HasListener(EventTriggerType::EndDrag);
    case PointerEvent::Scroll: return HasListener(EventTriggerType::Scroll);
  }
  return false;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& d) {
  // A copy: a callback may add or remove listeners, or destroy this object.
  auto list = entries_;
  // Runs in the order of adding; a listener removed by an earlier callback still gets this event,
  // and one added now waits for the next.
  for (const Entry& e : list)
    if (e.type == type) e.fn(d);
}

}  // namespace cw
