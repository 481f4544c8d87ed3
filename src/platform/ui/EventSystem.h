#pragma once
// Pointer dispatch to UI controls. Each frame one pointer is followed (mouse button 0, or the
// first finger that touched while nothing was followed); the top-most control under it gets
// enter/exit, down, up, click (released over the control that took the press) and drag events.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/PointerEventData.h"

namespace cw {

class CanvasSystem;
class SceneObject;

class EventSystem {
 public:
  /// Pixels the pointer must travel from the press before a drag begins.
  float dragThreshold = 10;
  /// False: controls get no pointer events (a press in progress is cancelled without a click).
  bool enabled = true;

  /// Reads Input and sends this frame's events to the controls of the system's scene.
  void Process(const CanvasSystem& canvases);
  /// Ends the current press without a click (scene teardown, input reset).
  void Cancel();

  bool pointerDown() const { return tracking_ != Tracking::None; }
  const PointerEventData& pointer() const { return data_; }
  /// The object the pointer is over (top-most hit), or null.
  SceneObject* hovered() const { return hoverTarget_.get(); }

  /// The first object from `o` up through its parents with a component that handles `e`.
  static SceneObject* GetEventHandler(SceneObject* o, PointerEvent e);
  /// Sends `e` to every enabled component of `o` that handles it; true when one did.
  static bool Execute(SceneObject* o, PointerEvent e, PointerEventData& d);
  /// Execute on GetEventHandler(o, e); returns the object that took it.
  static SceneObject* ExecuteHierarchy(SceneObject* o, PointerEvent e, PointerEventData& d);

 private:
  enum class Tracking { None, Mouse, Touch };
  void UpdateHover(SceneObject* target);

  Tracking tracking_ = Tracking::None;
  int fingerId_ = -1;
  PointerEventData data_;
  Vector2 lastPosition_;
  Ref<SceneObject> hoverTarget_;
  std::vector<Ref<SceneObject>> entered_;  // the hovered object and its parents, sent Enter
  Vector2 lastMouse_;
  bool mouseMoved_ = false;  // hover by mouse only once a mouse shows signs of life
};

}  // namespace cw
