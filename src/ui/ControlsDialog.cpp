/*
 * Builds the controls page and swaps it with the pause dialog. Create lays out two text columns
 * and the wheel toggle under fixed object names, and Show finds them by those names to fit the
 * texts to touch or to keys and mouse. The back button and cancel both run OnBack, which hides
 * this page and brings the pause dialog back.
 */
#include "ui/ControlsDialog.h"

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "ui/PauseDialog.h"

namespace cw {

void ControlsDialog::Show(bool isShow) {
  // A finger has touched this device: its gestures instead of keys and mouse.
  if (isShow) {
    // Asked at every opening, so a first touch since the last one changes the texts.
    const bool touch = Input::touchScreen();
    if (Transform* content = dialog ? dialog->transform()->Find("Content") : nullptr) {
      if (Transform* k = content->Find("ControlsKeys")) Localize::Set(k->gameObject()->GetComponent<UIText>(), touch ? "Controls.Gestures" : "Controls.Keys");
      if (Transform* a = content->Find("ControlsText"))
        Localize::Set(a->gameObject()->GetComponent<UIText>(), touch ? "Controls.GestureActions" : "Controls.Actions");
      // The wheel is a mouse's.
      if (Transform* w = content->Find("WheelToggle")) w->gameObject()->SetActive(!touch);
    }
  }
  if (Dialog* d = dialog.get()) d->Show(isShow);
}

void ControlsDialog::OnBack() {
  Dialog* d = dialog.get();
  // A second back or cancel after the page has closed does nothing, so the pause dialog is not
  // opened again.
  if (!d || !d->isShown()) return;
  SoundManager::Button();
  // The dimmer and the input lock stay for the pause dialog coming back.
  const bool keep = d->lockFader;
  // Set only around the hiding call, then restored, so other ways of closing keep the dialog's own
  // setting.
  d->lockFader = true;
  d->Show(false);
  d->lockFader = keep;
  if (PauseDialog* p = PauseDialog::instance()) p->Show(true);
}

ControlsDialog* ControlsDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "ControlsDialog", "Controls", {1000, 640});
  if (!d) return nullptr;
  auto* page = d->gameObject()->AddComponent<ControlsDialog>();
  page->dialog = d;
  Transform* content = d->transform()->Find("Content");
  if (!content) {
    Log::Warn("ControlsDialog: the dialog has no content area");
    // The page is still returned, without columns, toggle or back button; null means the dialog
    // itself could not be made.
    return page;
  }
  // Two columns: the keys, and what they do, line by line.
  auto column = [&](const char* name, const std::string& key, float x0, float x1, TextAlign align, Color color) {
    UIText* t = UIFactory::CreateText(content, name, "", 21, {400, 400}, color);
    Localize::Set(t, key);
    RectTransform* r = t->GetComponent<RectTransform>();
    r->SetAnchors({x0, 0}, {x1, 1});
    // The column takes the content's full height less 70 and is raised by half of that, leaving a
    // strip at the bottom for the wheel toggle.
    r->sizeDelta = {0, -70};
    r->anchoredPosition = {0, 35};
    t->alignment = align;
    // A wrapped line would push all lines below it out of step with the other column.
    t->wrap = false;
    // One size for both columns, so each key stays on its action's line.
    t->bestFit = false;
    t->raycastTarget = false;
  };
  column("ControlsKeys", "Controls.Keys", 0, 0.4f, TextAlign::Right, UIStyle::kAccent);
  column("ControlsText", "Controls.Actions", 0.43f, 1, TextAlign::Left, UIStyle::kText);

  // Off unless the stored value is exactly 1, so a player who never chose gets off.
  const bool up = PreferenceStore::GetInt(CameraController::wheelUpZoomsIn, 0) == 1;
  Toggle* wheel = UIFactory::CreateToggle(content, "WheelToggle", "Wheel up zooms in", up, {360, 56});
  wheel->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 28}, {360, 56});
  // Added after the toggle has received its starting value, and saved at once on each change.
  wheel->onValueChanged.AddListener([](bool on) {
    SoundManager::Button();
    PreferenceStore::SetInt(CameraController::wheelUpZoomsIn, on ? 1 : 0);
    PreferenceStore::Save();
  });

  Ref<ControlsDialog> self = page;
  Button* back = d->AddButton("ControlsBackButton", "Back", MenuStyle::kMenu);
  back->onClick.AddListener([self] {
    if (self) self->OnBack();
  });
  d->onCancel = [self] {
    if (self) self->OnBack();
  };
  return page;
}

}  // namespace cw
