#include "tutorial/Localize.h"

#include "platform/engine/Routine.h"
#include "platform/ui/UIText.h"
#include "tutorial/LocalizationText.h"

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
  if (!isUpdated) UpdateText();
}

void Localize::LateStart() {
  if (!isUpdated) UpdateText();
}

void Localize::UpdateText() {
  // Our engine has no 3D text mesh; the UI text is the one kind of text object.
  if (UIText* t = GetComponent<UIText>()) t->text = LocalizationText::GetText(t->text);
  isUpdated = true;
}

UIText* Localize::Add(UIText* text) {
  if (text && !text->GetComponent<Localize>()) text->gameObject()->AddComponent<Localize>();
  return text;
}

}  // namespace cw
