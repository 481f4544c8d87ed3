#pragma once
// The resize state of a wheel: dragging a corner of its frame scales the body about its centre,
// keeping x and y scales equal; mass and handles follow.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class BuildScaleIcon;
class MainIcon;
class Rigidbody2D;

class ScaleCircleState : public Component {
 public:
  /// Smallest scale of the wheel's body.
  float minScaleSize = 0.2f;
  /// How much shorter each frame line is than the frame's side.
  float cornerSize = 0.5f;
  /// The previous frame's drag position in the wheel's own axes.
  Vector2 lastInputPosition;
  /// The body's scale without snapping.
  float freeScale = 0;
  /// (±1, ±1): which corner is dragged.
  Vector2 correction{1, 1};
  /// The body's rigid body; taken at each start.
  Ref<Rigidbody2D> rigidBody;
  Ref<BuildScaleIcon> cornersIcon;
  Ref<MainIcon> mainIcon;

  /// Finger travel (in the wheel's axes) that changes the scale by 1.
  static constexpr float kTravelPerScale = 4.17f;
  /// Half the frame's side at scale 1.
  static constexpr float kFrameHalf = 2.5f;

  /// Takes its companions and lays the frame out for the template's scale.
  void Awake() override;

  /// Also called when a wheel record is read, to rebuild frame and mass for its scale.
  /// Lets go of the wheel's connectors and sends "ScaleView".
  void OnStart();
  void OnUpdate();
  /// Sends "SelectedView".
  void OnStop();
  StateFunctions GetState();

  /// The signs of the local offset of `position` from the body (-1 if negative, else 1).
  Vector2 CornerCorrection(Vector2 position) const;
  /// Places the frame around the body by its scale and the root's angle.
  void UpdateView();
  /// r = scale / 2; mass = r × r × π × 1.14.
  void UpdateMass();
  /// Changes the scale by the local finger movement `position`.
  void Scale(Vector2 position);

  /// World to the wheel's axes (by minus the body's angle).
  Vector2 GetPositionByRotate(Vector2 inputPos) const;
  /// The root's axes to world (by plus the root's angle).
  Vector2 ByRotate(Vector2 inputPos) const;

 private:
  Transform* Body() const;
};

}  // namespace cw
