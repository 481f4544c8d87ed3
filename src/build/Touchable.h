#pragma once
// A touch handle: a direct child of a build object's root with a collider. A touch on it hands
// the handle's manipulation state to the build object.
#include <cstdint>

#include "build/CallbackList.h"
#include "build/Layers.h"
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"

namespace cw {

class Touchable : public Component {
 public:
  /// The touch router prefers higher priorities, then the nearer handle (smaller z).
  int32_t priority = Layers::touthPriorityLow;
  /// Set in the template: the operations of the state this handle starts.
  CallbackList onStart;
  CallbackList onStop;
  CallbackList onUpdate;
  /// Made from the three lists when the component wakes.
  StateFunctions state;

  void Awake() override;
  /// Sends "OnTouch" with `state` to the components of the handle's parent (the root).
  void OnTouch();
};

}  // namespace cw
