#pragma once
// A two-state button: each click flips it and shows one of two views.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class Transform;

class MyToggle : public Component {
 public:
  bool isOn = true;
  /// Shown while on / while off.
  Ref<SceneObject> onView;
  Ref<SceneObject> offView;
  /// Called with the new value after each click, if set.
  std::function<void(bool)> pfnOnValueChange;

  /// Shows onView when on, offView when off.
  void UpdateView();

  /// Registers the click with the button on this object and shows the current view.
  void Start() override;

  /// A round button under `parent` whose "OnView" and "OffView" children show `onText` and
  /// `offText`.
  static MyToggle* Create(Transform* parent, const std::string& name, const std::string& onText,
                          const std::string& offText, Vector2 size = {200, 76});

 private:
  void OnClick();
};

}  // namespace cw
