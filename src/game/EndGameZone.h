#pragma once
// The end zone: the first frame in which the green figure's pivot lies in the zone's box (edges
// included) ends the level, once.
#include "build/LevelGoal.h"
#include "platform/physics/Collider2D.h"

namespace cw {

class GreenFigure;

class EndGameZone : public LevelGoal {
 public:
  /// World box of the zone's box collider, taken when the zone starts.
  Bounds bounds;
  /// The first green figure of the scene when the zone starts (its transform is the pivot);
  /// empty without one, or once it is destroyed.
  Ref<GreenFigure> greenFigure;
  /// Set once the level end has been reported.
  bool isSend = false;
  /// The celebration, activated when the figure arrives.
  Ref<SceneObject> effect;

  void Start() override;
  /// Checks in either mode.
  void Update() override;
};

}  // namespace cw
