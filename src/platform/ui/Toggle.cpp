#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace cw {

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // The group's last toggle on stays on unless the group allows none.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
    bool another = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) another = true;
    if (!another) return;
  }
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* c = graphic.get()) c->SetAlphaMultiplier(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::Update() {
  Selectable::Update();
  // The checkmark may be set or swapped after the value.
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

}  // namespace cw
