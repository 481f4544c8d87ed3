#pragma once
// Base of every behaviour attached to a scene object.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace cw {

class SceneObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

/// The untyped argument of messages and events (empty, a boxed value or an object pointer).
using Arg = std::any;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject* gameObject() const { return owner_; }
  Transform* transform() const;
  Scene* scene() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enabling an active object's component calls OnEnable, disabling calls OnDisable.
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Starts a routine owned by this component; it never outlives the component.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

  /// Handlers of named messages; a message nobody answers does nothing.
  void Answer(std::string name, std::function<void(const Arg&)> fn) {
    messages_.emplace_back(std::move(name), std::move(fn));
  }
  template <class C>
  void Answer(std::string name, void (C::*m)()) {
    C* self = static_cast<C*>(this);
    Answer(std::move(name), [self, m](const Arg&) { (self->*m)(); });
  }
  template <class C>
  void Answer(std::string name, void (C::*m)(const Arg&)) {
    C* self = static_cast<C*>(this);
    Answer(std::move(name), [self, m](const Arg& a) { (self->*m)(a); });
  }
  /// True when a handler for the name ran.
  bool Receive(std::string_view name, const Arg& arg);

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the component as having none, so the frame loop stops calling it:
  // most components answer none of the three, and a loop over thousands adds up.
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnPostRender() { noPostRender_ = true; }
  virtual void OnDisable() {}
  /// Release outside resources (bodies, textures) here: memory is freed later.
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool awaitingBuild_ = false;  // added while a build is open; wakes when it closes
  bool startedRoutine_ = false;  // only those need their routines stopped at destroy
  bool noUpdate_ = false, noFixedUpdate_ = false, noLateUpdate_ = false, noPostRender_ = false;
  size_t sceneIndex_ = 0;
  std::vector<std::pair<std::string, std::function<void(const Arg&)>>> messages_;
};

}  // namespace cw

// Template members of Component are defined with SceneObject.
#include "platform/engine/SceneObject.h"
