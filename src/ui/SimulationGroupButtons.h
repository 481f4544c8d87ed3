#pragma once
// The simulation toolbar: what the player needs while the machine runs; slides in with it.
#include "core/Singleton.h"

namespace cw {

class PanelTween;

class SimulationGroupButtons : public Singleton<SimulationGroupButtons> {
 public:
  /// Taken when created.
  Ref<PanelTween> panelTween;

  void Show(bool isShow);
  void Awake() override;
};

}  // namespace cw
