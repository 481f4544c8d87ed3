#pragma once
// What a build object asks of the record component on its root; the record kinds, above the
// parts, fill it in.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class BuildObject;

class PartRecord : public Component {
 public:
  /// The record text of `buildObject`; none ("") here.
  virtual std::string Serialize(BuildObject*) { return {}; }
  /// Applies a record text to `buildObject` and returns it; null (and a log line) when the text
  /// cannot be read, the object then left as built. Here nothing is read.
  virtual BuildObject* Deserialize(BuildObject*, const std::string&) { return nullptr; }
};

}  // namespace cw
