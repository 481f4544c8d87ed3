/*
 * Gathers the joints around one object and drives them through their own connect and disconnect
 * calls. Reconect and DisableConnectionts both refill the shared `connections` list through
 * GetConnections, so it holds the result of the latest call only. Reconect then widens to the
 * whole scene through ConnectEmpty.
 */
#include "mechanisms/ConnectionManager.h"

#include "mechanisms/HingeManager.h"
#include "mechanisms/Joint.h"
#include "platform/engine/Scene.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"

namespace cw {

// Duplicates are not removed: a joint both listed on the body and found among the object's
// children appears twice.
std::vector<Joint*> ConnectionManager::GetConnections(SceneObject* gObject) {
  std::vector<Joint*> out;
  if (!IsAlive(gObject)) return out;
  if (const HingeManager* hm = gObject->GetComponentInChildren<HingeManager>())
    for (const Ref<SceneObject>& c : hm->ExtConnections)
      if (c)
        if (Joint* j = c->GetComponent<Joint>()) out.push_back(j);
  for (Joint* j : gObject->GetComponentsInChildren<Joint>()) out.push_back(j);
  return out;
}

void ConnectionManager::Reconect(SceneObject* gObject) {
  connections.clear();
  for (Joint* j : GetConnections(gObject)) connections.emplace_back(j);
  // Refs: a re-evaluation may not destroy a connector, but nothing here relies on that.
  for (const Ref<Joint>& j : std::vector<Ref<Joint>>(connections))
    if (j) j->UpdateConnection();
  ConnectEmpty();
}

void ConnectionManager::DisableConnectionts(SceneObject* gObject) {
  connections.clear();
  for (Joint* j : GetConnections(gObject)) connections.emplace_back(j);
  // The loop walks a copy, so it stays valid even if `connections` changes during a call.
  for (const Ref<Joint>& j : std::vector<Ref<Joint>>(connections))
    if (j) j->Disconnect();
}

void ConnectionManager::ConnectEmpty() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  std::vector<Ref<Joint>> all;
  for (Joint* j : s->FindObjectsOfType<Joint>()) all.emplace_back(j);
  // Both ends are tested just before each call, so a joint completed earlier in this pass is
  // skipped.
  for (const Ref<Joint>& j : all)
    if (j && (!j->connectedFrom || !j->connectedTo)) j->Connect();
}

bool ConnectionManager::HaveConnections(const HingeManager* hingeManager, const SceneObject* mainIcon) {
  if (!IsAlive(hingeManager)) return false;
  for (const Ref<SceneObject>& c : hingeManager->ExtConnections)
    if (c) return true;
  if (!IsAlive(mainIcon)) return false;
  return mainIcon->GetComponent<HingeJoint2D>() != nullptr || mainIcon->GetComponent<FixedJoint2D>() != nullptr;
}

}  // namespace cw
