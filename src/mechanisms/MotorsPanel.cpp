/*
 * Ties each switch to a motor number by its place in `motors` and shows or hides the switch
 * objects and the knob to match what the motors manager reports. Start numbers the switches and
 * then runs UpdateView; GetSwitch runs UpdateView again before its lookup, so its caller sees a
 * current panel.
 */
#include "mechanisms/MotorsPanel.h"

#include "mechanisms/MotorSwitch.h"
#include "mechanisms/MotorsManager.h"
#include "platform/engine/SceneObject.h"

namespace cw {

MotorSwitch* MotorsPanel::SwitchAt(int indx) const {
  if (indx < 0 || indx >= motorsCount()) return nullptr;
  SceneObject* o = motors[static_cast<size_t>(indx)].get();
  // Hidden switches count too.
  return o ? o->GetComponentInChildren<MotorSwitch>(true) : nullptr;
}

void MotorsPanel::Start() {
  for (int i = 0; i < motorsCount(); ++i)
    if (MotorSwitch* s = SwitchAt(i)) s->SetId(i);
  UpdateView();
}

MotorSwitch* MotorsPanel::GetSwitch(int indx) {
  UpdateView();
  return SwitchAt(indx);
}

int MotorsPanel::GetIndx(const MotorSwitch* toggle) const {
  if (!toggle) return 0;
  for (int i = 0; i < motorsCount(); ++i)
    if (SwitchAt(i) == toggle) return i;
  return 0;
}

void MotorsPanel::UpdateView() {
  const MotorsManager* manager = MotorsManager::instance();
  bool any = false;
  for (int i = 0; i < motorsCount(); ++i) {
    SceneObject* o = motors[static_cast<size_t>(i)].get();
    if (!o) continue;
    // Without a manager no number counts as held, so the switches and the knob are all hidden.
    const bool held = manager && manager->MotorStatus(i);
    o->SetActive(held);
    any = any || held;
  }
  // Set once, not hidden first: switching the knob off and on would cancel a press on it.
  if (SceneObject* knob = motorRotate.get()) knob->SetActive(any);
}

}  // namespace cw
