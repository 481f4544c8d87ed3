#pragma once
// The scene owns its objects, their components, routines, tweens and per-scene systems.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace cw {

/// A per-scene service driven by the frame loop (physics world, renderer, canvas).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Before components' Update.
  virtual void PreUpdate() {}
  /// Before components' FixedUpdate of each fixed step.
  virtual void BeforeFixedUpdate() {}
  /// One fixed step, after components' FixedUpdate.
  virtual void FixedStep(float dt) {}
  /// After LateUpdate: draw the frame.
  virtual void Draw() {}
  /// Called for each object just before it is destroyed.
  virtual void OnObjectDestroyed(SceneObject* o) {}
  /// Lower runs first among systems.
  virtual int order() const { return 0; }
  /// What keeps the system changing without input (awake bodies); null when it is at rest.
  virtual const char* Busy() const { return nullptr; }
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  /// New empty object; Awake of components added while a build is open waits for its end.
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds a registered template; null (and a log line) when no such template exists.
  SceneObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  SceneObject* Instantiate(std::string_view templateName, Vector3 position, float rotation,
                           Transform* parent = nullptr);
  /// A fresh copy of an object made from a template: same template, same local placement.
  SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);

  /// Destroys at the end of the frame.
  void Destroy(Object* o);
  /// Destroys now: callbacks run and refs read empty at once; memory is freed at the end of the frame.
  void DestroyImmediate(Object* o);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// Every live object in creation order.
  std::vector<SceneObject*> objects() const;
  std::vector<SceneObject*> roots() const;

  RoutineScheduler& routines() { return routines_; }
  /// The reason of the first busy system, "" when all are at rest.
  const char* BusySystem() const;
  TweenManager& tweens() { return tweens_; }

  template <class T>
  T* GetSystem() const;
  template <class T, class... Args>
  T* AddSystem(Args&&... args);

  // Frame phases, in the order the engine calls them.
  void RunPreUpdate();
  void RunUpdate();
  void RunRoutines() { routines_.ResumeAll(); }
  void RunFixedStep(float dt);
  void RunTweens(float dt, float unscaledDt) { tweens_.Tick(dt, unscaledDt); }
  void RunLateUpdate();
  void RunDraw();
  void RunPostRender();
  void FlushDestroys();

  /// Moves the tree of `root` (a root object of this scene) with its routines and tweens into
  /// `dst`. Objects that use this scene's systems (bodies, renderers, canvases) cannot move.
  void MoveRoot(SceneObject* root, Scene& dst);

  /// Opens a build: Awake and OnEnable of new components wait until the outermost build closes,
  /// so that components of one template find each other in Awake.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

 private:
  friend class SceneObject;
  void Register(Component* c);
  void Activate(Component* c);
  void DestroyObjectNow(SceneObject* o);
  void DestroyComponentNow(Component* c);
  void Tombstone(Component* c);
  void DestroyAll();
  // Components of one type in creation order, rebuilt only after components come or go.
  template <class T>
  static T* CastTo(Component* c);
  template <class T>
  const std::vector<Component*>& OfType() const;
  const std::vector<Component*>& OfType(std::type_index type, bool (*is)(Component*)) const;
  /// Still in the component list (not destroyed).
  bool Listed(const Component* c) const;
  // Kept up to date as components come and go, not rebuilt: a build of many objects asks for
  // lists between every two of them.
  struct TypeList {
    bool (*is)(Component*) = nullptr;
    size_t scanned = 0;  // components_ below this index have been looked at
    long removals = 0;
    std::vector<Component*> items;
  };
  mutable std::unordered_map<std::type_index, TypeList> typeLists_;
  long removals_ = 0;
  bool objectsCompactNeeded_ = false;
  void CompactObjects();
  // Who still has a Start, Update, FixedUpdate, LateUpdate or OnPostRender to call, in creation order: the
  // passes walk these short lists rather than every component of the scene.
  std::vector<Component*> toStart_, toUpdate_, toFixedUpdate_, toLateUpdate_, toPostRender_;
  template <class Call>
  void RunPass(std::vector<Component*>& list, Call call);

  std::string name_;
  long nextSerial_ = 1;
  int buildDepth_ = 0;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::vector<Component*> pendingAwake_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  bool compactNeeded_ = false;
  RoutineScheduler routines_;
  TweenManager tweens_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

/// RAII build scope: see Scene::BeginBuild.
class BuildScope {
 public:
  explicit BuildScope(Scene* s) : s_(s) { s_->BeginBuild(); }
  ~BuildScope() { s_->EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Scene* s_;
};

/// Named templates: builder functions that compose an object tree.
class Templates {
 public:
  using Builder = std::function<SceneObject*(Scene&, Transform* parent)>;
  static void Register(const std::string& name, Builder b);
  static const Builder* Get(std::string_view name);
  static bool Has(std::string_view name) { return Get(name) != nullptr; }

 private:
  static std::map<std::string, Builder, std::less<>>& table();
};

/// Screens by name; loading replaces the current scene at the end of the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder b);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  /// Queues a load; takes effect at the end of the current frame.
  static void LoadScene(const std::string& name);
  /// Replaces the current scene now (startup and tests); false for an unknown name.
  static bool LoadNow(const std::string& name);
  /// Performs a queued load, if any.
  static void ApplyPending();
  static Scene* Current() { return current_.get(); }
  /// Makes an empty scene current, with no kept objects either (tests).
  static Scene* SetEmpty(const std::string& name = "Test");
  static void Unload();
  static const std::string& pending() { return pending_; }

  /// Keeps the tree of `o`'s root alive across scene loads: it moves at once into the scene of
  /// kept objects, which the frame loop runs beside the current one.
  static void DontDestroyOnLoad(SceneObject* o);
  /// The scene of kept objects; null until something is kept.
  static Scene* Persistent() { return persistent_.get(); }
  /// Destroys the kept objects (shutdown, and tests starting afresh).
  static void ClearPersistent();

 private:
  static std::map<std::string, Builder, std::less<>>& table();
  static inline std::unique_ptr<Scene> current_;
  static inline std::string pending_;
  static inline std::unique_ptr<Scene> persistent_;
};

template <class T>
T* Scene::CastTo(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

template <class T>
const std::vector<Component*>& Scene::OfType() const {
  return OfType(std::type_index(typeid(T)), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : OfType<T>()) {
    if (!c->alive()) continue;
    if (!includeInactive && !(c->enabled() && c->gameObject()->activeInHierarchy())) continue;
    out.push_back(CastTo<T>(c));
  }
  return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (Component* c : OfType<T>()) {
    if (!c->alive()) continue;
    if (!includeInactive && !(c->enabled() && c->gameObject()->activeInHierarchy())) continue;
    return CastTo<T>(c);
  }
  return nullptr;
}

template <class T>
T* Scene::GetSystem() const {
  for (auto& [k, s] : systems_)
    if (k == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

template <class T, class... Args>
T* Scene::AddSystem(Args&&... args) {
  if (T* existing = GetSystem<T>()) return existing;
  auto s = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = s.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(s));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a.second->order() < b.second->order(); });
  return raw;
}

}  // namespace cw
