#include "mechanisms/MotorsManager.h"

#include <algorithm>

#include "mechanisms/MotorsPanel.h"

namespace cw {

void MotorsManager::Awake() { ResetMotors(); }

void MotorsManager::ResetMotors() {
  freeIndx.clear();
  const MotorsPanel* panel = MotorsPanel::instance();
  const int count = panel ? panel->motorsCount() : 0;
  for (int i = 0; i < count; ++i) freeIndx.push_back(i);
}

bool MotorsManager::InList(const std::vector<int>& list, int indx) {
  return std::find(list.begin(), list.end(), indx) != list.end();
}

MotorSwitch* MotorsManager::OnNewMotor(int id) {
  if (freeIndx.empty()) return nullptr;
  // A motor read back asks for its old number; a taken or unknown one gives the first free.
  if (id == -1 || !InList(freeIndx, id)) id = freeIndx.front();
  freeIndx.erase(std::find(freeIndx.begin(), freeIndx.end(), id));
  MotorsPanel* panel = MotorsPanel::instance();
  return panel ? panel->GetSwitch(id) : nullptr;
}

int MotorsManager::GetIndex(const MotorSwitch* toggle) const {
  const MotorsPanel* panel = MotorsPanel::instance();
  return panel ? panel->GetIndx(toggle) : 0;
}

void MotorsManager::OnDeleteMotor(int indx) {
  const MotorsPanel* panel = MotorsPanel::instance();
  // A number outside the panel, or one already free, would hand one switch to two motors.
  if (indx < 0 || (panel && indx >= panel->motorsCount()) || InList(freeIndx, indx)) return;
  freeIndx.push_back(indx);
  if (MotorsPanel* p = MotorsPanel::instance()) p->UpdateView();
}

bool MotorsManager::MotorStatus(int indx) const { return !InList(freeIndx, indx); }

}  // namespace cw
