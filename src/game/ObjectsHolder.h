#pragma once
// Snapshot of the movable objects at the start of a run, put back when the run ends.
#include <vector>

#include "core/Singleton.h"
#include "game/PlayObjectState.h"

namespace cw {

class ObjectsHolder : public Singleton<ObjectsHolder> {
 public:
  /// Replaced at each start of a run.
  std::vector<PlayObjectState> playObjects;

  /// Records every active PlayObject (engine order) and switches it to its simulation body type.
  void Save();
  /// Puts every recorded object that still exists back to its build body type, position and
  /// rotation; destroyed ones are skipped, objects not recorded are not touched.
  void Restore();
};

}  // namespace cw
