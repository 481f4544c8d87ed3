/*
 * Decides at the start of a drag which MoveState carries it, the root's own or its group's, and
 * forwards start, updates and stop to that one. OnStart stores the choice and the later steps read
 * it through Current, so a switch of group mode in mid-drag does not change what moves.
 */
#include "build/MoveStateExtension.h"

#include "build/ComplexObject.h"
#include "build/Listener.h"
#include "build/MainIcon.h"
#include "build/MoveState.h"
#include "build/PlayMode.h"
#include "mechanisms/ConnectionManager.h"
#include "mechanisms/HingeManager.h"
#include "platform/log/Log.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void MoveStateExtension::Awake() {
  moveState = GetComponent<MoveState>();
  if (MainIcon* mi = GetComponent<MainIcon>())
    if (mi->icon) mainIcon = mi->icon->gameObject();
  // Needs mainIcon from the step above; without a body the manager stays empty.
  if (SceneObject* body = mainIcon.get()) hingeManager = body->GetComponent<HingeManager>();
  if (!moveState || !mainIcon)
    Log::Warn("MoveStateExtension on '%s': needs MainIcon and MoveState on the root", gameObject()->name().c_str());
}

bool MoveStateExtension::HaveConnections() const {
  return ConnectionManager::HaveConnections(hingeManager.get(), mainIcon.get());
}

MoveState* MoveStateExtension::GroupMoveState() {
  SceneObject* body = mainIcon.get();
  ComplexObject* group = ComplexObject::FindComplexFigure(body);
  // A group is built only when the body is in none yet, so starting a drag can itself create one.
  if (!group) group = ComplexObject::BuildComplexFigre(body);
  complexObject = group;
  return group ? group->GetComponent<MoveState>() : nullptr;
}

void MoveStateExtension::OnStart() {
  isStarndartMove = true;
  moveStateComplexObject.reset();
  if (HaveConnections()) {
    PlayMode* gc = PlayMode::instance();
    // Without a PlayMode this gives true, and the joined part moves alone.
    isStarndartMove = !(gc && gc->isGroupMode);
    if (!isStarndartMove) {
      moveStateComplexObject = GroupMoveState();
      if (MoveState* group = moveStateComplexObject.get()) {
        group->OnStart();
        return;
      }
      // Left false, Current would return the empty group reference and the drag would move
      // nothing.
      isStarndartMove = true;
    }
  }
  if (MoveState* m = moveState.get()) m->OnStart();
}

MoveState* MoveStateExtension::Current() const {
  // If the chosen state is destroyed during the drag this gives null, and updates and stop then do
  // nothing.
  return isStarndartMove ? moveState.get() : moveStateComplexObject.get();
}

void MoveStateExtension::OnUpdate() {
  if (MoveState* m = Current()) m->OnUpdate();
}

void MoveStateExtension::OnStop() {
  if (MoveState* m = Current()) m->OnStop();
}

StateFunctions MoveStateExtension::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &MoveStateExtension::OnStart));
  s.onStop.AddListener(Listener(this, &MoveStateExtension::OnStop));
  s.onUpdate.AddListener(Listener(this, &MoveStateExtension::OnUpdate));
  return s;
}

}  // namespace cw
