/*
 * Declares the scene node and defines its typed component lookups. The node owns its components
 * and embeds its transform; the hierarchy is walked through the transform's parent and child
 * links, each leading back to a node by gameObject(). AddComponent constructs a component and
 * hands it to AttachComponent, while the lookups test live components by dynamic_cast, so asking
 * for a base type also finds derived ones. The shortcuts of Component forward to its owner.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace cw {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  /// The template this object was made from, if any.
  const std::string& templateName() const { return templateName_; }
  void SetTemplateName(std::string t) { templateName_ = std::move(t); }

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }
  long serial() const { return serial_; }

  // This object's own flag only; it can be true while an inactive ancestor keeps the object
  // inactive.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Deactivating calls OnDisable down the hierarchy; re-activating calls OnEnable.
  void SetActive(bool a);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // The list can hold components that are no longer alive. The lookups below skip those, and code
  // that walks the list directly has to test alive() itself.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls every handler of the name on this object's components, in component order.
  void SendMessage(std::string_view name, const Arg& arg = {});
  /// The same, on this object and all its descendants.
  void BroadcastMessage(std::string_view name, const Arg& arg = {});

 private:
  friend class Scene;
  size_t slot_ = 0;  // where the scene keeps it
  Component* AttachComponent(std::unique_ptr<Component> c);
  void PropagateActive(bool becameActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string templateName_;
  int layer_ = 0;
  bool active_ = true;
  bool destroying_ = false;
  long serial_ = 0;
  Transform transform_;
  // Declared last and therefore destroyed first, while transform_ and the names still exist.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  // The constructor of T runs before AttachComponent sets the owner, so it cannot use the owner or
  // look up sibling components.
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (c->alive())
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->alive())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  // Unless inactive objects are included, an inactive node ends the search for its whole subtree,
  // since none of its descendants can be active.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* ch : transform_.children())
    if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  // Depth first, parents before children: with children A and B, and A1 under A, the results come
  // in the order this object, A, A1, B.
  for (Transform* ch : transform_.children()) {
    auto sub = ch->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  // The search starts at this object itself and ignores active flags, so the nearest match may sit
  // on an inactive node.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace cw
