#pragma once
// On every joinable body: the connectors whose joint reaches this body as its second body.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace cw {

class HingeManager : public Component {
 public:
  std::vector<Ref<SceneObject>> ExtConnections;
};

}  // namespace cw
