/*
 * Builds the credits dialog from the common Dialog panel and leaves its text empty at first. A
 * CreditsDialog on the text's object then sets the localized credits, with the version, when it
 * wakes.
 */
#include "ui/CreditsDialog.h"

#include "audio/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"

namespace cw {

void CreditsDialog::Awake() {
  Localize::Set(GetComponent<UIText>(), "Credits.Text", kVersion);
}

Dialog* CreditsDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "CreditsDialog", "Credits", {640, 470});
  if (!d) return nullptr;
  Transform* content = d->transform()->Find("Content");
  if (!content) {
    Log::Warn("CreditsDialog: the dialog has no content area");
    return d;
  }
  UIText* text = UIFactory::CreateText(content, "CreditsText",
                                       "",
                                       UIStyle::kBodySize, {560, 240}, UIStyle::kSoftText);
  text->GetComponent<RectTransform>()->Stretch();
  text->raycastTarget = false;
  text->bestFit = true;
  Localize::Add(d->title());
  // Goes on the text's own object, because Awake looks for the UIText beside itself.
  text->gameObject()->AddComponent<CreditsDialog>();
  Ref<Dialog> self = d;
  Button* close = d->AddButton("CloseButton", "Close", MenuStyle::kMenu);
  // The Ref is tested at the press, so the listener leaves a dialog that is gone alone.
  close->onClick.AddListener([self] {
    SoundManager::Button();
    if (self) self->Show(false);
  });
  return d;
}

}  // namespace cw
