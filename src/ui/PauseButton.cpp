/*
 * Builds the round pause button and, on a press, opens the pause dialog through its shared
 * instance. The press does nothing when no dialog exists.
 */
#include "ui/PauseButton.h"

#include "game/GameController.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/MenuStyle.h"
#include "ui/PauseDialog.h"
#include "ui/UIIcon.h"
#include "audio/SoundManager.h"

namespace cw {

void PauseButton::OnButtonClick() {
  // Without a game controller the win test is skipped and the dialog may still open.
  if (GameController* gc = GameController::instance(); gc && gc->isWin) return;
  PauseDialog* p = PauseDialog::instance();
  if (!p || p->isShown()) return;
  SoundManager::Button();
  p->Show(true);
}

PauseButton* PauseButton::Create(Transform* parent) {
  if (!parent) {
    Log::Warn("PauseButton: no canvas to build on");
    return nullptr;
  }
  const float size = MenuStyle::kRoundSize;
  Button* b = UIFactory::CreateButton(parent, "PauseButton", "", {size, size}, MenuStyle::kRoundButton);
  // Anchored to the top-left corner, so the negative y moves the button down from the edge.
  b->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge}, {size, size});
  b->GetComponent<UIImage>()->shape = ImageShape::Circle;
  // Insets of 26 on each side leave a 44 unit icon on the 96 unit button.
  UIIcon::Create(b->transform(), "Icon", IconKind::Pause, MenuStyle::kRoundIcon)
      ->GetComponent<RectTransform>()
      ->Stretch(26, 26, 26, 26);
  return b->gameObject()->AddComponent<PauseButton>();
}

}  // namespace cw
