#pragma once
// A group: the bodies that hang together with a dragged part, gathered under one root so that
// moving the root moves them all, and framed by four corner sprites. It lives until its root is
// told "UnselectedView", when the members are let go and the group goes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SceneObject;

class ComplexObject : public Component {
 public:
  /// The member bodies, the touched one first.
  std::vector<Ref<SceneObject>> objects;
  Ref<SceneObject> cornerUpLeft, cornerDownLeft, cornerUpRight, cornerDownRight;
  Color cornersSelected;
  Color cornersNormal;

  ComplexObject();

  /// A new group around the body `go` (its root made by the factory from the group template).
  static ComplexObject* BuildComplexFigre(SceneObject* go);
  /// The first group in the scene that holds `go`, or null.
  static ComplexObject* FindComplexFigure(const SceneObject* go);
  bool HaveObject(const SceneObject* go) const;
  /// Takes in every body joined to `go`: highlighted, their roots under the group's root.
  void Enumerate(SceneObject* go);
  /// Puts the frame round the members.
  void UpdateCorners();
  /// The answer to the view message: the members are let go and the group goes.
  void UnselectedView();
  void ShowCornersSelected();
  void ShowCornersNormal();

 private:
  void TweenCorners(Color c);
  bool dissolved_ = false;
};

}  // namespace cw
