/*
 * A press flips one open flag, shows or hides the tools panel to match and turns the arrow. Awake
 * finds the arrow and hooks the button, Start sets the arrow's first angle without a tween, and
 * later presses go through OnClick to Open or Close.
 */
#include "ui/ToolsPanelShowButton.h"

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "ui/ToolsPanel.h"
#include "audio/SoundManager.h"

namespace cw {

void ToolsPanelShowButton::Awake() {
  // The search begins at the children, so a graphic on this object itself is not taken for the
  // arrow.
  for (Transform* ch : transform()->children()) {
    if (Graphic* g = ch->gameObject()->GetComponentInChildren<Graphic>(true)) {
      image = g;
      break;
    }
  }
  button = GetComponent<Button>();
  if (Button* b = button.get()) {
    Ref<ToolsPanelShowButton> self = this;
    b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  } else {
    Log::Warn("ToolsPanelShowButton %s: no button to listen to", name().c_str());
  }
}

void ToolsPanelShowButton::Start() {
  if (Graphic* g = image.get()) g->transform()->SetLocalRotation(isOpen ? 180.0f : 0.0f);
}

void ToolsPanelShowButton::OnClick() {
  SoundManager::Button();
  if (isOpen)
    Close();
  else
    Open();
}

void ToolsPanelShowButton::Open() {
  isOpen = true;
  if (ToolsPanel* p = ToolsPanel::instance()) p->Show(true);
  TurnArrow(180);
}

void ToolsPanelShowButton::Close() {
  isOpen = false;
  if (ToolsPanel* p = ToolsPanel::instance()) p->Show(false);
  TurnArrow(0);
}

void ToolsPanelShowButton::TurnArrow(float degrees) {
  Graphic* g = image.get();
  if (!g) return;
  TweenManager& tw = scene()->tweens();
  // A turn still running is stopped first; otherwise a quick second press would leave two tweens
  // pulling the same arrow.
  tw.KillAll(g->gameObject());
  tw.RotateZ(g->transform(), degrees, 0.3f);
}

}  // namespace cw
