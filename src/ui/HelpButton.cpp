#include "ui/HelpButton.h"

#include "build/HelpFigure.h"
#include "platform/engine/Scene.h"
#include "ui/UISound.h"

namespace cw {

void HelpButton::OnButtonClick() {
  UISound::Button();
  ShowHelp();
}

void HelpButton::ShowHelp() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  for (HelpFigure* f : s->FindObjectsOfType<HelpFigure>()) f->Show(true);
}

}  // namespace cw
