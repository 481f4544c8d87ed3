#include "build/ObjectBuilder.h"

#include <vector>

#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/ObjectOverlap.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "build/PlayMode.h"
#include "core/Messages.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"

namespace cw {

void ObjectBuilder::SetSelectedObject(BuildObject* b) {
  selected_ = b;
  if (BuildObject* now = selected_.get())
    EventManager::SetEvent(eOnSelectObjectChange, now);
  else
    EventManager::SetEvent(eOnSelectObjectChange, {});
}

std::array<std::string, kBuildObjectTypeCount> ObjectBuilder::TemplatesOfKinds() {
  std::array<std::string, kBuildObjectTypeCount> out;
  for (const KindRow& k : kinds::kTable) out[Slot(k.type)] = k.templ;
  return out;
}

const std::string& ObjectBuilder::TemplateOf(BuildObjectType type) const {
  static const std::string none;
  return FindKind(type) ? templates[Slot(type)] : none;
}

BuildObject* ObjectBuilder::Build(BuildObjectType type) {
  const std::string& templ = TemplateOf(type);
  if (templ.empty()) {
    Log::Error("ObjectBuilder: no template for kind %s", BuildObjectTypeName(type).c_str());
    return nullptr;
  }
  SceneObject* go = Build(templ, GetLayer(type));
  return go ? go->GetComponent<BuildObject>() : nullptr;
}

SceneObject* ObjectBuilder::Build(const std::string& templateName, int layer) {
  Scene* s = scene() ? scene() : SceneManager::Current();
  if (templateName.empty() || !Templates::Has(templateName) || !s) {
    Log::Error("ObjectBuilder: no template '%s'", templateName.c_str());
    return nullptr;
  }
  SceneObject* go = s->Instantiate(templateName);
  if (!go) {
    Log::Error("ObjectBuilder: template '%s' built nothing", templateName.c_str());
    return nullptr;
  }
  BuildObject* bo = go->GetComponent<BuildObject>();
  // The tool buttons count parts from this event; a template without BuildObject counts as nothing.
  if (bo) EventManager::SetEvent(eOnCreateBuldObject, bo->type);

  Vector2 p;
  if (InputSystem* input = InputSystem::instance()) p = input->curPosition();
  go->transform()->SetPosition({p.x, p.y, 0});

  // DefaultLayer kinds keep their template's layer and stay at z 0.
  if (layer != Layers::DefaultLayer) {
    SetLayer(go, layer);
    SetOrderByLayer(go, layer);
  }
  return go;
}

BuildObject* ObjectBuilder::Build(const std::string& stringObject) {
  // Split at the delimiter keeping empty parts; only the first two count.
  const size_t cut = stringObject.find(typeDelimiter);
  if (cut == std::string::npos) return nullptr;
  const std::string kindName = stringObject.substr(0, cut);
  const size_t end = stringObject.find(typeDelimiter, cut + 1);
  const std::string record = stringObject.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);

  const std::optional<BuildObjectType> kind = ParseBuildObjectType(kindName);
  if (!kind) {
    // The name comes from stored text: only a short piece of it goes to the log.
    Log::Warn("ObjectBuilder: no kind named '%.24s'", kindName.c_str());
    return nullptr;
  }
  BuildObject* bo = Build(*kind);
  if (!bo) return nullptr;
  // A record that cannot be read leaves the object as built and answers nothing.
  Ref<BuildObject> keep(bo);
  if (!bo->Deserialize(record)) {
    // An unreadable record builds nothing: the part would stand where the pointer happens to be.
    DestroySimpleObject(keep.get());
    return nullptr;
  }
  if (!keep) return nullptr;
  bo->gameObject()->SendMessage("UnselectedView");
  // A connector read back over nothing keeps showing its error.
  if (const ObjectOverlap* o = bo->GetComponent<ObjectOverlap>(); o && o->IsError()) bo->gameObject()->SendMessage("ErrorView");
  return bo;
}

BuildObject* ObjectBuilder::BuildClone(BuildObject* buildObject) {
  if (!IsAlive(buildObject)) return nullptr;
  BuildObject* copy = Build(buildObject->type);
  if (!copy) return nullptr;
  copy->Deserialize(buildObject->Serialize());
  return copy;
}

void ObjectBuilder::Destroy(BuildObject* buildObject) {
  if (!IsAlive(buildObject)) return;
  if (buildObject->type == BuildObjectType::complex) {
    // Inactive members too: each of them must report its own destruction.
    std::vector<Ref<BuildObject>> members;
    for (BuildObject* m : buildObject->gameObject()->GetComponentsInChildren<BuildObject>(true)) members.emplace_back(m);
    // Connectors and jets first, so that no joint outlives a body it holds; then blocks and wheels.
    for (auto& m : members) {
      if (!m) continue;
      const BuildObjectType t = m->type;
      if (t != BuildObjectType::rectangle && t != BuildObjectType::circle && t != BuildObjectType::complex)
        DestroySimpleObject(m.get());
    }
    for (auto& m : members)
      if (m && m->type != BuildObjectType::complex) DestroySimpleObject(m.get());
  }
  DestroySimpleObject(buildObject);
}

void ObjectBuilder::DestroySimpleObject(BuildObject* buildObject) {
  if (!IsAlive(buildObject)) return;
  Ref<BuildObject> keep(buildObject);
  // The parts it carries (connectors on its body) would otherwise go with it unannounced, and the
  // tool buttons would lose them: each goes first, with its own event.
  std::vector<Ref<BuildObject>> carried;
  for (BuildObject* c : buildObject->gameObject()->GetComponentsInChildren<BuildObject>(true))
    if (c != buildObject) carried.emplace_back(c);
  for (Ref<BuildObject>& c : carried)
    if (c) DestroySimpleObject(c.get());
  if (!keep) return;
  EventManager::SetEvent(eOnDestroyBuldObject, buildObject->type);
  // A subscriber may already have removed it.
  if (!keep) return;
  SceneObject* go = keep->gameObject();
  if (Scene* s = go->scene()) s->DestroyImmediate(go);
}

void ObjectBuilder::DestroySelected() {
  BuildObject* sel = selectedObject();
  if (!sel) return;
  sel->Destroy();
  // The trash ends the part's touch before that touch could record its step: the trash records it.
  Messages::Step();
}

void ObjectBuilder::SetLayer(SceneObject* go, int layer) {
  if (!IsAlive(go)) return;
  go->SetLayer(layer);
  for (Transform* ch : go->transform()->children()) {
    SceneObject* c = ch->gameObject();
    if (c->layer() != Layers::NonOverlap) c->SetLayer(layer);
  }
}

int ObjectBuilder::GetLayer(BuildObjectType type) {
  const KindRow* k = FindKind(type);
  switch (k ? k->layer : KindLayer::NonOverlap) {
    case KindLayer::Current: {
      // Without a game controller the front layer is current, as a new controller has it.
      PlayMode* gc = PlayMode::instance();
      const bool up = gc ? gc->isCurLayerUp : true;
      return up ? Layers::BuildObjectUp : Layers::BuildObjectDown;
    }
    case KindLayer::Template: return Layers::DefaultLayer;
    case KindLayer::NonOverlap: return Layers::NonOverlap;
  }
  return Layers::NonOverlap;
}

void ObjectBuilder::SetOrderByLayer(SceneObject* go, int layer) {
  if (!IsAlive(go)) return;
  Transform* t = go->transform();
  Vector3 p = t->position();
  if (layer == Layers::BuildObjectDown) {
    if (p.z < -9.0f) p.z += 10.0f;
  } else if (layer == Layers::BuildObjectUp) {
    if (p.z > -10.1f) p.z -= 10.0f;
  } else {
    return;
  }
  t->SetPosition(p);
}

BuildObject* ObjectBuilder::FindByIndex(int indx) {
  Scene* scene = SceneManager::Current();
  if (!scene) return nullptr;
  ObjectBuilder* self = instance();
  if (!self) {
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>())
      if (b->indx == indx) return b;
    return nullptr;
  }
  auto hit = [&]() -> BuildObject* {
    auto it = self->byIndex_.find(indx);
    BuildObject* b = it == self->byIndex_.end() ? nullptr : it->second.get();
    return b && b->indx == indx && b->gameObject()->activeInHierarchy() ? b : nullptr;
  };
  if (BuildObject* b = hit()) return b;
  // Numbers change as objects are loaded and renumbered: a miss makes the index again.
  self->byIndex_.clear();
  for (BuildObject* b : scene->FindObjectsOfType<BuildObject>()) self->byIndex_.try_emplace(b->indx, b);
  return hit();
}

}  // namespace cw
