/*
 * Passes a tap on a page dot to the ScrollMenu as the dot's number; without a ScrollMenu the tap
 * just makes its sound.
 */
#include "ui/PointMenu.h"

#include "platform/ui/Button.h"
#include "ui/ScrollMenu.h"
#include "audio/SoundManager.h"

namespace cw {

void PointMenu::Start() {
  if (Button* b = GetComponent<Button>()) {
    Ref<PointMenu> self = this;
    b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void PointMenu::OnClick() {
  SoundManager::Button();
  if (ScrollMenu* m = ScrollMenu::instance()) m->SetPosition(number);
}

}  // namespace cw
