#pragma once
// A part button of the tools strip: a pull out of the strip makes a part of its kind already
// being dragged; an optional counter limits how many parts of the kind the level allows.
#include <any>

#include "build/ToolCount.h"

namespace cw {

class ButtonInScroll;
class UIText;

class ToolsButton : public ToolCount {
 public:
  /// The badge that shows the number; without one nothing is counted on screen.
  Ref<SceneObject> counter;
  Ref<UIText> counterText;
  /// The pull recogniser on the same object, taken when created.
  Ref<ButtonInScroll> buttonInScroll;

  /// Listener of the pull: builds the part at the pointer and starts dragging it (build mode only).
  void OnNewObject();
  /// Listeners of the factory's "eOnCreateBuldObject" / "eOnDestroyBuldObject".
  void OnCreateObject(const std::any& arg);
  void OnDestroyObject(const std::any& arg);
  /// Counter badge and interactability from countObjects.
  void UpdateView();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  bool subscribed_ = false;
  int listener_ = 0;
};

}  // namespace cw
