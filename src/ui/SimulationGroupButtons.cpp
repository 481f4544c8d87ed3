/*
 * Passes show and hide requests to the PanelTween on its own object; without one they do nothing.
 */
#include "ui/SimulationGroupButtons.h"

#include "platform/ui/PanelTween.h"

namespace cw {

void SimulationGroupButtons::Awake() { panelTween = GetComponent<PanelTween>(); }

void SimulationGroupButtons::Show(bool isShow) {
  if (PanelTween* p = panelTween.get()) p->Show(isShow);
}

}  // namespace cw
