#pragma once
// The component on the root of every build object: its kind, its number, and the touch entry
// point that runs one manipulation while the finger stays down.
#include <string>
#include <vector>

#include "build/BuildObjectType.h"
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class BuildObject : public Component {
 public:
  /// Published with a bool: true as a part's manipulation begins, false as it ends (the camera
  /// pans under a second finger only meanwhile).
  static inline const std::string eManipulate = "eManipulate";

  BuildObjectType type = BuildObjectType::rectangle;
  /// Number in the last written solution or level; 0 matches no build object (background panel).
  int indx = 0;
  /// Corner handles of the scale frame: right-down, right-up, left-down, left-up. Empty when the
  /// object has no scale frame.
  std::vector<Ref<SceneObject>> cornersTransform;

  BuildObject();

  /// DefaultLayer: nothing; else the layer of the root and of its direct children not on NonOverlap.
  void SetLayer(int layer);
  /// Swaps the root between the two build layers (other layers stay), then sends
  /// "SelectedView" or "UnselectedView".
  void ReverseLayer(bool isSelect);
  /// Destroys the object, or the group it belongs to when the root has a parent.
  void Destroy();
  /// Answers "OnTouch": runs the manipulation routine with this state.
  void OnTouch(const StateFunctions& state);
  /// Stops this object's routines and sends "UnselectedView".
  void ResetState();
  /// The object's record text; empty when it has no record component.
  std::string Serialize();
  /// Applies a record text; an empty text, or no record component, changes nothing.
  /// False when the record cannot be read.
  bool Deserialize(const std::string& data);
  /// World x and y of the corner handles, in their order (empty without a scale frame).
  std::vector<Vector2> GetCorners() const;

  /// The manipulation routine: select, start, update each frame, stop when the touch ends.
  Routine coRuntimeTask(StateFunctions state);
  /// True while a manipulation of this object runs.
  bool inManipulation() const { return !task_.done(); }

  void OnDestroy() override;

 private:
  void OnTouchMessage(const Arg& arg);
  static void ReleaseShiftControl();
  RoutineHandle task_;
};

}  // namespace cw
