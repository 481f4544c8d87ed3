#pragma once
// The star row of a level button: an empty star for each place, filled ones over the stars won.
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class StarsLevel : public Component {
 public:
  /// The empty and the filled star of each place, equally many.
  std::vector<Ref<SceneObject>> whiteStars;
  std::vector<Ref<SceneObject>> yellowStars;

  /// Every empty star shows; the filled ones only for the first `count` places.
  void SetStars(int count);
};

}  // namespace cw
