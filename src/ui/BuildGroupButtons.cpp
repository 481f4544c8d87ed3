#include "ui/BuildGroupButtons.h"

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "core/EventManager.h"
#include "game/GameController.h"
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
  // Undo and redo stand outside the sliding bar but belong to building all the same. The pause
  // button stays: a run can be paused too.
  SetShown(undoButton, isShow);
  SetShown(redoButton, isShow);
  SetShown(pauseButton, true);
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
  SetShown(reverseButton, IsOnBuildLayers(t) || t == BuildObjectType::complex);
  SetShown(chainButton, t == BuildObjectType::rectangle);
  SetShown(fixedchainButton, t == BuildObjectType::rectangle);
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

}  // namespace cw
