#pragma once
// Finds the connectors that touch one build object, and takes them apart or re-evaluates them
// after that object was moved or resized.
#include <vector>

#include "platform/engine/Object.h"

namespace cw {

class HingeManager;
class Joint;
class SceneObject;

class ConnectionManager {
 public:
  /// The set gathered by the last Reconect or DisableConnectionts.
  static inline std::vector<Ref<Joint>> connections;

  /// The connectors listed on the object's body, then those it carries (and its own joint).
  static std::vector<Joint*> GetConnections(SceneObject* gObject);
  /// Re-evaluates every connector attached to the object, then gives every unjoined one a try.
  static void Reconect(SceneObject* gObject);
  /// Takes apart every connector attached to the object.
  static void DisableConnectionts(SceneObject* gObject);
  /// Every unjoined connector in the scene tries to join where it lies.
  static void ConnectEmpty();
  /// Whether the body takes part in any joint; false without a HingeManager.
  static bool HaveConnections(const HingeManager* hingeManager, const SceneObject* mainIcon);
};

}  // namespace cw
