/*
 * Decides during a press whether the movement scrolls the strip or pulls out a part. OnPointerDown
 * notes the start and subscribes to the input stream, and OnInput measures each move against that
 * start. Until a pull is recognised the drag handlers forward to the scroll view; dragEnable is
 * the switch, cleared by the pull and set again on release or disable.
 */
#include "ui/ButtonInScroll.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/InputEventData.h"
#include "core/InputSystem.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITweens.h"

namespace cw {

void ButtonInScroll::Start() {
  // The walk goes upwards and stops at the nearest scroll view; one set beforehand is kept.
  for (Transform* t = transform()->parent(); t && !scrollRect; t = t->parent())
    scrollRect = t->gameObject()->GetComponent<ScrollRect>();
  if (!eventTrigger) eventTrigger = GetComponent<EventTrigger>();
  if (!eventTrigger) eventTrigger = gameObject()->AddComponent<EventTrigger>();
  Ref<ButtonInScroll> self = this;
  downListener_ = eventTrigger->AddListener(EventTriggerType::PointerDown, [self](PointerEventData& d) {
    if (self) self->OnPointerDown(d);
  });
  UpdateView();
}

void ButtonInScroll::OnDestroy() {
  Subscribe(false);
  if (EventTrigger* t = eventTrigger.get()) t->RemoveListener(downListener_);
}

void ButtonInScroll::OnDisable() {
  Subscribe(false);
  // The release of a press cut off here never arrives; the next press starts afresh.
  dragEnable = true;
}

void ButtonInScroll::Subscribe(bool on) {
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on)
    EventManager::Subscribe(InputSystem::eOnInput, {this, &ButtonInScroll::OnInput});
  else
    EventManager::Unsubscribe(InputSystem::eOnInput, {this, &ButtonInScroll::OnInput});
}

void ButtonInScroll::OnPointerDown(PointerEventData&) {
  if (!_interactable) return;
  InputSystem* input = InputSystem::instance();
  if (!input) return;
  // Refreshed first, so the pull is measured from this press and not from an older position.
  input->UpdateCurPosition();
  startMousePosition = input->curPosition();
  Subscribe(true);
}

void ButtonInScroll::OnInput(const std::any& arg) {
  const auto* e = std::any_cast<InputEventData>(&arg);
  if (!e) return;
  if (e->type == InputEventType::onUp) {
    Subscribe(false);
    dragEnable = true;
    return;
  }
  if (e->type != InputEventType::onMove || !dragEnable) return;
  // With a threshold of 1, a move of (1.2, 0.5) is a pull and so is (1, -5). (1.2, 1.5) is not, as
  // it rises more than it goes sideways, nor is (0.9, -3), which is too short sideways.
  const Vector2 v = e->position - startMousePosition;
  // v.y is signed on purpose: a pull sideways or downwards out of the strip makes a part.
  if (v.y < std::fabs(v.x) && std::fabs(v.x) >= shiftXToGenerate) {
    // Cleared before onNewElement fires, so later moves of this press cannot fire it again.
    dragEnable = false;
    // The strip stops following this press at once rather than hanging mid-drag.
    if (ScrollRect* sr = scrollRect.get()) {
      // The strip's drag has to be ended here: with dragEnable false, OnEndDrag no longer forwards
      // the real end to it.
      if (sr->dragging()) {
        PointerEventData none;
        sr->OnEndDrag(none);
      }
      sr->StopMovement();
    }
    onNewElement.Invoke();
  }
}

void ButtonInScroll::interactable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  UpdateView();
}

void ButtonInScroll::UpdateView() {
  const float alpha = _interactable ? 1.0f : 0.5f;
  if (UIImage* img = image.get()) {
    // A fade still running is stopped first, or two would set the same alpha after a quick change.
    scene()->tweens().KillAll(img);
    UITweens::Alpha(img, alpha, 0.2f);
  }
  if (Graphic* g = icon.get()) {
    scene()->tweens().KillAll(g);
    UITweens::Alpha(g, alpha, 0.2f);
  }
}

// Claims the drag events only; the press comes through the EventTrigger listener added in Start.
bool ButtonInScroll::HandlesPointer(PointerEvent e) const {
  return e == PointerEvent::InitializePotentialDrag || e == PointerEvent::BeginDrag || e == PointerEvent::Drag ||
         e == PointerEvent::EndDrag;
}

void ButtonInScroll::OnInitializePotentialDrag(PointerEventData& data) {
  if (ScrollRect* sr = scrollRect.get(); sr && dragEnable) sr->OnInitializePotentialDrag(data);
}
void ButtonInScroll::OnBeginDrag(PointerEventData& data) {
  if (ScrollRect* sr = scrollRect.get(); sr && dragEnable) sr->OnBeginDrag(data);
}
void ButtonInScroll::OnDrag(PointerEventData& data) {
  if (ScrollRect* sr = scrollRect.get(); sr && dragEnable) sr->OnDrag(data);
}
void ButtonInScroll::OnEndDrag(PointerEventData& data) {
  if (ScrollRect* sr = scrollRect.get(); sr && dragEnable) sr->OnEndDrag(data);
}

}  // namespace cw
