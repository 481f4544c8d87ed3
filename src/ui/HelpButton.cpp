#include "ui/HelpButton.h"

#include <string>

#include "audio/SoundManager.h"
#include "build/HelpFigure.h"
#include "game/GameController.h"
#include "platform/engine/Scene.h"
#include "text/LocalizationText.h"
#include "ui/ShortMessage.h"

namespace cw {

void HelpButton::OnButtonClick() {
  SoundManager::Button();
  ShowHelp();
}

void HelpButton::ShowHelp() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  for (HelpFigure* f : s->FindObjectsOfType<HelpFigure>()) f->Show(true);
  // A pack level whose star needs a trick says how, in the player's language.
  const GameController* gc = GameController::instance();
  if (!gc || gc->isTutorialScene || gc->isSanboxScene || gc->isCustomPlayScene || gc->isLevelBuilder) return;
  const std::string key = HintKey(GameController::curLevel);
  if (!LocalizationText::Has(key)) return;  // only levels whose star needs a trick have one
  if (ShortMessage* m = ShortMessage::instance()) m->Message(key);
}

std::string HelpButton::HintKey(int level) { return "LevelHint" + std::to_string(level); }

}  // namespace cw
