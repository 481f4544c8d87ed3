#pragma once
// How many parts of one kind the level still allows, as the strip's part button keeps it. Code
// that builds parts by itself (a chain's links) asks it first.
#include "build/BuildObjectType.h"
#include "platform/engine/Component.h"

namespace cw {

class ToolCount : public Component {
 public:
  BuildObjectType type = BuildObjectType::rectangle;
  /// Parts of this kind still allowed; -1 means no limit.
  int countObjects = -1;

  /// False when the scene's count for the kind has no part of it left; a kind without one is not
  /// limited.
  static bool CanBuild(BuildObjectType type);
};

}  // namespace cw
