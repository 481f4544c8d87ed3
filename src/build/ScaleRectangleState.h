#pragma once
// The resize state of a block: dragging a corner of its frame grows or shrinks the block in its
// own axes while the opposite corner stays put; collider, mass and handles follow the size.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class BuildRotateIcon;
class BuildScaleIcon;
class MainIcon;
class Rigidbody2D;
class SpriteRenderer;

class ScaleRectangleState : public Component {
 public:
  /// Smallest width and height of the block sprite, world units.
  float minScaleSize = 0.1f;
  /// Gap between the block's edge and its frame.
  float cornerIcoShift = 0.5f;
  /// Length of the rotate handle's stalk.
  float rotateIcoShift = 2;
  /// The previous frame's drag position in the block's own axes about its centre.
  Vector2 lastInputRotatePosition;
  /// The previous frame's drag position, world.
  Vector2 lastInputPositionRaw;
  /// The block's size without snapping.
  Vector2 freeSize;
  /// The body sprite; its drawn size is the block's size. Taken at each start.
  Ref<SpriteRenderer> spriteRenderer;
  /// (±1, ±1): which corner is dragged.
  Vector2 correction{1, 1};
  /// The body's rigid body, or none. Taken at each start.
  Ref<Rigidbody2D> rigidBody;
  Ref<BuildRotateIcon> rotateIcon;
  Ref<BuildScaleIcon> cornersIcon;
  Ref<MainIcon> mainIcon;

  /// Mass per unit of area.
  static constexpr float kDensity = 0.1f;

  /// Takes its companions and lays the handles out for the template's size.
  void Awake() override;

  /// Also called when a block record is read, to rebuild frame, collider and mass for its size.
  /// Lets go of the block's connectors and sends "ScaleView".
  void OnStart();
  void OnUpdate();
  /// Sends "SelectedView".
  void OnStop();
  StateFunctions GetState();

  /// The signs of the local offset of `position` from the body's centre (-1 if negative, else 1).
  Vector2 CornerCorrection(Vector2 position) const;
  /// Places the handles around the body by its size and angle; fits the box collider.
  void UpdateView();
  /// mass = w × h × 0.1; nothing without a rigid body.
  void UpdateMass();
  /// Resizes by the local finger movement `position` and moves the body by the world `fixCenterShift`
  /// (cut on a clamped axis so that the opposite edge stays).
  void Scale(Vector2 position, Vector3 fixCenterShift);

  /// Own axes to world (by the body's angle).
  Vector3 Rotate(Vector3 inputPos) const;
  Vector2 Rotate(Vector2 inputPos) const;
  /// World to own axes.
  Vector2 RotateBack(Vector2 inputPos) const;

 private:
  Transform* Body() const;
  void TakeBody();
};

}  // namespace cw
