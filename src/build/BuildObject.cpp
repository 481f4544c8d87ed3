#include "build/BuildObject.h"

#include "build/BuildObjectHelper.h"
#include "build/Layers.h"
#include "build/PartRecord.h"
#include "build/ObjectBuilder.h"
#include "build/ZOrder.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "build/PlayMode.h"
#include "core/Messages.h"
#include "mechanisms/ChainController.h"
#include "mechanisms/ConnectionManager.h"
#include "platform/engine/Scene.h"

namespace cw {

BuildObject::BuildObject() { Answer("OnTouch", &BuildObject::OnTouchMessage); }

void BuildObject::OnTouchMessage(const Arg& arg) {
  if (const auto* s = std::any_cast<StateFunctions>(&arg)) OnTouch(*s);
}

void BuildObject::SetLayer(int layer) {
  if (layer == Layers::DefaultLayer) return;
  ObjectBuilder::SetLayer(gameObject(), layer);
}

void BuildObject::ReverseLayer(bool isSelect) {
  const int l = gameObject()->layer();
  if (l == Layers::BuildObjectDown)
    SetLayer(Layers::BuildObjectUp);
  else if (l == Layers::BuildObjectUp)
    SetLayer(Layers::BuildObjectDown);
  gameObject()->SendMessage(isSelect ? "SelectedView" : "UnselectedView");
}

void BuildObject::Destroy() {
  if (Transform* parent = transform()->parent()) {
    // A member takes its whole group with it; a parent that is no build object keeps it.
    if (BuildObject* group = parent->gameObject()->GetComponent<BuildObject>()) ObjectBuilder::Destroy(group);
    return;
  }
  ObjectBuilder::Destroy(this);
}

void BuildObject::OnTouch(const StateFunctions& state) {
  PlayMode* gc = PlayMode::instance();
  if (gc && !gc->isBuildMode) return;
  // In chain mode the touched object is a chain's template and is not manipulated.
  if (PlayMode::isChainMode)
    if (ChainController* chain = ChainController::instance()) {
      gameObject()->SendMessage("UnselectedView");
      chain->RectChain(this);
      return;
    }
  // A press cannot begin while this object's own manipulation still runs; if one does, the old
  // routine ends unfinished, as routines of other objects do in the reset below.
  if (!task_.done()) StopRoutine(task_);
  task_ = StartRoutine(coRuntimeTask(state));
}

void BuildObject::ResetState() {
  const bool wasManipulated = !task_.done();
  StopAllRoutines();
  if (wasManipulated) ReleaseShiftControl();
  gameObject()->SendMessage("UnselectedView");
}

void BuildObject::OnDestroy() {
  // A part trashed while dragged never reaches the end of its routine.
  if (!task_.done()) ReleaseShiftControl();
}

void BuildObject::ReleaseShiftControl() {
  EventManager::SetEvent(eManipulate, false);
}

std::string BuildObject::Serialize() {
  PartRecord* record = GetComponent<PartRecord>();
  return record ? record->Serialize(this) : std::string();
}

bool BuildObject::Deserialize(const std::string& data) {
  if (data.empty()) return true;
  PartRecord* record = GetComponent<PartRecord>();
  if (!record) return true;
  return record->Deserialize(this, data) != nullptr;
}

std::vector<Vector2> BuildObject::GetCorners() const {
  std::vector<Vector2> out;
  out.reserve(cornersTransform.size());
  for (const auto& c : cornersTransform)
    if (c) out.push_back(Vector2(c->transform()->position()));
  return out;
}

Routine BuildObject::coRuntimeTask(StateFunctions state) {
  BuildObjectHelper::ResetAllState(this);
  ObjectBuilder::SetSelectedObject(this);
  state.onStart.Invoke();
  // Only free roots take part in the depth order; a group's members move with it.
  if (!transform()->parent() && type != BuildObjectType::complex)
    if (ZOrder* z = ZOrder::instance()) z->UpInZOrder(gameObject());
  EventManager::SetEvent(eManipulate, true);

  for (;;) {
    InputSystem* input = InputSystem::instance();
    // Without an input system no touch can be going on.
    if (!input || input->isUp()) {
      ReleaseShiftControl();
      // The connectors on a moved or resized body re-join what lies under them now.
      if (IsOnBuildLayers(type))
        ConnectionManager::Reconect(gameObject());
      state.onStop.Invoke();
      if (ZOrder* z = ZOrder::instance()) z->SortInZOrder();
      Messages::Step();
      co_return;
    }
    state.onUpdate.Invoke();
    co_await NextFrame{};
  }
}

}  // namespace cw
