/*
 * Shows a slot's stored picture when one loads and the empty label otherwise. Start finds the
 * image before its first UpdateView, which needs it as the target to load into. A press hands the
 * dialog's own image to the screenshot code, then opens the dialog for this slot.
 */
#include "ui/SlotIcon.h"

#include "camera/ScreenshotController.h"
#include "persistence/SlotsCommon.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "ui/SandboxSlotDialog.h"
#include "audio/SoundManager.h"

namespace cw {

void SlotIcon::Start() {
  if (SceneObject* s = screen.get()) image = s->GetComponent<UIImage>();
  if (Button* b = GetComponent<Button>()) {
    Ref<SlotIcon> self = this;
    b->onClick.AddListener([self] {
      if (self) self->OnButtonClick();
    });
  }
  UpdateView();
}

void SlotIcon::UpdateView() {
  if (SceneObject* t = textEmpty.get()) t->SetActive(true);
  // Without an image nothing is loaded and the slot counts as empty, so past the return below
  // image is known to be set.
  const bool shown = image && ScreenshotController::LoadScreenshot(image.get(), SlotsCommon::SanboxSlotTexture2FileName(slotNumber));
  if (frame) frame->SetActive(shown);
  if (screen) screen->SetActive(shown);
  if (!shown) return;
  image->color.a = 1;
  if (SceneObject* t = textEmpty.get()) t->SetActive(false);
}

void SlotIcon::OnButtonClick() {
  SoundManager::Button();
  SandboxSlotDialog* dialog = SandboxSlotDialog::instance();
  if (!dialog) return;
  ScreenshotController::TakePicture(480, dialog->nextSolutionImage.get());
  dialog->Show(true, slotNumber);
}

}  // namespace cw
