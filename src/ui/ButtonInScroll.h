#pragma once
// A button inside a scrolling strip that tells a pull from a scroll: a press followed by a
// sideways pull fires onNewElement once; other drags scroll the strip.
#include <any>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class EventTrigger;
class Graphic;
class ScrollRect;
class UIImage;

class ButtonInScroll : public Component, public PointerHandler {
 public:
  /// Fired when a sideways pull is recognised (at most once per press).
  UIEvent<> onNewElement;
  /// Takes the pointer-down; taken or added at start.
  Ref<EventTrigger> eventTrigger;
  /// Pointer position at the press, world units.
  Vector2 startMousePosition;
  /// Horizontal pull, world units, that creates a part.
  float shiftXToGenerate = 1.0f;
  /// A pull may still create a part during this press.
  bool dragEnable = true;
  /// The strip's scroll view: the first among the ancestors, found at start.
  Ref<ScrollRect> scrollRect;
  /// Faded to show whether the button can create parts.
  Ref<UIImage> image;
  /// Fades with `image` (the drawn part).
  Ref<Graphic> icon;

  bool interactable() const { return _interactable; }
  /// A change fades the image to alpha 1 (able) or 0.5 (unable) over 0.2 s.
  void interactable(bool value);

  /// Starts following the pointer for a pull; nothing while not interactable.
  void OnPointerDown(PointerEventData& data) override;
  /// The input stream while pressed: an up ends the press, a move may be the pull.
  void OnInput(const std::any& arg);
  void UpdateView();

  // Drags go on to the strip while no part was pulled out in this press.
  bool HandlesPointer(PointerEvent e) const override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  bool _interactable = true;
  bool subscribed_ = false;
  int downListener_ = 0;
};

}  // namespace cw
