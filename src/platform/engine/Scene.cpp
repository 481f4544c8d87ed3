/*
 * Owns a scene's objects and components, runs its frame phases and switches between scenes. A new
 * component enters components_ and the five phase lists, then wakes at once or when the outermost
 * build closes; RunUpdate later calls its Start, and the other component passes skip it until
 * then. Destruction has two stages: callbacks run and the entry in components_ turns null right
 * away, while the memory waits in the graveyards for FlushDestroys, so that lists of raw pointers
 * can still be checked with Listed. SceneManager holds one current scene and one for kept objects,
 * and carries out queued loads in ApplyPending.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace cw {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // The callbacks run first, while routines, tweens and systems still exist for them to use.
  DestroyAll();
  routines_.Clear();
  tweens_.Clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  objects_.clear();
  // Systems go last: components release their bodies and textures into them while dying.
  systems_.clear();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_unique<SceneObject>(this, std::move(name));
  o->serial_ = nextSerial_++;
  SceneObject* raw = o.get();
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(o));
  if (parent) raw->transform()->SetParent(parent, false);
  return raw;
}

SceneObject* Scene::Instantiate(std::string_view templateName, Transform* parent) {
  const Templates::Builder* b = Templates::Get(templateName);
  if (!b) {
    Log::Warn("no template named '%.*s'", static_cast<int>(templateName.size()), templateName.data());
    return nullptr;
  }
  // Holds back Awake until the template name and the parent are set below.
  BuildScope scope(this);
  SceneObject* o = (*b)(*this, parent);
  if (o) {
    o->SetTemplateName(std::string(templateName));
    if (parent && o->transform()->parent() != parent) o->transform()->SetParent(parent, false);
  }
  return o;
}

SceneObject* Scene::Instantiate(std::string_view templateName, Vector3 position, float rotation, Transform* parent) {
  // Keeps the build open around the inner call so that Awake sees the final placement: depth goes
  // 1, 2, back to 1 when the inner scope closes, and only the drop to 0 here wakes the components.
  BuildScope scope(this);
  SceneObject* o = Instantiate(templateName, parent);
  if (o) {
    o->transform()->SetPosition(position);
    o->transform()->SetRotation(rotation);
  }
  return o;
}

SceneObject* Scene::Instantiate(const SceneObject* original, Transform* parent) {
  // The copy is built anew from the template, so only what is set below carries over; other
  // changes made to the original since it was built do not. An object without a template name
  // cannot be copied.
  if (!original || original->templateName().empty()) return nullptr;
  BuildScope scope(this);
  SceneObject* o = Instantiate(original->templateName(), parent);
  if (!o) return nullptr;
  const Transform* t = original->transform();
  o->transform()->SetLocalPosition(t->localPosition());
  o->transform()->SetLocalRotation(t->localRotation());
  o->transform()->SetLocalScale(t->localScale());
  o->SetName(original->name());
  o->SetTag(original->tag());
  o->SetLayer(original->layer());
  // Still inside the build, so a copy of an inactive object is switched off before its components
  // could wake.
  o->SetActive(original->activeSelf());
  return o;
}

const std::vector<Component*>& Scene::OfType(std::type_index type, bool (*is)(Component*)) const {
  // The list is brought up to date rather than rebuilt: with 100 components looked at and 2 added
  // since, only those 2 are tested. The returned reference is to the cached list itself, which
  // later calls and FlushDestroys change.
  TypeList& list = typeLists_[type];
  list.is = is;
  if (list.removals != removals_) {
    // Destroyed ones still have their memory until the end of the frame, which prunes every list.
    std::erase_if(list.items, [this](Component* c) { return !Listed(c); });
    list.removals = removals_;
  }
  for (; list.scanned < components_.size(); ++list.scanned) {
    Component* c = components_[list.scanned];
    if (c && is(c)) list.items.push_back(c);
  }
  return list.items;
}

bool Scene::Listed(const Component* c) const {
  // Reads the component's own index, so the component's memory must still exist. After a move to
  // another scene the index belongs to that scene, and the pointer comparison tells the two apart.
  return c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c;
}

void Scene::Register(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
  // Joins each list whether or not it has anything to do there; RunPass drops it once the matching
  // flag says so.
  for (auto* list : {&toStart_, &toUpdate_, &toFixedUpdate_, &toLateUpdate_, &toPostRender_}) list->push_back(c);
  if (buildDepth_ > 0) {
    c->awaitingBuild_ = true;
    pendingAwake_.push_back(c);
  } else {
    Activate(c);
  }
}

// May be called repeatedly: Awake runs once, and OnEnable runs once until DestroyComponentNow or
// other code resets enabledCalled_. On an inactive object nothing happens, and Awake stays due.
void Scene::Activate(Component* c) {
  if (!c->alive() || !c->gameObject()->activeInHierarchy()) return;
  if (!c->awoken_) {
    // Still waiting for its build to close.
    if (buildDepth_ > 0 && c->awaitingBuild_) return;
    c->awoken_ = true;
    c->Awake();
    if (!c->alive()) return;
  }
  // Active state is asked again because Awake may have switched the object off. The flag is set
  // before the call so that a nested Activate does not repeat OnEnable.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject()->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  // All flags are cleared before the first Awake, since that Awake may open a build of its own,
  // during which Activate would turn away components still marked as waiting.
  for (Component* c : pending) c->awaitingBuild_ = false;
  // Refs, because one component's Awake may destroy another that is still waiting in this batch.
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (auto& r : refs)
    if (Component* c = r.get()) Activate(c);
}

void Scene::MoveRoot(SceneObject* root, Scene& dst) {
  if (!root || !root->alive() || root->scene_ != this || &dst == this || root->transform()->parent()) return;
  std::vector<SceneObject*> tree{root};
  // Walks the tree breadth first; the vector grows while it is read, hence the index.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* t : tree[i]->transform()->children()) tree.push_back(t->gameObject());
  std::vector<const Object*> moved;
  std::vector<Component*> waking;
  for (SceneObject* o : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    dst.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &dst;
    // A new serial from the target scene places the object after those already created there.
    o->serial_ = dst.nextSerial_++;
    moved.push_back(o);
    for (auto& cp : o->components_) {
      Component* c = cp.get();
      if (c->destroying_) continue;
      moved.push_back(c);
      // Must come before sceneIndex_ is overwritten, as the old index is what finds the entry in
      // this scene.
      Tombstone(c);
      c->sceneIndex_ = dst.components_.size();
      dst.components_.push_back(c);
      // The kept scene's frame phases run it from now on; this scene's skip what it no longer lists.
      for (auto* list : {&dst.toStart_, &dst.toUpdate_, &dst.toFixedUpdate_, &dst.toLateUpdate_, &dst.toPostRender_})
        list->push_back(c);
      auto p = std::find(pendingAwake_.begin(), pendingAwake_.end(), c);
      // A component whose build is still open here would otherwise be woken by this scene's
      // EndBuild; it is woken below by the target's rules instead.
      if (p != pendingAwake_.end()) {
        pendingAwake_.erase(p);
        waking.push_back(c);
      }
    }
  }
  auto owned = [&moved](const Object* x) { return std::find(moved.begin(), moved.end(), x) != moved.end(); };
  routines_.MoveTo(dst.routines_, [&owned](const Component* c) { return owned(c); });
  tweens_.MoveTo(dst.tweens_, owned);
  // Waking comes last, so Awake finds the whole tree, its routines and its tweens already in the
  // target scene.
  for (Component* c : waking) {
    if (dst.buildDepth_ > 0)
      dst.pendingAwake_.push_back(c);
    else
      dst.Activate(c);
  }
}

void Scene::Destroy(Object* o) {
  // Only queued as a Ref. An object queued twice, or destroyed by other means before the flush, is
  // simply skipped there.
  if (o && o->alive()) pendingDestroy_.emplace_back(o);
}

void Scene::DestroyImmediate(Object* o) {
  if (!o || !o->alive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(o))
    DestroyObjectNow(so);
  else if (auto* c = dynamic_cast<Component*>(o))
    DestroyComponentNow(c);
}

void Scene::Tombstone(Component* c) {
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    components_[c->sceneIndex_] = nullptr;
    // The null keeps the other indices valid until FlushDestroys compacts; the raised removals_
    // tells each type list to prune itself before its next use.
    compactNeeded_ = true;
    ++removals_;
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  // Set before the callbacks, so a destroy request from OnDisable or OnDestroy for the same
  // component returns at once. OnDisable answers only an earlier OnEnable, and OnDestroy only an
  // earlier Awake.
  c->destroying_ = true;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // Has to precede MarkDestroyed: StopAll finds routines through their owner Ref, which reads
  // empty afterwards.
  if (c->startedRoutine_) routines_.StopAll(c);
  Tombstone(c);
  c->MarkDestroyed();
  // A lone component leaves its object now; one of a dying object goes with the object.
  SceneObject* o = c->owner_;
  // DestroyObjectNow is walking components_ by index when the object is dying, so nothing may be
  // erased from it then.
  if (!o->destroying_) {
    auto& v = o->components_;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it->get() == c) {
        componentGraveyard_.push_back(std::move(*it));
        v.erase(it);
        break;
      }
    }
  }
}

void Scene::DestroyObjectNow(SceneObject* o) {
  if (o->destroying_) return;
  o->destroying_ = true;
  auto kids = o->transform()->children();
  // Children die before their parent's components. Refs are used because one child's callbacks may
  // destroy a sibling.
  std::vector<Ref<SceneObject>> kidRefs(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) kidRefs[i] = kids[i]->gameObject();
  for (auto& k : kidRefs)
    if (SceneObject* ch = k.get()) DestroyObjectNow(ch);
  // The size is read on every turn, so a component added by a callback is destroyed too.
  for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(o->components_[i].get());
  // Systems hear of it after the components' callbacks but before the object is marked destroyed
  // and detached.
  for (auto& [k, s] : systems_) s->OnObjectDestroyed(o);
  o->transform()->DetachFromParent();
  // Children that were re-parented away during the callbacks keep living; detach any that remain.
  for (Transform* t : std::vector<Transform*>(o->transform()->children())) t->DetachFromParent();
  o->MarkDestroyed();
  // The slot stays empty until the end of the frame: no search and no shifting per object.
  if (o->slot_ < objects_.size() && objects_[o->slot_].get() == o) {
    graveyard_.push_back(std::move(objects_[o->slot_]));
    objectsCompactNeeded_ = true;
  }
}

// Closes the gaps in order and renumbers the slots: [A, empty, C] becomes [A, C], and C's slot
// goes from 2 to 1.
void Scene::CompactObjects() {
  if (!objectsCompactNeeded_) return;
  size_t w = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    objects_[i]->slot_ = w;
    if (w != i) objects_[w] = std::move(objects_[i]);
    ++w;
  }
  objects_.resize(w);
  objectsCompactNeeded_ = false;
}

void Scene::DestroyAll() {
  std::vector<Ref<SceneObject>> all;
  // Roots are collected as Refs first, since callbacks may destroy other roots or append to
  // objects_ in the meantime.
  for (auto& o : objects_)
    if (o && !o->transform()->parent()) all.emplace_back(o.get());
  for (auto& r : all)
    if (SceneObject* o = r.get()) DestroyObjectNow(o);
  // Anything left (parented under something already gone, or made while others died).
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) DestroyObjectNow(objects_[i].get());
  CompactObjects();
}

void Scene::FlushDestroys() {
  // OnDestroy handlers may ask for more destroys; those happen in this frame too.
  for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
    // The queue is moved out so that callbacks can fill a new one for the next round. After 64
    // rounds whatever is still queued waits for the next flush, which stops handlers that keep
    // asking for more from looping forever.
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyImmediate(o);
  }
  if (compactNeeded_) {
    // The lists let go of the destroyed before their memory goes, and learn where the
    // components they have looked at now sit.
    for (auto& [type, list] : typeLists_) {
      std::erase_if(list.items, [this](Component* c) { return !Listed(c); });
      list.removals = removals_;
    }
    for (auto* list : {&toStart_, &toUpdate_, &toFixedUpdate_, &toLateUpdate_, &toPostRender_})
      std::erase_if(*list, [this](Component* c) { return !Listed(c); });
    // before[i] counts the live components below old index i. For [A, null, C] it is [0, 1, 1, 2]:
    // a type list that had looked at 2 entries continues at 1, which is where C now sits.
    std::vector<size_t> before(components_.size() + 1, 0);
    size_t w = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      before[i] = w;
      if (!components_[i]) continue;
      components_[i]->sceneIndex_ = w;
      components_[w++] = components_[i];
    }
    before[components_.size()] = w;
    for (auto& [type, list] : typeLists_) list.scanned = before[std::min(list.scanned, before.size() - 1)];
    components_.resize(w);
    compactNeeded_ = false;
  }
  CompactObjects();
  // Memory goes only now, after the lists above have dropped their pointers to it.
  graveyard_.clear();
  componentGraveyard_.clear();
}

// The first active match in list order wins; inactive objects are not found.
SceneObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->alive() && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o && o->alive() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o && o->alive() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::objects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o && o->alive()) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o && o->alive() && !o->transform()->parent()) out.push_back(o.get());
  return out;
}

namespace {
bool Runnable(const Component* c) {
  return c && c->alive() && c->enabled() && c->gameObject()->activeInHierarchy();
}
}  // namespace

void Scene::RunPreUpdate() {
  for (auto& [k, s] : systems_) s->PreUpdate();
}

template <class Call>
void Scene::RunPass(std::vector<Component*>& list, Call call) {
  // Components added during a pass join at the end and wait for the next one; those done
  // with the pass (or destroyed) leave the list as it is walked.
  const size_t n = list.size();
  size_t w = 0;
  // Indexed, because a callback that adds components may reallocate the list. Kept entries slide
  // down to w.
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (Listed(c) && call(c)) list[w++] = c;
  }
  if (w == n) return;
  // Closes the gap in front of the newcomers: with n = 5, 3 kept and 2 added, entries 5 and 6 move
  // to 3 and 4, and the size drops from 7 to 5.
  std::move(list.begin() + long(n), list.end(), list.begin() + long(w));
  list.resize(list.size() - (n - w));
}

void Scene::RunUpdate() {
  // Components added during this phase start next frame.
  RunPass(toStart_, [](Component* c) {
    // MoveRoot puts components that have already started into this list as well; they leave it
    // here without a second Start.
    if (c->started_) return false;
    if (c->awoken_ && Runnable(c)) {
      c->started_ = true;
      c->Start();
      return false;
    }
    // Not awake, disabled or inactive: it stays listed and is tried again next frame.
    return true;
  });
  RunPass(toUpdate_, [](Component* c) {
    if (c->started_ && Runnable(c)) c->Update();
    // Read after the call, so a flag set during Update takes effect in this same pass.
    return !c->noUpdate_;
  });
}

// Components run between the two system calls, so what they change in FixedUpdate is in place when
// the systems take their step.
void Scene::RunFixedStep(float dt) {
  for (auto& [k, s] : systems_) s->BeforeFixedUpdate();
  RunPass(toFixedUpdate_, [](Component* c) {
    if (c->started_ && Runnable(c)) c->FixedUpdate();
    return !c->noFixedUpdate_;
  });
  for (auto& [k, s] : systems_) s->FixedStep(dt);
}

void Scene::RunLateUpdate() {
  RunPass(toLateUpdate_, [](Component* c) {
    if (c->started_ && Runnable(c)) c->LateUpdate();
    return !c->noLateUpdate_;
  });
}

void Scene::RunDraw() {
  for (auto& [k, s] : systems_) s->Draw();
}

void Scene::RunPostRender() {
  RunPass(toPostRender_, [](Component* c) {
    if (c->started_ && Runnable(c)) c->OnPostRender();
    return !c->noPostRender_;
  });
}

// ---- Templates

std::map<std::string, Templates::Builder, std::less<>>& Templates::table() {
  // A local static is built on first use, so registering from another file's static initializer
  // works in any order. std::less<> permits lookup by string_view without building a string.
  static std::map<std::string, Builder, std::less<>> t;
  return t;
}

void Templates::Register(const std::string& name, Builder b) { table()[name] = std::move(b); }

// The pointer stays valid as other names are added, since map nodes do not move; registering the
// same name again replaces the builder behind it.
const Templates::Builder* Templates::Get(std::string_view name) {
  auto& t = table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

// ---- SceneManager

std::map<std::string, SceneManager::Builder, std::less<>>& SceneManager::table() {
  static std::map<std::string, Builder, std::less<>> t;
  return t;
}

void SceneManager::Register(const std::string& name, Builder b) { table()[name] = std::move(b); }

// Systems are asked in ascending order(), so the lowest busy one gives the reason.
const char* Scene::BusySystem() const {
  for (auto& [k, sys] : systems_)
    if (const char* why = sys->Busy()) return why;
  return "";
}

bool SceneManager::Has(std::string_view name) { return table().count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : table()) out.push_back(k);
  return out;
}

// A later call replaces an earlier one that is still queued. The name is not checked until
// LoadNow.
void SceneManager::LoadScene(const std::string& name) { pending_ = name; }

void SceneManager::Unload() {
  // The old scene dies while no scene is current, so singletons read empty during its teardown.
  std::unique_ptr<Scene> old = std::move(current_);
  current_.reset();
  old.reset();
}

bool SceneManager::LoadNow(const std::string& name) {
  // Looked up before Unload, so an unknown name leaves the current scene running.
  auto it = table().find(name);
  if (it == table().end()) {
    Log::Error("no scene named '%s'", name.c_str());
    return false;
  }
  Unload();
  current_ = std::make_unique<Scene>(name);
  // Closes on return, when current_ is already set, so Awake can reach the new scene through
  // Current().
  BuildScope scope(current_.get());
  it->second(*current_);
  return true;
}

void SceneManager::ApplyPending() {
  if (pending_.empty()) return;
  // Taken out of pending_ before loading, so a LoadScene call made while the new scene is built
  // stays queued for the next time.
  std::string name = std::move(pending_);
  pending_.clear();
  LoadNow(name);
}

void SceneManager::DontDestroyOnLoad(SceneObject* o) {
  if (!o || !o->alive()) return;
  Transform* t = o->transform();
  while (t->parent()) t = t->parent();
  SceneObject* root = t->gameObject();
  if (persistent_ && root->scene() == persistent_.get()) return;
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  root->scene()->MoveRoot(root, *persistent_);
}

void SceneManager::ClearPersistent() {
  std::unique_ptr<Scene> old = std::move(persistent_);
  persistent_.reset();
  old.reset();
}

Scene* SceneManager::SetEmpty(const std::string& name) {
  Unload();
  ClearPersistent();
  pending_.clear();
  current_ = std::make_unique<Scene>(name);
  return current_.get();
}

}  // namespace cw
