/*
 * Fades in the current scene's help figures.
 */
#include "ui/HelpButton.h"

#include "build/HelpFigure.h"
#include "platform/engine/Scene.h"
#include "audio/SoundManager.h"

namespace cw {

void HelpButton::OnButtonClick() {
  SoundManager::Button();
  ShowHelp();
}

// Static, so it can run without a button or its sound; no scene means no action.
void HelpButton::ShowHelp() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  for (HelpFigure* f : s->FindObjectsOfType<HelpFigure>()) f->Show(true);
}

}  // namespace cw
