#pragma once
// A scroll view: the pointer drags the content inside the viewport (which clips it), with
// optional inertia and an elastic or clamped edge. Normalized positions run 0..1 across the
// scrollable range (horizontal: 0 shows the left end).
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public PointerHandler {
 public:
  /// Moved by the scrolling; usually a child of the viewport.
  Ref<RectTransform> content;
  /// The visible window; this object's rectangle when unset. Clipped unless clipViewport is false.
  Ref<RectTransform> viewport;
  bool clipViewport = true;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic edge takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 40;

  /// Called once per frame in which the position changed, with the normalized position.
  UIEvent<Vector2> onValueChanged;
  UIEvent<> onBeginDrag;
  UIEvent<> onEndDrag;

  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  /// Viewport units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  /// Stops coasting.
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // The drag callbacks are public so a control inside the view can hand its drags on.
  bool HandlesPointer(PointerEvent e) const override;
  void OnInitializePotentialDrag(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void OnScroll(PointerEventData& d) override;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Rect view, content;  // both in the viewport's local space
    bool valid = false;
  };
  RectTransform* viewRect() const;
  Bounds ComputeBounds() const;
  /// Moves the content by a delta in viewport units.
  void MoveContent(Vector2 viewDelta);
  /// How far the content must move (viewport units) to be back in bounds after moving by `delta`.
  Vector2 CalculateOffset(const Bounds& b, Vector2 delta) const;
  void SetNormalized(int axis, float v);
  float Normalized(int axis) const;

  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartMin_;
  Vector2 velocity_;
  Vector2 prevContentMin_;
  bool havePrev_ = false;
};

}  // namespace cw
