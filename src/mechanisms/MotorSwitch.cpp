#include "mechanisms/MotorSwitch.h"

#include "build/ColorSheme.h"
#include "core/EventManager.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/PanelTween.h"
#include "audio/SoundManager.h"

namespace cw {

void MotorSwitch::Awake() {
  if (!button) button = GetComponent<Button>();
  if (!image) image = GetComponent<UIImage>();
  if (Button* b = button.get()) clickId_ = b->onClick.AddListener([this] { OnClick(); });
}

void MotorSwitch::SetId(int id) {
  id_ = id;
  const auto& colours = ColorSheme::Current().motors;
  if (UIImage* img = image.get())
    if (id >= 0 && static_cast<size_t>(id) < colours.size()) img->color = colours[static_cast<size_t>(id)].WithAlpha(img->color.a);
}

void MotorSwitch::SetState(bool on) {
  state_ = on;
  if (PanelTween* pin = pinTween.get()) {
    // A quick second click turns the slide round instead of racing it.
    if (auto* rt = pin->GetComponent<RectTransform>()) scene()->tweens().KillAll(rt);
    pin->Show(on);
    // An off switch is see-through: its pin fades as it slides in, so it does not show through.
    if (UIImage* look = pin->GetComponent<UIImage>()) {
      scene()->tweens().KillAll(look);
      UITweens::Alpha(look, on ? 1.0f : 0.0f, duration);
    }
  }
  if (UIImage* img = image.get()) {
    scene()->tweens().KillAll(img);
    UITweens::Alpha(img, on ? 1.0f : 0.5f, duration);
  }
}

void MotorSwitch::OnClick() {
  SoundManager::Button();
  SetState(!state_);
  EventManager::SetEvent(eMotorSwitch, state_);
  onValueChanged.Invoke(state_);
}

}  // namespace cw
