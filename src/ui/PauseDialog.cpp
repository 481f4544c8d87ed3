/*
 * Runs the pause dialog and carries out the player's choice once it has slid out. The buttons end
 * in Leave, which starts the slide-out and notes a scene in scene2Load; the Dialog's end-of-hide
 * event then calls OnHide, which loads that scene or, if it is empty, stays. The controls page
 * takes another path, through GiveWay.
 */
#include "ui/PauseDialog.h"

#include "audio/SoundManager.h"
#include "core/PlayState.h"
#include "game/GameController.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/ControlsDialog.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "ui/SettingsDialog.h"
#include "ui/UIIcon.h"

namespace cw {

void PauseDialog::Start() {
  // The tutorials play training levels, which have no number a player knows.
  if (GameController::curLevel > 200)
    Localize::Set(levelNumber.get(), "Tutorial");
  else
    Localize::Set(levelNumber.get(), "Level {0}", std::to_string(GameController::curLevel));
  dialog = GetComponent<Dialog>();
  if (Dialog* d = dialog.get()) {
    Ref<PauseDialog> self = this;
    d->pfnOnEndHide.AddListener([self] {
      if (self) self->OnHide();
    });
  } else {
    Log::Warn("PauseDialog: no dialog on %s", name().c_str());
  }
}

// Does nothing until Start has found the Dialog, so the game is never marked paused without a
// dialog to close. shown_ changes at once, not when the slide ends, which is how the button
// handlers ignore presses during the slide-out.
void PauseDialog::Show(bool isShow) {
  Dialog* d = dialog.get();
  if (!d) return;
  shown_ = isShow;
  PlayState::Current().isPaused = isShow;
  d->Show(isShow);
}

void PauseDialog::OnHide() {
  if (!scene2Load.empty()) PlayState::LoadScene(scene2Load);
}

void PauseDialog::Leave(const std::string& scene) {
  // A second button during the slide-out would change where it leads.
  if (!shown_) return;
  SoundManager::Button();
  Show(false);
  scene2Load = scene;
}

// The empty name also replaces any scene noted earlier, so OnHide loads nothing.
void PauseDialog::OnContinue() { Leave(""); }

void PauseDialog::OnRestart() {
  if (!shown_) return;
  // The level afresh with the machine as the player left it: nothing built is thrown away.
  Leave("PlayScene");
}

void PauseDialog::OnExit() { Leave("LevelsScene"); }

void PauseDialog::OnControls() {
  ControlsDialog* c = ControlsDialog::instance();
  // Checked before the sound and the hand-over: without a controls dialog the press leaves this
  // one open.
  if (!shown_ || !c) return;
  SoundManager::Button();
  GiveWay();
  c->Show(true);
}

void PauseDialog::GiveWay() {
  Dialog* d = dialog.get();
  if (!shown_ || !d) return;
  // This slide-out ends in OnHide too; a scene left here would load under the other dialog.
  scene2Load.clear();
  const bool keep = d->lockFader;
  // Raised just for this one Show call, then put back, so that later closings treat the fader as
  // before.
  d->lockFader = true;
  Show(false);
  d->lockFader = keep;
}

PauseDialog* PauseDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "PauseDialog", "Level", {600, 430});
  if (!d) return nullptr;
  PauseDialog* p = d->gameObject()->AddComponent<PauseDialog>();
  p->levelNumber = d->title();
  Ref<PauseDialog> self = p;
  // The inner listener copies self and fn because it outlives Create; the outer references are
  // used only while Create runs.
  auto wire = [&](Button* b, void (PauseDialog::*fn)()) {
    if (b) b->onClick.AddListener([self, fn] {
        if (self) (self.get()->*fn)();
      });
  };

  // The way back into the level is the big one; the ways out sit below it.
  if (Transform* content = d->transform()->Find("Content")) {
    Button* go = UIFactory::CreateButton(content, "ContinueButton", "Continue", {400, 104}, MenuStyle::kPlay);
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 104});
    if (Transform* label = go->transform()->Find("Text")) {
      label->gameObject()->GetComponent<UIText>()->fontSize = 40;
      Localize::Add(label->gameObject()->GetComponent<UIText>());
    }
    UIIcon::AddToButton(go, IconKind::Play, 56);
    wire(go, &PauseDialog::OnContinue);
  }
  Button* restart = d->AddButton("RestartButton", "Restart", MenuStyle::kRestart);
  Button* controls = d->AddButton("ControlsButton", "Controls");
  Button* exit = d->AddButton("ExitButton", "Levels", MenuStyle::kMenu);
  UIIcon::AddToButton(restart, IconKind::Restart, 44);
  UIIcon::AddToButton(exit, IconKind::Levels, 40);
  wire(restart, &PauseDialog::OnRestart);
  wire(exit, &PauseDialog::OnExit);
  wire(controls, &PauseDialog::OnControls);
  // Cancelling counts as Continue, and so is ignored while the dialog is not up.
  d->onCancel = [self] {
    if (self) self->OnContinue();
  };
  SettingsDialog::Create(canvas, p);
  return p;
}

}  // namespace cw
