#pragma once
// Desktop keys on every screen. Each key presses the control or runs the path its on-screen
// twin uses, so the placement check, the undo ring and the tool counters see it the same way.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class BuildObject;
struct KeyPress;

class KeyboardShortcuts : public Component {
 public:
  /// Published by Escape with a `bool*`: a view over the screen (a help video) that closes sets it
  /// true, and Escape goes no further.
  static inline const std::string eEscapeView = "eEscapeView";

  /// Arrow-key step, world units (with Shift: nudgeBig).
  static constexpr float nudge = 0.1f;
  static constexpr float nudgeBig = 1.0f;
  /// Q/E turn, degrees; the angle snap uses it too.
  static constexpr float rotateStep = 15.0f;
  /// Edits by held keys within this many seconds of each other make one undo step.
  static constexpr float stepDelay = 0.25f;

  void Update() override;
  void OnDestroy() override;

  /// Moves the selected part's root by `d` and turns it by `deg` about its body, as one edit
  /// ends: connectors let go first and re-join what lies under them afterwards.
  static void EditSelected(Vector2 d, float deg);

 private:
  void OnKey(const KeyPress& k);
  void Escape();
  /// A press (or repeat) that changes the machine: only in build mode with nothing held down.
  bool CanEdit() const;
  void FlushStep();
  bool pendingStep_ = false;
  float lastEdit_ = 0;
};

}  // namespace cw
