/*
 * Walks the current scene's components to bring build objects to rest, find the first placement
 * error or make bodies static. Without a scene these walks are skipped, but ResetAllState still
 * clears the selection. That clearing comes last, so a caller that wants a selection sets it
 * afterwards, as BuildObject::coRuntimeTask does.
 */
#include "build/BuildObjectHelper.h"

#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "core/EventManager.h"
#include "mechanisms/Joint.h"
#include "core/Messages.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

void BuildObjectHelper::ResetAllState(BuildObject* excluded) {
  Scene* s = SceneManager::Current();
  if (s) {
    // The group that holds the excluded object stays as it is too.
    BuildObject* holder = nullptr;
    if (IsAlive(excluded))
      if (Transform* p = excluded->transform()->parent()) holder = p->gameObject()->GetComponent<BuildObject>();
    for (BuildObject* b : s->FindObjectsOfType<BuildObject>()) {
      Ref<BuildObject> keep(b);
      if (!keep || b == excluded || (holder && b == holder)) continue;
      b->ResetState();
    }
    // Every connector re-evaluates its bodies.
    std::vector<Ref<Joint>> joints;
    // Collected as Refs before the first update, so a joint destroyed by an earlier one's update
    // tests false and is skipped.
    for (Joint* j : s->FindObjectsOfType<Joint>()) joints.emplace_back(j);
    for (const Ref<Joint>& j : joints)
      if (j) j->UpdateConnection();
  }
  ObjectBuilder::SetSelectedObject(nullptr);
}

ObjectOverlap* BuildObjectHelper::FirstError() {
  Scene* s = SceneManager::Current();
  if (!s) return nullptr;
  for (ObjectOverlap* o : s->FindObjectsOfType<ObjectOverlap>())
    if (o->IsError()) return o;
  return nullptr;
}

bool BuildObjectHelper::CheckForErrors() {
  // One error per check: with two parts in error, the second can surface only at a later check,
  // once the first is cured.
  if (ObjectOverlap* o = FirstError()) {
    Log::Info("placement error: %s", o->errorMessage.c_str());
    Messages::Error(o->errorMessage);
    const Vector3 p = o->transform()->position();
    EventManager::SetEvent(eShowPlacementError, Vector2(p.x, p.y));
    ObjectBuilder::SetSelectedObject(o->GetComponent<BuildObject>());
    return true;
  }
  return false;
}

void BuildObjectHelper::FreezeAll() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  for (Rigidbody2D* rb : s->FindObjectsOfType<Rigidbody2D>(true)) rb->SetBodyType(Rigidbody2D::BodyType::Static);
}

}  // namespace cw
