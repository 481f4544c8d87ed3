#pragma once
// Remembers the last view state an object showed, so that it can be shown again after an
// error colour covered it.
#include <string>

#include "build/BuildObjectsState.h"
#include "platform/engine/Component.h"

namespace cw {

class ObjectState : public Component {
 public:
  BuildObjectsState objectState = BuildObjectsState::unselected;
  /// The view message that showed it.
  std::string nameFunction = "UnselectedView";

  ObjectState();

  void SelectedView();
  void UnselectedView();
  void MoveView();
  void RotateView();
  void ScaleView();
  /// Sends `nameFunction` again to its own scene object.
  void Restore();

 private:
  void Record(BuildObjectsState s, const char* name);
};

}  // namespace cw
