#pragma once
// Base of scene-wide controller components, reached through a static instance.
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"

namespace cw {

template <class T>
class Singleton : public Component {
 public:
  /// The first active T of the loaded scene, or null; never creates one.
  static T* instance() {
    if (!_instance) {
      Scene* s = SceneManager::Current();
      _instance = s ? s->FindObjectOfType<T>() : nullptr;
    }
    return _instance.get();
  }

 private:
  static inline Ref<T> _instance;
};

}  // namespace cw
