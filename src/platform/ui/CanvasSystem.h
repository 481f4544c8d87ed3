#pragma once
// Lays out and draws the scene's canvases (after the world: order 100) and, before components
// update, sends the pointer to the UI controls. Also the static UI queries: ray cast, pointer
// over UI, and the centre of a named control for scripts.
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"

namespace cw {

class Canvas;
class Graphic;
class RectTransform;

/// A control as a finger meets it: the box it is drawn in and the box a tap finds it in (pixels,
/// origin bottom-left, both clipped to the screen and its scroll view).
struct ControlBox {
  SceneObject* gameObject = nullptr;
  Rect drawn;
  Rect touch;
  Graphic* graphic = nullptr;
  RectTransform* rectTransform = nullptr;
  Canvas* canvas = nullptr;
  size_t order = 0;             ///< drawing order among the scene's UI objects
  bool partlyScrolled = false;  ///< its scroll view shows only a part of it
};

/// One control under a point.
struct RaycastResult {
  SceneObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  RectTransform* rectTransform = nullptr;
  Canvas* canvas = nullptr;
};

class CanvasSystem : public SceneSystem {
 public:
  CanvasSystem() = default;
  explicit CanvasSystem(Scene* scene) : scene_(scene) {}
  int order() const override { return 100; }
  /// Layout, then pointer dispatch.
  void PreUpdate() override;
  void Draw() override;

  EventSystem& eventSystem() { return events_; }
  /// Ray cast in this system's scene.
  std::vector<RaycastResult> Raycast(Vector2 screenPoint) const;
  /// Writes each UI object's Transform from the layout (done before dispatch and drawing).
  void Layout() const;

  /// Graphics under a point in the current scene, top-most first: later siblings over earlier,
  /// higher canvas sorting order over lower. Only active objects, enabled ray-cast targets,
  /// inside their scroll views' clips, and not under a canvas group that lets presses through.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  static bool IsPointerOverUI(Vector2 screenPoint);
  /// On a touch screen, the smallest box in pixels a tap finds a control in: a tap just beside a
  /// smaller control (over nothing, or over what the control is drawn on) goes to it, the boxes
  /// of neighbours meeting halfway (see Controls). 0 (a mouse) leaves hits as drawn. A device setting.
  static float touchTarget;
  /// Shown controls (an object that answers presses, with a ray-cast graphic) in drawing order,
  /// each with the box a tap finds it in.
  std::vector<ControlBox> Controls() const;
  /// True when the object or one above it answers a press, click or drag.
  static bool IsControl(const SceneObject* object);
  /// Centre in pixels (origin bottom-left) of the active UI object named `objectName`, preferring
  /// one whose centre is on screen and not clipped away; false when no active UI object has the name.
  static bool FindControlCenter(std::string_view objectName, Vector2* screenPoint);
  /// The current scene's system, or null.
  static CanvasSystem* Current();

 private:
  Scene* scene() const;
  Scene* scene_ = nullptr;
  EventSystem events_;
};

}  // namespace cw
