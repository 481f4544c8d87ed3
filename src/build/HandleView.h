#pragma once
// Shared by the rotate handle and the scale frame: a set of handle sprites shown, hidden and
// coloured together.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;

class HandleView : public Component {
 public:
  /// Seconds of the colour tweens.
  float duration = 1;
  /// The sprites, in their class's order; missing ones are skipped everywhere.
  std::vector<Ref<SpriteRenderer>> icons;

  /// Switches the scene object of each sprite on or off.
  void Enable(bool isEnable);
  /// Colours each sprite, over `duration` when `isFade`, else at once.
  void SetColor(Color color, bool isFade);

  /// Puts a handle sprite's object at the world point `at`; a line also gets its length (its
  /// x size). A missing sprite is skipped.
  static void Place(const Ref<SpriteRenderer>& handle, Vector3 at, float length = -1);

 protected:
  /// The colour first, then on or off.
  void Show(Color color, bool isFade, bool on);
};

}  // namespace cw
