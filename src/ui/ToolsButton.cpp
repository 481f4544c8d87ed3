#include "ui/ToolsButton.h"

#include <string>

#include "build/BuildObject.h"
#include "build/MoveState.h"
#include "build/ObjectBuilder.h"
#include "build/Touchable.h"
#include "build/ZOrder.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "persistence/SerializeRectangle.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/UIText.h"
#include "ui/ButtonInScroll.h"


namespace cw {

namespace {

// The pointer form of any_cast gives null for another type instead of throwing. The result points
// into arg and must not outlive it.
const BuildObjectType* KindOf(const std::any& arg) { return std::any_cast<BuildObjectType>(&arg); }

// The state a finger on the part's body would start: its move.
StateFunctions MoveStateOf(BuildObject* bo) {
  // The part's own MoveState wins; otherwise the first direct child with a Touchable decides, and
  // with neither the state is empty.
  if (MoveState* m = bo->GetComponent<MoveState>()) return m->GetState();
  for (Transform* ch : bo->transform()->children())
    if (Touchable* t = ch->gameObject()->GetComponent<Touchable>()) return t->state;
  return {};
}

}  // namespace

void ToolsButton::Awake() {
  buttonInScroll = GetComponent<ButtonInScroll>();
  if (ButtonInScroll* b = buttonInScroll.get()) {
    Ref<ToolsButton> self = this;
    listener_ = b->onNewElement.AddListener([self] {
      if (self) self->OnNewObject();
    });
  }
}

void ToolsButton::OnEnable() {
  // The flag keeps the subscriptions single, and lets OnDestroy call OnDisable again after a
  // normal disable.
  if (subscribed_) return;
  EventManager::Subscribe(ObjectBuilder::eOnCreateBuldObject, {this, &ToolsButton::OnCreateObject});
  EventManager::Subscribe(ObjectBuilder::eOnDestroyBuldObject, {this, &ToolsButton::OnDestroyObject});
  subscribed_ = true;
}

void ToolsButton::OnDisable() {
  if (!subscribed_) return;
  EventManager::Unsubscribe(ObjectBuilder::eOnCreateBuldObject, {this, &ToolsButton::OnCreateObject});
  EventManager::Unsubscribe(ObjectBuilder::eOnDestroyBuldObject, {this, &ToolsButton::OnDestroyObject});
  subscribed_ = false;
}

void ToolsButton::Start() { UpdateView(); }

void ToolsButton::OnCreateObject(const std::any& arg) {
  const BuildObjectType* kind = KindOf(arg);
  if (!kind) return;
  // Stops at 0, since one step further would be -1, which means no limit.
  if (*kind == type && countObjects > 0) --countObjects;
  UpdateView();
}

void ToolsButton::OnDestroyObject(const std::any& arg) {
  const BuildObjectType* kind = KindOf(arg);
  if (!kind) return;
  // A limited count grows back even from 0, while -1 stays -1.
  if (*kind == type && countObjects >= 0) ++countObjects;
  UpdateView();
}

void ToolsButton::UpdateView() {
  if (!counter) return;
  ButtonInScroll* b = buttonInScroll.get();
  if (countObjects < 0) {
    counter->SetActive(false);
    if (b) b->interactable(true);
    return;
  }
  counter->SetActive(true);
  if (UIText* t = counterText.get()) t->text = std::to_string(countObjects);
  if (b) b->interactable(countObjects != 0);
}

void ToolsButton::OnNewObject() {
  // A pull caught while the strip slides away must not drop a part into the running machine.
  if (GameController* gc = GameController::instance(); gc && !gc->isBuildMode) return;
  ObjectBuilder* builder = ObjectBuilder::instance();
  if (!builder) {
    Log::Warn("ToolsButton %s: no factory in the scene", name().c_str());
    return;
  }
  // A new part of the selected part's kind copies its size and angle.
  std::string data;
  if (BuildObject* sel = ObjectBuilder::selectedObject(); sel && sel->type == type) data = sel->Serialize();

  BuildObject* bo = builder->Build(type);
  if (!bo) return;
  Ref<BuildObject> made = bo;
  const int layer = bo->gameObject()->layer();
  const Vector3 position = bo->transform()->position();

  if (ZOrder* z = ZOrder::instance()) z->UpInZOrder(bo->gameObject());
  // The copy keeps the selected part's shape, not its place or its layer.
  bo->Deserialize(data);
  if (!made) return;
  bo->transform()->SetPosition(position);
  bo->SetLayer(layer);
  // The template's block may be longer than this level allows: it comes out at the limit.
  if (type == BuildObjectType::rectangle) SerializeRectangle::FitWithin(bo, builder->longestBlock);

  bo->OnTouch(MoveStateOf(bo));
}

}  // namespace cw
