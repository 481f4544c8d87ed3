#pragma once
// The view of a group: passes the view messages on to the blocks and wheels among its members and
// colours the group's own sprite.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class BuildObject;
class SpriteRenderer;

class ComplexView : public Component {
 public:
  /// The group's own sprite.
  Ref<SpriteRenderer> icon;
  /// The build objects under the group's root at the last view message.
  std::vector<Ref<BuildObject>> childObjects;
  /// Seconds of the sprite's colour tween.
  float duration = 1;

  ComplexView();

  void MoveView();
  void RotateView();
  void ScaleView();
  void SelectedView();
  void UnselectedView();
  /// Sends `state` to every block and wheel under the group's root.
  void UpdateChildView(const std::string& state);
  /// 0 on the front build layer, else 1 (a group is on NonOverlap: always 1).
  int ByLayer() const;

 private:
  void TweenIcon(bool selected);
};

}  // namespace cw
