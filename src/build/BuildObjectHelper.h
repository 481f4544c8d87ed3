#pragma once
// Scene-wide operations on all build objects.

#include <string>

namespace cw {

class BuildObject;
class ObjectOverlap;

class BuildObjectHelper {
 public:
  /// Published with the Vector2 of a placement error the check refused a run for (the camera
  /// glides there).
  static inline const std::string eShowPlacementError = "eShowPlacementError";

  /// Every build object back to rest, except `excluded` and the group holding it; clears the selection.
  static void ResetAllState(BuildObject* excluded);
  /// True when some object is in placement error: the first one is reported, the camera moves
  /// to it and it becomes the selection.
  static bool CheckForErrors();
  /// The first placement-error component in error, in the scene's order; null when none is.
  static ObjectOverlap* FirstError();
  /// Makes every rigid body in the scene static.
  static void FreezeAll();
};

}  // namespace cw
