#pragma once
// Base of the controls a player presses (button, toggle): interactability and a colour tint of
// the target graphic that follows the pointer (normal, highlighted, pressed, disabled).
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace cw {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  /// Seconds a tint change takes (unscaled time: buttons keep reacting while paused).
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  /// Tinted with the state's colour; the graphic on the same object unless set.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// Own flag, enabled, and no canvas group above forbids it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  /// Sets the tint of the current state at once, without the fade.
  void SnapTint();

  bool HandlesPointer(PointerEvent e) const override;
  void OnPointerEnter(PointerEventData&) override { pointerInside_ = true; }
  void OnPointerExit(PointerEventData&) override { pointerInside_ = false; }
  void OnPointerDown(PointerEventData&) override { pointerDown_ = true; }
  void OnPointerUp(PointerEventData&) override { pointerDown_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Color TargetTint() const;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace cw
