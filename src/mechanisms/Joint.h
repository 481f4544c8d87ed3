#pragma once
// On the root of every bolt, rivet and motor: joins the two bodies under the connector's centre
// with a hinge (bolts, motors) or a fixed joint (rivets), keeps the two-sided record of who is
// joined to whom, and highlights the candidate bodies while the connector is dragged.
#include <any>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Physics2D.h"

namespace cw {

class FixedJoint2D;
class HingeJoint2D;
class Highlight;
class JointConnectionState;
class SceneObject;

class Joint : public Component {
 public:
  /// The torque limit every motor hinge gets.
  static constexpr float kMotorTorqueLimit = 200;

  /// True while dragged: each frame the connector looks for bodies under it.
  bool scanEnable = false;
  /// The body highlights the drag scan has switched on.
  Ref<Highlight> hgFrom, hgTo;
  /// Carries the physics joint and is the connector's parent while joined.
  Ref<SceneObject> connectedFrom;
  /// Its rigid body is the joint's connected body; its HingeManager lists the connector.
  Ref<SceneObject> connectedTo;
  /// The pair remembered during UpdateConnection only.
  Ref<SceneObject> connectedFromPrev, connectedToPrev;
  Ref<HingeJoint2D> hinge;
  Ref<FixedJoint2D> fixedJoint;
  /// Snap distance for wheels, world units, per axis.
  float centerAccuracy = 0.3f;
  /// Motor template: the hinge's motor is on.
  bool isMotor = false;
  /// Turns a motor control value into a speed (degrees per second); not the torque limit.
  float maxMotorTorque = 200;
  /// Rivets: a fixed joint instead of a hinge.
  bool isFixed = false;
  Ref<JointConnectionState> state;

  Joint();
  void Awake() override;
  void Start() override;
  void Update() override;
  /// A connector that goes takes its physics joint with it.
  void OnDestroy() override;

  /// `inputPos` turned by -angle (radians).
  static Vector2 GetPositionByRotate(Vector2 inputPos, float angle);
  /// Joins the two bodies, `from` carrying the joint and the connector; nothing if either is null.
  void AddHint(SceneObject* from, SceneObject* to);
  /// Puts a joined connector where a record read back at `position` would put it on the body
  /// that carries it (its depth in front of that body's), keeping its physics joint: the carrier
  /// moved in depth only.
  void Replace(Vector3 position);
  /// True when `go` is the object of one of the hits' colliders.
  static bool HaveOject(const std::vector<RaycastHit2D>& hits, const SceneObject* go);
  /// True when both remembered bodies are among the colliders at `position`.
  bool CanConnectForPrev(Vector2 position);
  /// The first two joinable bodies at `position`, in query order; both outputs are cleared first.
  bool CanConnect(Vector2 position, SceneObject*& goFrom, SceneObject*& goTo);
  /// Joins at `position` and sets or clears the error flag; false when it could not.
  bool Connect(Vector2 position);
  /// The body of the build object numbered `indx`, or the background panel (also for 0).
  static SceneObject* SceneObjectByIdx(int indx);
  /// Joins the bodies of these numbers, as a record read back names them; a record naming no two
  /// bodies (an unjoined connector) is judged by what lies under it, as a drop is.
  void Connect(int fromIndx, int toIndx);
  /// Detach, come to the front of its layer, join at its own position, show the result.
  void Connect();
  /// Join at its own position and show the result.
  void ConnectHinge();
  /// Lets go of both bodies; the connector stays with the build object that carried it.
  void Disconnect();
  /// Keeps its pair while both bodies still lie under it, else re-joins or goes into error. A
  /// joined connector of a running machine is left as it is.
  void UpdateConnection();
  void ResetHighlits();
  void ScanForConnections(Vector2 position);
  /// "MoveStart": let go and start scanning.
  void MoveStart();
  /// "MoveStop": stop scanning and join what lies under it now.
  void MoveStop();

  /// Both bodies are set.
  bool IsConnected() const { return connectedFrom && connectedTo; }

  /// "eBuildMode" and "eSimulationMode": the connector's own collider (its touch handle) is on only
  /// while building; a running machine does not carry it along.
  void OnChangeMode(const std::any& arg);

 private:
  void SetError(bool isError);
  /// Places the connector on `from` as a join does (depth, a wheel's axle, parent); answers its
  /// position in `from`'s frame.
  Vector2 PlaceOn(SceneObject* from);
  /// Destroys the physics joints and drops the connector from the `to` body's list.
  void ReleaseJoints();
  Vector2 Position2D() const;
  bool subscribed_ = false;
};

}  // namespace cw
