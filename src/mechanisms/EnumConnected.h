#pragma once
// Collects the bodies that hang together through connectors; the background panel never joins in.
#include <vector>

namespace cw {

class SceneObject;

class EnumConnected {
 public:
  /// `from` first, then every body joined to it directly or through others.
  static std::vector<SceneObject*> Enum(SceneObject* from);
  /// Tagged "BackgroundPanel".
  static bool IsBackground(const SceneObject* go);
};

}  // namespace cw
