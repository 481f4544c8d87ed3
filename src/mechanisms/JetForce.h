#pragma once
// On each jet: thrust along the jet's own x axis and a visible flame while the machine runs;
// nothing in build mode.
#include <any>

#include "platform/engine/Component.h"

namespace cw {

class ConstantForce2D;
class SceneObject;

class JetForce : public Component {
 public:
  /// Relative force while thrusting.
  static constexpr float kThrust = 100;

  /// The first constant force on the jet or below it, taken at the start.
  Ref<ConstantForce2D> force;
  /// The flame, shown only in simulation.
  Ref<SceneObject> jetFire;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// "eBuildMode" and "eSimulationMode": the payload is ignored; the game controller's mode decides.
  void OnChangeMode(const std::any& arg);

 private:
  bool subscribed_ = false;
};

}  // namespace cw
