/*
 * Numbers the level buttons below this object once, at Awake, starting from 1.
 */
#include "ui/LevelsScreens.h"

#include "platform/engine/SceneObject.h"
#include "ui/LevelsUI.h"

namespace cw {

void LevelsScreens::Awake() {
  int n = 0;
  for (LevelsUI* l : gameObject()->GetComponentsInChildren<LevelsUI>()) l->SetLevelNumber(++n);
}

}  // namespace cw
