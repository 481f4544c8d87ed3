/*
 * Fades the Graphic on its own object to white, if there is one.
 */
#include "ui/StarInDialog.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UITweens.h"

namespace cw {

void StarInDialog::Show() {
  if (Graphic* g = GetComponent<Graphic>()) UITweens::Color(g, Color::white(), 0.5f);
}

}  // namespace cw
