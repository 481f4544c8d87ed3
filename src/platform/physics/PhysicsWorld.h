#pragma once
// The scene's Box2D world: keeps bodies and transforms in step, runs the fixed step and delivers
// trigger and collision entries to components after it.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace cw {

class Collider2D;
class ConstantForce2D;
class Joint2D;
class Rigidbody2D;

/// One b2Body kept in step with a transform: a rigid body's, or the static body of a collider
/// that has no rigid body. Lives inside its component.
struct BodyLink {
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a lone collider's static body
  Collider2D* collider = nullptr;    // the lone collider whose body it is

  /// Takes the transform's present state as the one the body is in.
  void Remember();
  /// True when the transform (or a parent) was moved by code since Remember or the last write.
  bool Moved() const;

  // What the transform said when last read or written; a difference means code moved it and the
  // body follows. A root keeps its local (= world) placement; a child of a root its local
  // placement and its parent's (the common case of a build object's body, read without
  // trigonometry); a deeper child its world placement.
  enum class Mode : uint8_t { Root, Child, Deep };
  Mode mode = Mode::Root;
  float x = 0, y = 0, rot = 0;
  Transform* parent = nullptr;
  float px = 0, py = 0, prot = 0, psx = 1, psy = 1;  // the parent's local placement and scale
  float pcos = 1, psin = 0;                          // of prot
  void SnapParent();
  bool ParentMoved() const;
  // RigidbodyConstraints2D position bits, and where the body stood before the step.
  uint8_t freezePosition = 0;
  // Awake before the step: a body that falls asleep during it still moved in it.
  bool wasAwake = false;
  b2Vec2 frozenAt{0, 0};
  int index = -1;
};

/// The placement a body follows: a root's local values as stored (exact), a child's world values.
inline void ReadPlacement(const Transform* t, float& x, float& y, float& rot) {
  if (!t->parent()) {
    const Vector3 p = t->localPosition();
    x = p.x;
    y = p.y;
    rot = t->localRotation();
  } else {
    const Vector3 p = t->position();
    x = p.x;
    y = p.y;
    rot = t->eulerZ();
  }
}

/// Created by the first physics component of a scene (scene->AddSystem<PhysicsWorld>()).
class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The scene's world, made on first use.
  static PhysicsWorld* Of(Scene* scene);
  /// The current scene's world; null when the scene has none.
  static PhysicsWorld* Current();

  /// Box2D's usual solver iterations; a screen whose machines need more sets its world's.
  static constexpr int kDefaultVelocityIterations = 8;
  static constexpr int kDefaultPositionIterations = 3;
  int velocityIterations = kDefaultVelocityIterations;
  int positionIterations = kDefaultPositionIterations;
  /// Every query first brings Box2D in step with moved transforms (SyncTransforms).
  bool autoSyncTransforms = true;

  /// Within its scope the queries on `world` skip the sync: the caller synced once for all.
  class ManualSync {
   public:
    explicit ManualSync(PhysicsWorld* world) : world_(world), was_(world && world->autoSyncTransforms) {
      if (world_) world_->autoSyncTransforms = false;
    }
    ~ManualSync() {
      if (world_) world_->autoSyncTransforms = was_;
    }
    ManualSync(const ManualSync&) = delete;
    ManualSync& operator=(const ManualSync&) = delete;

   private:
    PhysicsWorld* world_;
    bool was_;
  };

  /// Sync, then one Box2D step, then write dynamic bodies back to their transforms, then deliver
  /// the trigger and collision entries queued during the step.
  void FixedStep(float dt) override;
  /// Makes the Box2D world anew before the next step: the same bodies, shapes and joints as the
  /// scene holds them then, made in an order read from where they stand, with nothing of earlier
  /// steps (contacts, the broad phase, sleep timers, the order bodies came and went in). Two
  /// scenes that stand the same then step the same from there, whatever each went through.
  void FreshBeforeNextStep() { fresh_ = true; }
  void BeforeFixedUpdate() override;
  /// Times the world was made anew.
  int freshWorlds() const { return freshWorlds_; }

  /// "bodies" while a dynamic or kinematic body is awake.
  const char* Busy() const override;

  /// Brings Box2D in step with the scene: new or changed colliders, moved transforms (bodies are
  /// teleported), changed layers (re-filtered), changed world scales and parents (shapes rebuilt),
  /// pending joints. Runs before every step and, with autoSyncTransforms, every query.
  void SyncTransforms();

  b2World* world() { return world_.get(); }
  /// A static body at the origin without shapes: the far end of joints with no connected body.
  b2Body* groundBody();
  /// Bodies kept in step with transforms (rigid bodies and lone colliders' static bodies).
  int bodyCount() const { return static_cast<int>(links_.size()); }
  /// Steps taken so far.
  long stepCount() const { return steps_; }
  /// Box2D's continuous collision runs while at least one body asks for it (Rigidbody2D::SetContinuous);
  /// without it, jointed parts stay together when they hit the ground hard.
  bool continuousPhysics() const { return continuousBodies_ > 0; }

 private:
  friend class Collider2D;
  friend class ConstantForce2D;
  friend class Joint2D;
  friend class Physics2D;
  friend class Rigidbody2D;
  struct Callbacks;

  /// A trigger or contact entry, queued during the step.
  struct ContactEvent {
    Ref<Collider2D> a, b;
    bool trigger = false;
    int pointCount = 0;
    b2Vec2 points[2];
    float separations[2] = {0, 0};
    b2Vec2 normal{0, 0};  // from a towards b
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
  };

  void AddLink(BodyLink* link);
  void RemoveLink(BodyLink* link);
  void AddActive(Collider2D* c);
  void RemoveActive(Collider2D* c);
  void MarkDirty(Collider2D* c);
  void MarkDirty(Joint2D* j);
  void AddForce(ConstantForce2D* f);
  void RemoveForce(ConstantForce2D* f);
  /// Colliders attached to `rb` lose their body (it is about to go); they re-attach at the next sync.
  void DetachColliders(Rigidbody2D* rb);
  /// Wakes the bodies touching or overlapping a static body that was moved.
  void WakeAround(b2Body* body);

  void FlushColliders();
  void FlushJoints();
  void Rebuild();
  void MakeWorld();
  void WriteBack();
  void DispatchEvents();
  void Deliver(const ContactEvent& e, bool receiverIsB);

  void BeginContact(b2Contact* contact);
  void EndContact(b2Contact* contact);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  void JointGone(b2Joint* j);
  void FixtureGone(b2Fixture* f);

  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::vector<BodyLink*> links_;
  std::vector<Collider2D*> active_;  // colliders attached to a body
  std::vector<Ref<Collider2D>> dirtyColliders_;
  std::vector<Ref<Joint2D>> dirtyJoints_;
  std::vector<ConstantForce2D*> forces_;
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> delivering_;
  std::unordered_map<uint64_t, int> touching_;  // collider pair -> touching fixture pairs
  std::vector<BodyLink*> childWrites_;
  std::vector<std::pair<int, BodyLink*>> deepWrites_;
  std::vector<Collider2D*> changed_;
  std::vector<Ref<Component>> receivers_;
  long steps_ = 0;
  int continuousBodies_ = 0;
  int freshWorlds_ = 0;
  bool fresh_ = false;
  bool dispatching_ = false;
};

}  // namespace cw
