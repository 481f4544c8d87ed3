/*
 * Handles a press that swaps the selected part, or its whole group in group mode, to the other
 * build layer. OnClick gathers the targets, reverses those on the build layers, then lets
 * FixBackConnections go through the scene's joints, because the swap may have put a carrier behind
 * what it holds.
 */
#include "ui/LayersReversButton.h"

#include <algorithm>
#include <vector>

#include "build/BuildObject.h"
#include "build/ComplexObject.h"
#include "build/ObjectBuilder.h"
#include "game/GameController.h"
#include "mechanisms/Joint.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "ui/ShortMessage.h"
#include "audio/SoundManager.h"

namespace cw {

namespace {

// The build objects the button moves; empty when a grouped selection has no group to move.
std::vector<BuildObject*> Targets(BuildObject* sel) {
  std::vector<BuildObject*> out;
  GameController* gc = GameController::instance();
  Transform* parent = sel->transform()->parent();
  // Outside group mode, or for a part with no parent, the selection moves alone.
  if (!parent || !gc || !gc->isGroupMode) {
    out.push_back(sel);
    return out;
  }
  ComplexObject* group = parent->gameObject()->GetComponent<ComplexObject>();
  if (!group || group->objects.empty()) return out;
  for (const Ref<SceneObject>& member : group->objects) {
    SceneObject* body = member.get();
    if (!body) continue;
    BuildObject* owner = body->GetComponentInParent<BuildObject>();
    // Two members can sit under one BuildObject; listing it twice would reverse it twice.
    if (owner && std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
  }
  return out;
}

}  // namespace

void LayersReversButton::Awake() {
  if (!button) button = GetComponent<Button>();
  if (Button* b = button.get()) {
    Ref<LayersReversButton> self = this;
    listener_ = b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  } else {
    Log::Warn("LayersReversButton %s: no button to listen to", name().c_str());
  }
}

void LayersReversButton::OnDestroy() {
  if (Button* b = button.get()) b->onClick.RemoveListener(listener_);
}

void LayersReversButton::OnClick() {
  SoundManager::Button();
  if (ShortMessage* m = ShortMessage::instance()) m->Message("Change Layer");
  if (BuildObject* sel = ObjectBuilder::selectedObject()) {
    const std::vector<BuildObject*> targets = Targets(sel);
    // Held as Refs and tested again in the loop, so a target that goes away midway is skipped.
    std::vector<Ref<BuildObject>> refs(targets.begin(), targets.end());
    // Counted before the layer filter below: two targets with one off the build layers still pass
    // false.
    const bool one = refs.size() == 1;
    for (const Ref<BuildObject>& r : refs) {
      BuildObject* b = r.get();
      if (!b) continue;
      if (!IsOnBuildLayers(b->type)) continue;
      b->ReverseLayer(one);
      // Must follow ReverseLayer, since it reads the layer the object has now.
      ObjectBuilder::SetOrderByLayer(b->gameObject(), b->gameObject()->layer());
    }
  }
  // Runs even with nothing selected, and covers the whole scene.
  FixBackConnections();
}

void LayersReversButton::FixBackConnections() {
  Scene* s = SceneManager::Current();
  if (!s) return;
  std::vector<Ref<Joint>> joints;
  for (Joint* j : s->FindObjectsOfType<Joint>()) joints.emplace_back(j);
  for (const Ref<Joint>& r : joints) {
    Joint* j = r.get();
    if (!j || !j->IsConnected()) continue;
    SceneObject* from = j->connectedFrom.get();
    SceneObject* to = j->connectedTo.get();
    const float fromZ = from->transform()->position().z;
    const float toZ = to->transform()->position().z;
    // A larger z is farther from the camera: the carrier is behind the body it holds.
    if (!(fromZ > toZ)) continue;
    // With the carrier at z 2 and the other body at z 1, the joint moves to z 1, lets go, and is
    // hinted again with the two bodies' roles exchanged.
    Transform* t = j->transform();
    Vector3 p = t->position();
    p.z = toZ;
    t->SetPosition(p);
    j->Disconnect();
    j->AddHint(to, from);
  }
}

}  // namespace cw
