#pragma once
// Marks an object the slicer may cut. Its outline is its polygon collider's (or box collider's)
// shape; its pieces take its look from its mesh renderer (or sprite colour).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class Sliceable2D : public Component {
 public:
  /// How many random lines an exploding slice cuts the object with.
  int cuts = 4;
  /// How far from the centre of the slice the lines pass, as a share of the object's size.
  float spread = 0.3f;

  /// The outline in the object's local space; empty when it has no polygon or box collider.
  std::vector<Vector2> Outline() const;
};

}  // namespace cw
