#pragma once
// Scene-wide operations on all build objects.

namespace cw {

class BuildObject;
class ObjectOverlap;

class BuildObjectHelper {
 public:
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
