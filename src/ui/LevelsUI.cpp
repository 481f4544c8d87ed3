/*
 * Drives one level button of the selection screen. Start hooks up the click and paints the button
 * from the current pack, which decides whether the level is locked, open or done. A press asks the
 * pack again, then either shows a toast or records the level and loads the play scene.
 */
#include "ui/LevelsUI.h"

#include <string>

#include "audio/SoundManager.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelsPackManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/MenuStyle.h"
#include "ui/ScreenLoader.h"
#include "ui/ShortMessage.h"
#include "ui/StarsLevel.h"

namespace cw {

// Changes the number and its label only; the lock, stars and colours keep their state until
// UpdateView runs.
void LevelsUI::SetLevelNumber(int n) {
  _levelNumber = n;
  if (SceneObject* t = levelText.get())
    if (UIText* text = t->GetComponent<UIText>()) text->text = std::to_string(n);
}

void LevelsUI::Start() {
  if (Button* b = GetComponent<Button>()) {
    Ref<LevelsUI> self = this;
    b->onClick.AddListener([self] {
      if (self) self->OnLevel();
    });
  }
  UpdateView();
}

// Derives the whole face from one colour, so a state needs just a single entry in MenuStyle.
void LevelsUI::PaintFace(UIImage* face, Color c) {
  if (!face) return;
  face->color = UIFactory::Shade(c, -0.08f);
  face->gradient = true;
  face->gradientTop = UIFactory::Shade(c, 0.18f);
  face->outlineColor = UIFactory::Shade(c, -0.35f);
  face->shadowColor = UIFactory::Shade(c, -0.55f).WithAlpha(0.9f);
}

void LevelsUI::UpdateView() {
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  // Without a pack the level counts as closed, so the button shows its lock.
  const LevelAccessType access = pack ? pack->GetLevelAccess(_levelNumber) : LevelAccessType::close;
  const bool closed = !pack || !pack->IsPlayable(_levelNumber);
  const bool done = access == LevelAccessType::done;

  if (SceneObject* o = doneIco.get()) o->SetActive(done);
  if (SceneObject* o = levelText.get()) {
    o->SetActive(true);
    // A solved level's number moves up to make room for its stars; a locked one's sits under its lock.
    if (RectTransform* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition.y = done ? 16.0f : closed ? -34.0f : 0.0f;
    // An open level has its number at y 0 in size 64, a locked one at -34 in size 36.
    if (UIText* t = o->GetComponent<UIText>()) t->fontSize = closed ? 36.0f : 64.0f;
  }
  if (SceneObject* o = lockIco.get()) {
    o->SetActive(closed);
    if (RectTransform* rt = o->GetComponent<RectTransform>()) rt->anchoredPosition.y = 16;
  }
  if (StarsLevel* s = stars.get()) {
    s->gameObject()->SetActive(done);
    // done implies a pack, as access is close without one, so this dereference needs no null
    // check.
    if (done) s->SetStars(pack->GetLevelStars(_levelNumber));
  }
  // A locked level still answers a tap: it says that it is locked.
  if (Button* b = GetComponent<Button>()) b->SnapTint();
  PaintFace(GetComponent<UIImage>(), closed ? MenuStyle::kClosed : done ? MenuStyle::kDone : MenuStyle::kOpen);
}

void LevelsUI::OnLevel() {
  LevelsPackManager* pack = GameManager::curLevelsPack;
  if (!pack) {
    Log::Warn("LevelsUI: level %d pressed with no pack current", _levelNumber);
    return;
  }
  if (!pack->IsPlayable(_levelNumber)) {
    SoundManager::Button();
    if (ShortMessage* m = ShortMessage::instance())
      m->Message(LocalizationText::Format("Locked", std::to_string(_levelNumber)));
    return;
  }
  // Comes before the sum below, which reads the pack's curLocalLevel: a shift of 20 and local
  // level 3 give curLevel 23. curLevel is in turn set before the play scene is requested.
  pack->SetLastLevel(_levelNumber);
  GameController::curLevel = pack->levelNumberShift + pack->curLocalLevel;
  ScreenLoader::Load("PlayScene");
  SoundManager::Button();
}

}  // namespace cw
