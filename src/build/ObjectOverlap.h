#pragma once
// Base of the placement-error components: one flag, and the message the check before
// simulation shows for it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class ObjectOverlap : public Component {
 public:
  std::string errorMessage = "Error!";

  /// The object is in a wrong position (or, for connectors, unjoined).
  virtual bool IsError() const { return _inError; }
  virtual void SetError(bool isError) { _inError = isError; }
  /// Whether the object overlaps what it must not; the base keeps the flag it was given.
  virtual bool CheckTouching() { return _inError; }

  /// In build mode, re-checks the flag every frame; frozen in simulation.
  void LateUpdate() override;

  /// How deep shapes may meet before they overlap: parts resting exactly on the ground only
  /// touch it. Below Box2D's polygon skin (0.01), so a touch never hides a real overlap.
  static constexpr float kTouchTolerance = 0.005f;
  /// A box of `size` as the queries see it: each side moved in by kTouchTolerance.
  static Vector2 QueryBox(Vector2 size);
  /// A circle's radius as the queries see it.
  static float QueryRadius(float radius);

  /// The layer rule for the player's parts: false on NonOverlap and both build layers, true on
  /// any other layer (the level's shapes, the default layer). The green and glass figures are
  /// left out: they must collide with the parts in a run, yet parts may be placed over them.
  static bool IsTouchable(const SceneObject* go);
  /// The layers IsTouchable counts, as a query mask.
  static int TouchableMask();

 protected:
  bool _inError = false;
};

}  // namespace cw
