#pragma once
// One entry of the snapshot taken when a run starts.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cw {

class PlayObject;
class SceneObject;

struct PlayObjectState {
  /// Empty once the object was destroyed during the run.
  Ref<SceneObject> go;
  Ref<PlayObject> po;
  /// World position at the start of the run.
  Vector3 position;
  /// World z rotation in degrees at the start of the run.
  float rotation = 0;
};

}  // namespace cw
