#pragma once
// Base of the placement-error components: one flag, and the message the check before
// simulation shows for it.
#include <string>

#include "platform/engine/Component.h"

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

  /// The layer rule for the player's parts: false on NonOverlap and both build layers, true on
  /// any other layer (the level's shapes, the default layer).
  static bool IsTouchable(const SceneObject* go);
  /// The layers IsTouchable counts, as a query mask.
  static int TouchableMask();

 protected:
  bool _inError = false;
};

}  // namespace cw
