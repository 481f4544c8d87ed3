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
