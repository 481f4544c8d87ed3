#pragma once
// The pool of switch numbers: each motor borrows one while it exists.
#include <vector>

#include "core/Singleton.h"

namespace cw {

class MotorSwitch;

class MotorsManager : public Singleton<MotorsManager> {
 public:
  /// The numbers no motor holds; a freed number goes to the end.
  std::vector<int> freeIndx;

  /// Fills the pool from the panel's switch count.
  void Awake() override;

  /// The switch for a new motor: number `id` when it is free, else the first free one; null
  /// when the pool is empty.
  MotorSwitch* OnNewMotor(int id);
  /// The switch's number on the panel (0 for none).
  int GetIndex(const MotorSwitch* toggle) const;
  /// Gives a number back to the pool and refreshes the panel.
  void OnDeleteMotor(int indx);
  /// True while a motor holds the number.
  bool MotorStatus(int indx) const;
  static bool InList(const std::vector<int>& list, int indx);
  /// Every number free again.
  void ResetMotors();
};

}  // namespace cw
