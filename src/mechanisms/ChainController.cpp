#include "mechanisms/ChainController.h"

#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/ObjectBuilder.h"
#include "build/ZOrder.h"
#include "core/EventManager.h"
#include "core/InputEventData.h"
#include "core/InputSystem.h"
#include "build/PlayMode.h"
#include "build/ToolCount.h"
#include "core/Messages.h"
#include "mechanisms/Joint.h"
#include "platform/engine/Scene.h"

namespace cw {

void ChainController::RectChain(BuildObject* rectObject) {
  if (!IsAlive(rectObject)) return;
  if (PlayMode* gc = PlayMode::instance(); gc && !gc->isBuildMode) return;
  if (drawing_) StopChain();
  EventManager::Subscribe(InputSystem::eOnInput, {this, &ChainController::OnInput});
  drawing_ = true;
  linksLaid_ = 0;
  chainRectObject = rectObject;
  rectFrom = rectObject->gameObject();

  // The depth order is packed and held while the chain is drawn, so the links' depths stay as
  // they are laid; the copy that follows the finger goes on top of the template's layer.
  ZOrder* z = ZOrder::instance();
  if (z) {
    z->SortInZOrder();
    z->lockZOrder = true;
    curZPos = rectObject->gameObject()->layer() == Layers::BuildObjectUp ? z->curTopUp : z->curTopDown;
  }
  BuildObject* copy = MakeClone(rectObject);
  rectTo = copy ? copy->gameObject() : nullptr;
  if (!copy) {
    // Not a single block is left to lay.
    StopChain();
    return;
  }
  trackChain = std::make_unique<TrackChain>(rectFrom.get(), rectTo.get());
  SetMoveView(rectTo.get(), true);
}

void ChainController::OnInput(const std::any& arg) {
  const auto* e = std::any_cast<InputEventData>(&arg);
  if (!e || !drawing_) return;
  PlayMode* gc = PlayMode::instance();
  if (gc && !gc->isBuildMode) return;
  if (e->type == InputEventType::onUp || e->type == InputEventType::onDown)
    StopChain();
  else if (e->type == InputEventType::onMove)
    OnInputMove(e->position);
}

void ChainController::OnInputMove(Vector2 position) {
  TrackChain* track = trackChain.get();
  SceneObject* to = rectTo.get();
  SceneObject* from = rectFrom.get();
  ObjectBuilder* builder = ObjectBuilder::instance();
  if (!track || !to || !from || !builder) return;
  if (!track->Update(position)) return;
  // The level's tool counts hold for chains too: no joint left, no link.
  const BuildObjectType jointKind = isFixed ? BuildObjectType::rivet : BuildObjectType::bolt;
  if (!ToolCount::CanBuild(jointKind)) return;

  connectionPoint = track->GetConnectionPoint();
  SetMoveView(to, true);
  const Vector2 next = track->GetNextPosition();
  // Each link 0.01 in front of the one before.
  to->transform()->SetPosition({next.x, next.y, from->transform()->position().z - 0.01f});

  if (BuildObject* joint = builder->Build(jointKind)) {
    joint->transform()->SetPosition({connectionPoint.x, connectionPoint.y, curZPos});
    if (Joint* j = joint->GetComponent<Joint>()) j->Connect();
  }
  ++linksLaid_;

  rectFrom = to;
  BuildObject* copy = MakeClone(chainRectObject.get());
  rectTo = copy ? copy->gameObject() : nullptr;
  if (SceneObject* c = rectTo.get()) {
    const float cz = c->transform()->position().z;
    c->transform()->SetPosition({position.x, position.y, cz});
  }
  track->NextChain(rectTo.get(), connectionPoint);
  SetUnselected(rectFrom.get());
  SetUnselected(rectTo.get());
  SetMoveView(rectTo.get(), true);
}

void ChainController::StopChain() {
  EventManager::Unsubscribe(InputSystem::eOnInput, {this, &ChainController::OnInput});
  const bool wasDrawing = drawing_;
  drawing_ = false;
  if (trackChain) trackChain->StopChain();
  trackChain.reset();
  rectTo = nullptr;
  if (ZOrder* z = ZOrder::instance()) {
    z->lockZOrder = false;
    // The links were laid in front of one another; the bands are packed again as after a touch.
    z->SortInZOrder();
  }
  PlayMode::isChainMode = false;
  EventManager::SetEvent(eChainEnd);
  // The template was drawn unselected with the first link: it is not the selection any more
  // either, so the toolbar (its trash) does not act on it.
  if (wasDrawing && linksLaid_ > 0 && ObjectBuilder::selectedObject() == chainRectObject.get())
    ObjectBuilder::SetSelectedObject(nullptr);
  // One drawn chain is one undo step.
  if (wasDrawing && linksLaid_ > 0) Messages::Step();
}

BuildObject* ChainController::MakeClone(BuildObject* rectObject) {
  if (!IsAlive(rectObject) || !ToolCount::CanBuild(rectObject->type)) return nullptr;
  ObjectBuilder* builder = ObjectBuilder::instance();
  BuildObject* copy = builder ? builder->BuildClone(rectObject) : nullptr;
  if (!copy) return nullptr;
  // The record put it over the template; it comes to the top of the layer.
  const Vector3 p = copy->transform()->position();
  copy->transform()->SetPosition({p.x, p.y, NextZ()});
  return copy;
}

void ChainController::SetMoveView(SceneObject* go, bool isMove) {
  if (isMove && IsAlive(go)) go->SendMessage("MoveView");
}

void ChainController::SetUnselected(SceneObject* obj) {
  if (IsAlive(obj)) obj->SendMessage("UnselectedView");
}

float ChainController::NextZ() {
  curZPos -= 0.01f;
  return curZPos;
}

void ChainController::OnDestroy() {
  EventManager::Unsubscribe(InputSystem::eOnInput, {this, &ChainController::OnInput});
  if (ZOrder* z = ZOrder::instance()) z->lockZOrder = false;
}

}  // namespace cw
