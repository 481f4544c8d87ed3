/*
 * Supplies the steps a tutorial script strings together: coroutines that put up a message or point
 * at the tools tab, then rest until the player has acted. Finger and masks are switched around
 * those waits.
 */
#include "tutorial/TutorialScript.h"

#include "platform/engine/SceneObject.h"
#include "text/LocalizationText.h"
#include "tutorial/TreaningMessage.h"
#include "tutorial/TutorialFinger.h"
#include "ui/ToolsPanelShowButton.h"

namespace cw {

void TutorialScript::SetMask(SceneObject* newMask) {
  // All go off first, since newMask may itself be in the list.
  for (const Ref<SceneObject>& m : masks)
    if (SceneObject* o = m.get()) o->SetActive(false);
  if (newMask) newMask->SetActive(true);
}

// The waits below poll what the player does: they rest, so a still screen lets the window sleep.
Routine TutorialScript::coShowMessage(std::string message, std::string url) {
  // Cleared before the message appears, so a dismissal after that is not lost.
  isMessageEnd = false;
  TreaningMessage::ShowMessage(message, url);
  while (!isMessageEnd) co_await Rest{};
}

Routine TutorialScript::coOpenToolsPanel() {
  ShowFinger(posToolsButton.get());
  SetMask(touchMaskToolsButton.get());
  for (;;) {
    const ToolsPanelShowButton* tab = ToolsPanelShowButton::instance();
    // Without a tab there is nothing to wait for, so the step ends instead of hanging.
    if (!tab || tab->isOpen) break;
    co_await Rest{};
  }
  HideFinger();
  SetMask(touchMask.get());
}

void TutorialScript::ShowFinger(const RectTransform* target, bool keepRotation) {
  SceneObject* f = finger.get();
  if (!f) return;
  // Placed before it is activated, so it does not appear at its previous target.
  if (auto* pointer = f->GetComponent<TutorialFinger>()) pointer->PlaceOn(target, keepRotation);
  f->SetActive(true);
}

void TutorialScript::HideFinger() {
  if (SceneObject* f = finger.get()) f->SetActive(false);
}

std::string TutorialScript::Text(const std::string& key) { return LocalizationText::GetText(key); }

}  // namespace cw
