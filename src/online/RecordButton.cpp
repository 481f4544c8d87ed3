/*
 * Paints the record button from its own interactable flag and GameController::inRecord. Neither is
 * watched: the look changes only when UpdateView runs, as it does on Start and OnEnable.
 */
#include "online/RecordButton.h"

#include "game/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace cw {

void RecordButton::Awake() { button = GetComponent<Button>(); }

void RecordButton::Start() { UpdateView(); }

void RecordButton::OnEnable() { UpdateView(); }

void RecordButton::UpdateView() {
  if (Button* b = button.get()) b->interactable = interactable;
  UIImage* img = image.get();
  if (!img) return;
  if (interactable)
    img->color = GameController::inRecord ? Color(0.92f, 0.2f, 0.2f, 1) : Color::white();
  else
    img->color = Color(0.5f, 0.5f, 0.5f, 1);
}

}  // namespace cw
