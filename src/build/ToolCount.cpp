/*
 * Answers from the first count matching the kind: only 0 refuses, so -1 passes as unlimited.
 */
#include "build/ToolCount.h"

#include "platform/engine/Scene.h"

namespace cw {

bool ToolCount::CanBuild(BuildObjectType type) {
  Scene* s = SceneManager::Current();
  if (!s) return true;
  for (const ToolCount* c : s->FindObjectsOfType<ToolCount>(true))
    if (c->type == type) return c->countObjects != 0;
  return true;
}

}  // namespace cw
