#pragma once
// The motor panel: one switch per motor number, in number order, and the knob. Only the switches
// whose number a motor holds are shown; the knob shows with any of them.
#include <vector>

#include "core/Singleton.h"

namespace cw {

class MotorSwitch;
class SceneObject;

class MotorsPanel : public Singleton<MotorsPanel> {
 public:
  /// The knob's object.
  Ref<SceneObject> motorRotate;
  /// The switch objects, by switch number.
  std::vector<Ref<SceneObject>> motors;

  /// How many motors can be driven at once.
  int motorsCount() const { return static_cast<int>(motors.size()); }

  /// Numbers and colours the switches.
  void Start() override;
  /// Refreshes the view and answers switch `indx` (null outside the panel).
  MotorSwitch* GetSwitch(int indx);
  /// The switch's number, 0 when it is not on the panel.
  int GetIndx(const MotorSwitch* toggle) const;
  void UpdateView();

 private:
  MotorSwitch* SwitchAt(int indx) const;
};

}  // namespace cw
