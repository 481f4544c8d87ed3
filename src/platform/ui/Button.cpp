/*
 * Forwards a click to onClick if the button is interactable then.
 */
#include "platform/ui/Button.h"

namespace cw {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace cw
