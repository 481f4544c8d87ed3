#include "ui/BuildGroupButtons.h"

#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelTween.h"
#include "ui/ShortMessage.h"

namespace cw {

namespace {

void SetShown(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* so = o.get()) so->SetActive(shown);
}

}  // namespace

void BuildGroupButtons::Awake() { panelTween = GetComponent<PanelTween>(); }

void BuildGroupButtons::Start() {
  started_ = true;
  Subscribe(true);
  for (const Ref<SceneObject>* o :
       {&groupButton, &undoButton, &redoButton, &pauseButton, &layerButton, &recordButton, &saveButton, &loadButton})
    SetShown(*o, true);
  for (const Ref<SceneObject>* o : {&trashButton, &reverseButton, &chainButton, &fixedchainButton}) SetShown(*o, false);
}

void BuildGroupButtons::OnEnable() {
  // Re-enabled after the start: listen again.
  if (started_) Subscribe(true);
}

void BuildGroupButtons::OnDisable() { Subscribe(false); }

void BuildGroupButtons::Subscribe(bool on) {
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on)
    EventManager::Subscribe(ObjectBuilder::eOnSelectObjectChange, {this, &BuildGroupButtons::OnSeletObject});
  else
    EventManager::Unsubscribe(ObjectBuilder::eOnSelectObjectChange, {this, &BuildGroupButtons::OnSeletObject});
}

void BuildGroupButtons::Show(bool isShow) {
  if (PanelTween* p = panelTween.get()) p->Show(isShow);
}

void BuildGroupButtons::OnSeletObject(const std::any& arg) {
  BuildObject* const* boxed = std::any_cast<BuildObject*>(&arg);
  BuildObject* sel = boxed && IsAlive(*boxed) ? *boxed : nullptr;
  shownFor_ = sel;
  if (!sel) {
    OnResetSelection();
    for (const Ref<SceneObject>* o : {&trashButton, &reverseButton, &chainButton, &fixedchainButton})
      SetShown(*o, false);
    for (const Ref<SceneObject>* o : {&recordButton, &saveButton, &loadButton}) SetShown(*o, true);
    return;
  }
  for (const Ref<SceneObject>* o : {&recordButton, &saveButton, &loadButton}) SetShown(*o, false);
  SetShown(trashButton, true);
  const BuildObjectType t = sel->type;
  SetShown(reverseButton, t == BuildObjectType::rectangle || t == BuildObjectType::circle ||
                              t == BuildObjectType::jet || t == BuildObjectType::complex);
  SetShown(chainButton, t == BuildObjectType::rectangle);
  SetShown(fixedchainButton, t == BuildObjectType::rectangle);
  ArrangeSelectionButtons();
}

void BuildGroupButtons::OnResetSelection() {
  if (!GameController::isChainMode) return;
  if (ShortMessage* m = ShortMessage::instance()) m->Message("Chain Mode - Off");
  GameController::isChainMode = false;
}

void BuildGroupButtons::LateUpdate() {
  // The selection went without a selection change (deleted): the toolbar follows.
  if (shownFor_.get() == nullptr && trashButton && trashButton->activeSelf()) OnSeletObject({});
}

void BuildGroupButtons::ArrangeSelectionButtons() {
  std::vector<RectTransform*> shown;
  for (const Ref<SceneObject>* o : {&trashButton, &reverseButton, &chainButton, &fixedchainButton})
    if (SceneObject* so = o->get(); so && so->activeSelf())
      if (RectTransform* rt = so->GetComponent<RectTransform>()) shown.push_back(rt);
  const float first = -selectionSpacing * float(shown.size() - 1) / 2;
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + selectionSpacing * float(i);
}

}  // namespace cw
