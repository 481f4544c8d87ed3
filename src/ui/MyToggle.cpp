/*
 * Keeps a flag and two child views in step, flipping both on each click. Start connects the button
 * on the same object to OnClick, which changes the flag, tells the listener and then redraws. Code
 * that sets isOn directly has to call UpdateView itself, and the listener is not told.
 */
#include "ui/MyToggle.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIText.h"
#include "audio/SoundManager.h"

namespace cw {

void MyToggle::Start() {
  if (Button* b = GetComponent<Button>()) {
    Ref<MyToggle> self = this;
    b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  } else {
    Log::Warn("MyToggle %s: no button to listen to", name().c_str());
  }
  UpdateView();
}

void MyToggle::OnClick() {
  SoundManager::Button();
  isOn = !isOn;
  // The callback runs after the flip but before the redraw, so if it sets isOn back, the view
  // shows that final value.
  if (pfnOnValueChange) pfnOnValueChange(isOn);
  UpdateView();
}

void MyToggle::UpdateView() {
  if (onView) onView->SetActive(isOn);
  if (offView) offView->SetActive(!isOn);
}

MyToggle* MyToggle::Create(Transform* parent, const std::string& name, const std::string& onText,
                           const std::string& offText, Vector2 size) {
  // The button's own label is left empty, as the two views carry the text.
  Button* b = UIFactory::CreateButton(parent, name, "", size);
  if (!b) return nullptr;
  Transform* t = b->transform();
  auto view = [&](const char* viewName, const std::string& label) {
    UIText* text = UIFactory::CreateText(t, viewName, label, size.y * 0.42f, size);
    text->GetComponent<RectTransform>()->Stretch(10, 4, 10, 4);
    text->bold = true;
    text->wrap = false;
    text->bestFit = true;
    text->raycastTarget = false;
    text->shadowColor = Color(0, 0, 0, 0.45f);
    text->shadowOffset = {0, -2};
    return text->gameObject();
  };
  MyToggle* tg = b->gameObject()->AddComponent<MyToggle>();
  tg->onView = view("OnView", onText);
  tg->offView = view("OffView", offText);
  // Hides one of the two overlapping views at once rather than leaving both up until Start.
  tg->UpdateView();
  return tg;
}

}  // namespace cw
