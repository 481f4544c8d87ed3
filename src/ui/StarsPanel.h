#pragma once
// The stars of the win dialog: the stars won in the run fly into their places one after another,
// each with its sound.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class Graphic;
class Transform;

class StarsPanel : public Component {
 public:
  /// The gold stars in their order; invisible and away from their places until shown.
  std::vector<Ref<Graphic>> goldStars;

  /// Starts coStars with the run's stars (GameController.stars), at most one per gold star.
  void Show();
  Routine coStars(int n);

  /// `count` star places under `parent`, `size` canvas units each, with their gold stars.
  static StarsPanel* Create(Transform* parent, int count, float size);
};

}  // namespace cw
