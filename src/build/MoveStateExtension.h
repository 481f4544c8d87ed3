#pragma once
// What a part's body handle starts: a move of the part alone, or, in group mode when the part
// is joined to others, a move of its whole group.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"

namespace cw {

class ComplexObject;
class HingeManager;
class MoveState;

class MoveStateExtension : public Component {
 public:
  /// The body (the object of the root's MainIcon icon), taken when created.
  Ref<SceneObject> mainIcon;
  /// The body's joined connectors, taken when created; none means no connections.
  Ref<HingeManager> hingeManager;
  /// True: this drag moves the object alone; false: it moves its group.
  bool isStarndartMove = true;
  /// The MoveState on the same root, taken when created.
  Ref<MoveState> moveState;
  /// The group being moved, or none.
  Ref<ComplexObject> complexObject;
  /// The MoveState of that group's root.
  Ref<MoveState> moveStateComplexObject;

  void Awake() override;

  void OnStart();
  void OnUpdate();
  void OnStop();
  /// A new state whose three lists call this component's operations.
  StateFunctions GetState();

  /// The body has joined connectors: listed ones, or a hinge or fixed joint of its own.
  bool HaveConnections() const;

 private:
  /// The MoveState of the group that holds the body, found or built; none when the group could
  /// not be made, and then the drag stays a plain move.
  MoveState* GroupMoveState();
  MoveState* Current() const;
};

}  // namespace cw
