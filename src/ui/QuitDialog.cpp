/*
 * Asks before quitting: Create puts two buttons on a shared Dialog, and Show, OnYes and OnNo work
 * through the reference it stores. Cancelling the dialog counts as No. Yes only queues SDL_QUIT,
 * so the closing itself happens where events are read.
 */
#include "ui/QuitDialog.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "audio/SoundManager.h"

namespace cw {

void QuitDialog::Show(bool isShow) {
  if (Dialog* d = dialog.get()) d->Show(isShow);
}

void QuitDialog::OnYes() {
  Dialog* d = dialog.get();
  // Acts only while the dialog is up; OnNo has the same guard.
  if (!d || !d->isShown()) return;
  SoundManager::Button();
  d->Show(false);
  SDL_Event e{};
  e.type = SDL_QUIT;
  // SDL_PushEvent returns a negative value on failure; the dialog is already closing by then, so
  // the log is the only trace.
  if (SDL_PushEvent(&e) < 0) Log::Warn("QuitDialog: cannot ask to quit: %s", SDL_GetError());
}

void QuitDialog::OnNo() {
  Dialog* d = dialog.get();
  if (!d || !d->isShown()) return;
  SoundManager::Button();
  d->Show(false);
}

QuitDialog* QuitDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "QuitDialog", "Quit", {560, 360});
  if (!d) return nullptr;
  auto* q = d->gameObject()->AddComponent<QuitDialog>();
  q->dialog = d;
  if (Transform* content = d->transform()->Find("Content")) {
    UIText* t = UIFactory::CreateText(content, "QuitText", "Quit the game?", UIStyle::kBodySize, {480, 100});
    t->GetComponent<RectTransform>()->Stretch();
    t->raycastTarget = false;
  }
  Ref<QuitDialog> self = q;
  Button* no = d->AddButton("QuitNoButton", "No", MenuStyle::kMenu);
  Button* yes = d->AddButton("QuitYesButton", "Yes", MenuStyle::kRestart);
  no->onClick.AddListener([self] {
    if (self) self->OnNo();
  });
  yes->onClick.AddListener([self] {
    if (self) self->OnYes();
  });
  d->onCancel = [self] {
    if (self) self->OnNo();
  };
  return q;
}

}  // namespace cw
