#include "text/Localize.h"

#include "platform/engine/Routine.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"

namespace cw {

namespace {

Routine coLateStart(Localize* self) {
  co_await Seconds{0.1f};
  self->LateStart();
}

}  // namespace

void Localize::OnEnable() {
  if (!isUpdated) StartRoutine(coLateStart(this));
}

void Localize::LateUpdate() {
  if (!isUpdated) {
    UpdateText();
    return;
  }
  if (revision_ == LocalizationText::revision()) return;
  UIText* t = GetComponent<UIText>();
  // Code that has put its own text there since owns it.
  if (t && !key_.empty() && t->text == applied_) Apply(t);
  revision_ = LocalizationText::revision();
}

void Localize::Apply(UIText* t) {
  t->text = arg_.empty() ? LocalizationText::GetText(key_) : LocalizationText::Format(key_, arg_);
  applied_ = t->text;
  revision_ = LocalizationText::revision();
}

void Localize::LateStart() {
  if (!isUpdated) UpdateText();
}

void Localize::UpdateText() {
  // Our engine has no 3D text mesh; the UI text is the one kind of text object.
  if (UIText* t = GetComponent<UIText>()) {
    // A text that code has already put into the language stays as it is.
    if (!LocalizationText::Has(t->text) && LocalizationText::IsText(t->text)) {
      isUpdated = true;
      key_.clear();
      return;
    }
    key_ = t->text;
    arg_.clear();
    Apply(t);
  }
  isUpdated = true;
}

UIText* Localize::Add(UIText* text) {
  if (text && !text->GetComponent<Localize>()) text->gameObject()->AddComponent<Localize>();
  return text;
}

UIText* Localize::Set(UIText* text, const std::string& key, const std::string& arg) {
  if (!text) return nullptr;
  Localize* l = text->GetComponent<Localize>();
  if (!l) l = text->gameObject()->AddComponent<Localize>();
  l->key_ = key;
  l->arg_ = arg;
  l->isUpdated = true;
  l->Apply(text);
  return text;
}

}  // namespace cw
