#include "game/ObjectsHolder.h"

#include "game/PlayObject.h"
#include "platform/engine/Scene.h"

namespace cw {

void ObjectsHolder::Save() {
  Scene* s = scene();
  if (!s) return;
  std::vector<PlayObject*> found = s->FindObjectsOfType<PlayObject>();
  std::vector<PlayObjectState> states;
  states.reserve(found.size());
  // Record everything before any body moves, so the snapshot is of one instant.
  for (PlayObject* po : found) {
    Transform* t = po->transform();
    states.push_back(PlayObjectState{po->gameObject(), po, t->position(), t->eulerZ()});
  }
  playObjects = std::move(states);
  for (PlayObjectState& st : playObjects)
    if (st.po) st.po->Activate(true);
}

void ObjectsHolder::Restore() {
  for (PlayObjectState& st : playObjects) {
    SceneObject* go = st.go.get();
    if (!go) continue;  // knocked out during the run
    // Static first, so the body follows the transform instead of driving it.
    if (st.po) st.po->Activate(false);
    go->transform()->SetPosition(st.position);
    go->transform()->SetRotation(st.rotation);
  }
}

}  // namespace cw
