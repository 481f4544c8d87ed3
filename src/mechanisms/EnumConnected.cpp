/*
 * Finds a connected group by repeated sweeps over a growing list. Connectors listed on a body lead
 * to the object holding their hinge or fixed joint, and joints on the body itself lead to the body
 * at their other end.
 */
#include "mechanisms/EnumConnected.h"

#include <algorithm>

#include "build/BackPanel.h"
#include "mechanisms/HingeManager.h"
#include "mechanisms/Joint.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

bool EnumConnected::IsBackground(const SceneObject* go) { return go && go->CompareTag(BackPanel::kTag); }

std::vector<SceneObject*> EnumConnected::Enum(SceneObject* from) {
  std::vector<SceneObject*> result;
  if (!IsAlive(from)) return result;
  result.push_back(from);
  auto add = [&result](SceneObject* go) {
    // Only listed bodies are swept, so leaving the panel out also keeps machines joined merely
    // through it apart.
    if (!go || IsBackground(go)) return;
    if (std::find(result.begin(), result.end(), go) == result.end()) result.push_back(go);
  };
  // Sweeps until a sweep finds nothing new; the walk is quadratic, which suits the game's machines.
  for (;;) {
    const std::vector<SceneObject*> previous = result;
    result.assign(1, from);
    for (SceneObject* b : previous) {
      if (const HingeManager* hm = b->GetComponent<HingeManager>())
        for (const Ref<SceneObject>& c : hm->ExtConnections) {
          if (!c) continue;
          const Joint* j = c->GetComponent<Joint>();
          if (!j) continue;
          if (j->hinge)
            add(j->hinge->gameObject());
          else if (j->fixedJoint)
            add(j->fixedJoint->gameObject());
        }
      for (const HingeJoint2D* h : b->GetComponents<HingeJoint2D>())
        if (Rigidbody2D* rb = h->connectedBody()) add(rb->gameObject());
      for (const FixedJoint2D* f : b->GetComponents<FixedJoint2D>())
        if (Rigidbody2D* rb = f->connectedBody()) add(rb->gameObject());
    }
    // Each sweep yields `from` plus the neighbours of the previous list and so loses no body;
    // equal sizes therefore mean equal sets. With links from A to B and B to C, the sizes run 1,
    // 2, 3, 3.
    if (result.size() == previous.size()) return result;
  }
}

}  // namespace cw
