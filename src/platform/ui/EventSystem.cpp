/*
 * Turns one mouse or touch pointer into events on scene objects. Process reads Input, updates the
 * followed pointer, ray casts once and uses that hit for the whole frame: hover first, then press
 * or drag, then release, then the wheel. GetEventHandler finds the receiver by walking up the
 * parents, and Execute delivers to its components. data_ carries the press and drag targets from
 * the press frame to the release, so a new press and Cancel start it afresh.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/PointerHandler.h"

namespace cw {

namespace {

// Null unless the component is active, enabled, mixes in PointerHandler and takes this event.
PointerHandler* AsHandler(Component* c, PointerEvent e) {
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  auto* h = dynamic_cast<PointerHandler*>(c);
  return h && h->HandlesPointer(e) ? h : nullptr;
}

bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

SceneObject* EventSystem::GetEventHandler(SceneObject* o, PointerEvent e) {
  if (!o || !o->alive()) return nullptr;
  for (Transform* t = o->transform(); t; t = t->parent()) {
    SceneObject* so = t->gameObject();
    for (auto& c : so->components())
      if (c->alive() && AsHandler(c.get(), e)) return so;
  }
  return nullptr;
}

bool EventSystem::Execute(SceneObject* o, PointerEvent e, PointerEventData& d) {
  if (!o || !o->alive() || !o->activeInHierarchy()) return false;
  // Refs: a handler may destroy its object or add components.
  std::vector<Ref<Component>> list;
  for (auto& c : o->components())
    if (c->alive()) list.emplace_back(c.get());
  bool any = false;
  for (auto& r : list) {
    // Asked again just before delivery, since an earlier handler in the list may have disabled
    // this component.
    if (PointerHandler* h = AsHandler(r.get(), e)) {
      h->DispatchPointer(e, d);
      any = true;
    }
  }
  return any;
}

SceneObject* EventSystem::ExecuteHierarchy(SceneObject* o, PointerEvent e, PointerEventData& d) {
  SceneObject* h = GetEventHandler(o, e);
  if (h) Execute(h, e, d);
  return h;
}

void EventSystem::UpdateHover(SceneObject* target) {
  std::vector<SceneObject*> chain;
  if (target && target->alive())
    for (Transform* t = target->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
  auto inChain = [&chain](SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  // Taken out first, so entered_ is already empty while the Exit handlers run. Exits go to objects
  // that left the chain before enters go to new ones; a move between siblings sends neither event
  // to their shared parents.
  auto old = std::move(entered_);
  entered_.clear();
  for (auto& r : old)
    if (SceneObject* o = r.get(); o && !inChain(o)) Execute(o, PointerEvent::Exit, data_);
  for (SceneObject* o : chain) {
    bool was = false;
    for (auto& r : old)
      if (r.get() == o) was = true;
    if (!was) Execute(o, PointerEvent::Enter, data_);
  }
  for (SceneObject* o : chain)
    if (o->alive()) entered_.emplace_back(o);
  hoverTarget_ = target;
}

void EventSystem::Process(const CanvasSystem& canvases) {
  if (!enabled) {
    // The condition makes the cancel run once rather than on each disabled frame.
    if (tracking_ != Tracking::None || !entered_.empty()) Cancel();
    return;
  }
  bool pressed = false, released = false;
  Vector2 pos = lastPosition_;
  const Vector2 mouse = Input::mousePosition();
  if (!(mouse == lastMouse_) || Input::GetMouseButton(0)) mouseMoved_ = true;
  lastMouse_ = mouse;

  switch (tracking_) {
    case Tracking::None:
      pos = mouse;
      if (Input::GetMouseButtonDown(0)) {
        tracking_ = Tracking::Mouse;
        pressed = true;
      } else {
        // Only a touch in its Began phase is taken, so a finger that lands while another is
        // followed is not picked up later.
        for (const Touch& t : Input::touches()) {
          if (t.phase != TouchPhase::Began) continue;
          tracking_ = Tracking::Touch;
          fingerId_ = t.fingerId;
          pos = t.position;
          pressed = true;
          break;
        }
      }
      break;
    case Tracking::Mouse:
      pos = mouse;
      released = !Input::GetMouseButton(0);
      break;
    case Tracking::Touch: {
      released = true;  // unless the finger is still down
      for (const Touch& t : Input::touches()) {
        if (t.fingerId != fingerId_) continue;
        pos = t.position;
        released = IsEnd(t.phase);
      }
      break;
    }
  }
  // Following a touch switches mouse hover off until the mouse moves or its button is held.
  if (tracking_ == Tracking::Touch) mouseMoved_ = false;

  const auto hits = canvases.Raycast(pos);
  SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject;

  if (pressed) {
    data_ = PointerEventData{};
    data_.pointerId = tracking_ == Tracking::Touch ? fingerId_ : -1;
    data_.pressPosition = pos;
    data_.eligibleForClick = true;
    data_.rawPointerPress = hit;
  }
  data_.position = pos;
  // A new touch can land far from the last position, so the press frame reports no movement.
  data_.delta = pressed ? Vector2{} : pos - lastPosition_;
  data_.scrollDelta = Input::mouseScrollDelta();
  data_.pointerCurrentRaycast = hit;

  // Hover: always under a held pointer; with no press only for a mouse that has been used.
  const bool canHover = tracking_ != Tracking::None || (mouseMoved_ && Input::touchCount() == 0);
  UpdateHover(canHover ? hit : nullptr);

  if (pressed) {
    SceneObject* press = ExecuteHierarchy(hit, PointerEvent::Down, data_);
    // Nothing took the down, so the nearest click handler becomes the press target and can still
    // get Up and Click.
    if (!press) press = GetEventHandler(hit, PointerEvent::Click);
    data_.pointerPress = press;
    SceneObject* drag = GetEventHandler(hit, PointerEvent::Drag);
    data_.pointerDrag = drag;
    if (drag) Execute(drag, PointerEvent::InitializePotentialDrag, data_);
  } else if (tracking_ != Tracking::None) {
    SceneObject* drag = data_.pointerDrag.get();
    // Measured from the press, not per frame: a press at (100, 100) now at (106, 108) is 10 pixels
    // away and starts a drag at the default threshold. A release frame passes here too, so a fast
    // swipe still gets BeginDrag before EndDrag.
    if (drag && !data_.dragging && Vector2::Distance(pos, data_.pressPosition) >= dragThreshold) {
      data_.dragging = true;
      Execute(drag, PointerEvent::BeginDrag, data_);
      // The press became a drag of something else (a scroll view under a button): no click.
      if (data_.pointerPress.get() != drag) {
        if (SceneObject* p = data_.pointerPress.get()) Execute(p, PointerEvent::Up, data_);
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
      }
    }
    if (data_.dragging && !(data_.delta == Vector2{}))
      if (SceneObject* d = data_.pointerDrag.get()) Execute(d, PointerEvent::Drag, data_);
  }

  if (released) {
    SceneObject* press = data_.pointerPress.get();
    if (press) Execute(press, PointerEvent::Up, data_);
    SceneObject* clickHandler = GetEventHandler(hit, PointerEvent::Click);
    // Click needs the release to resolve to the same object that took the press, so sliding off a
    // button before lifting gives Up without Click.
    if (press && press == clickHandler && data_.eligibleForClick) Execute(press, PointerEvent::Click, data_);
    if (data_.dragging)
      if (SceneObject* d = data_.pointerDrag.get()) Execute(d, PointerEvent::EndDrag, data_);
    const bool wasTouch = tracking_ == Tracking::Touch;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    tracking_ = Tracking::None;
    fingerId_ = -1;
    // A lifted finger hovers nothing.
    if (wasTouch) UpdateHover(nullptr);
  }

  if (data_.scrollDelta != 0 && hit) ExecuteHierarchy(hit, PointerEvent::Scroll, data_);
  lastPosition_ = pos;
}

void EventSystem::Cancel() {
  if (SceneObject* p = data_.pointerPress.get()) Execute(p, PointerEvent::Up, data_);
  if (data_.dragging)
    if (SceneObject* d = data_.pointerDrag.get()) Execute(d, PointerEvent::EndDrag, data_);
  // Exit handlers receive data_, so hover is ended before the data is reset.
  UpdateHover(nullptr);
  data_ = PointerEventData{};
  tracking_ = Tracking::None;
  fingerId_ = -1;
}

}  // namespace cw
