/*
 * Steps a Box2D world for a scene and keeps its bodies and the scene's transforms in agreement in
 * both directions. FixedStep drives it: SyncTransforms carries scene changes into Box2D, the world
 * steps, WriteBack puts the results into the transforms, and DispatchEvents tells components about
 * new contacts. Each BodyLink remembers the placement last read or written, so a difference at the
 * next sync means code moved the object. Colliders and joints that need work wait in dirty queues,
 * flushed with shapes before joints. Rebuild replaces the whole world, recreating its contents in
 * an order sorted by placement.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <tuple>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

namespace {

// The fixture's user data holds the collider pointer. It may be null, so the contact callbacks
// test the result before using it.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Puts the smaller id in the high half, so a pair has one key whichever way round Box2D reports
// it: ids 7 and 3 both ways give (3 << 32) | 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

// Wakes the non-static bodies whose fixtures the query reports. The test is on bounding boxes, so
// a body that is merely near is woken too.
struct WakeQuery : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    // True tells Box2D to go on with the query; false would end it at the first fixture.
    return true;
  }
};

}  // namespace

// ---- placement bookkeeping

void BodyLink::SnapParent() {
  // The sine and cosine are kept with the placement so that WriteBack can turn world positions
  // into local ones without computing them for each write.
  const Vector3 p = parent->localPosition(), s = parent->localScale();
  px = p.x;
  py = p.y;
  prot = parent->localRotation();
  psx = s.x;
  psy = s.y;
  pcos = std::cos(prot * kDeg2Rad);
  psin = std::sin(prot * kDeg2Rad);
}

// Compares exactly, with no tolerance: the values were copied from the same getters, so an
// untouched parent reads back equal. Z plays no part in the 2D placement and is ignored.
bool BodyLink::ParentMoved() const {
  const Vector3 p = parent->localPosition(), s = parent->localScale();
  return p.x != px || p.y != py || parent->localRotation() != prot || s.x != psx || s.y != psy;
}

// Picks the mode from the depth in the hierarchy, and with it what x, y and rot mean: local values
// for Root and Child, world values for Deep. Moved must compare the same kind of values.
void BodyLink::Remember() {
  const Transform* t = transform;
  Transform* p = t->parent();
  if (!p) {
    mode = Mode::Root;
    parent = nullptr;
  } else if (!p->parent()) {
    mode = Mode::Child;
    parent = p;
    SnapParent();
  } else {
    mode = Mode::Deep;
    parent = p;
    // With two or more ancestors a move of any one of them shifts the body, so the world placement
    // is stored instead of every ancestor's.
    ReadPlacement(t, x, y, rot);
    return;
  }
  const Vector3 lp = t->localPosition();
  x = lp.x;
  y = lp.y;
  rot = t->localRotation();
}

bool BodyLink::Moved() const {
  const Transform* t = transform;
  const Transform* p = t->parent();
  // A new parent counts as a move even if the world placement stayed the same, because the stored
  // mode and local values belong to the old parent.
  if (p != parent) return true;
  if (mode == Mode::Deep) {
    float wx, wy, wr;
    ReadPlacement(t, wx, wy, wr);
    return wx != x || wy != y || wr != rot;
  }
  // The parent was a root when remembered. If it has since gained a parent, Child mode no longer
  // fits; reporting a move makes SyncTransforms call Remember, which then chooses Deep.
  if (mode == Mode::Child && (p->parent() || ParentMoved())) return true;
  const Vector3 lp = t->localPosition();
  return lp.x != x || lp.y != y || t->localRotation() != rot;
}

// Box2D's callbacks, handed to the world's own members.
struct PhysicsWorld::Callbacks : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Callbacks(PhysicsWorld* w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_->BeginContact(c); }
  void EndContact(b2Contact* c) override { w_->EndContact(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_->ShouldCollide(a, b); }
  void SayGoodbye(b2Joint* j) override { w_->JointGone(j); }
  void SayGoodbye(b2Fixture* f) override { w_->FixtureGone(f); }
  PhysicsWorld* w_;
};

PhysicsWorld::PhysicsWorld() : callbacks_(std::make_unique<Callbacks>(this)) {
  MakeWorld();
  links_.reserve(64);
  active_.reserve(64);
}

void PhysicsWorld::MakeWorld() {
  if (world_) {
    // The old world goes without a word to anyone: its parts are made again at once.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
  }
  world_ = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
  // The ground body died with the old world. Clearing the pointer makes groundBody create another
  // in the new one on demand.
  ground_ = nullptr;
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
  // Box2D's time of impact moves colliding bodies without their joints; parts are discrete by default.
  world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components released their bodies in OnDestroy; nothing may call back into a dying world.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
  world_->SetContactFilter(nullptr);
  world_.reset();
}

PhysicsWorld* PhysicsWorld::Of(Scene* scene) { return scene ? scene->AddSystem<PhysicsWorld>() : nullptr; }

PhysicsWorld* PhysicsWorld::Current() {
  Scene* s = SceneManager::Current();
  return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}

// Created on first request and owned by the present b2World. MakeWorld invalidates the pointer, so
// it must not be kept across a rebuild.
b2Body* PhysicsWorld::groundBody() {
  if (!ground_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
  }
  return ground_;
}

// ---- bookkeeping

void PhysicsWorld::AddLink(BodyLink* link) {
  // An index of 0 or more means the link is already listed, so adding it twice has no effect.
  if (link->index >= 0) return;
  link->index = static_cast<int>(links_.size());
  links_.push_back(link);
}

// Constant-time removal that fills the gap with the last entry: removing index 1 of 4 moves entry
// 3 into slot 1. The order of links_ is therefore not stable.
void PhysicsWorld::RemoveLink(BodyLink* link) {
  const int i = link->index;
  if (i < 0 || i >= static_cast<int>(links_.size()) || links_[i] != link) return;
  links_[i] = links_.back();
  links_[i]->index = i;
  links_.pop_back();
  // Must come last. When the link is itself the final entry, the refill above has just written its
  // old index back.
  link->index = -1;
}

void PhysicsWorld::AddActive(Collider2D* c) {
  if (c->activeIndex_ >= 0) return;
  c->activeIndex_ = static_cast<int>(active_.size());
  active_.push_back(c);
}

// Same swap removal as RemoveLink. It reorders active_, so it must not be called while looping
// over that list.
void PhysicsWorld::RemoveActive(Collider2D* c) {
  const int i = c->activeIndex_;
  if (i < 0 || i >= static_cast<int>(active_.size()) || active_[i] != c) return;
  active_[i] = active_.back();
  active_[i]->activeIndex_ = i;
  active_.pop_back();
  c->activeIndex_ = -1;
}

// The flag keeps a collider from being queued twice. FlushColliders clears it before Attach, so
// that an Attach which needs another round can queue the collider again.
void PhysicsWorld::MarkDirty(Collider2D* c) {
  if (c->dirty_) return;
  c->dirty_ = true;
  dirtyColliders_.emplace_back(c);
}

void PhysicsWorld::MarkDirty(Joint2D* j) {
  if (j->dirty_) return;
  j->dirty_ = true;
  dirtyJoints_.emplace_back(j);
}

void PhysicsWorld::AddForce(ConstantForce2D* f) {
  if (std::find(forces_.begin(), forces_.end(), f) == forces_.end()) forces_.push_back(f);
}

void PhysicsWorld::RemoveForce(ConstantForce2D* f) { forces_.erase(std::remove(forces_.begin(), forces_.end(), f), forces_.end()); }

void PhysicsWorld::DetachColliders(Rigidbody2D* rb) {
  // The matches are collected first because RemoveActive below reorders active_. The shared
  // changed_ list serves as scratch space and is left empty.
  changed_.clear();
  for (Collider2D* c : active_)
    if (c->rb_ == rb) changed_.push_back(c);
  for (Collider2D* c : changed_) {
    // The fixtures die with the body; the collider finds its new body at the next sync.
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->rb_ = nullptr;
    c->rebuild_ = true;
    RemoveActive(c);
    MarkDirty(c);
  }
  changed_.clear();
}

// The contact list still holds what touched the body at its old place, and the box query finds
// what is at the new one. Both are needed: a sleeping box must fall when its platform leaves and
// react when one arrives.
void PhysicsWorld::WakeAround(b2Body* body) {
  for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  WakeQuery q;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_->QueryAABB(&q, f->GetAABB(i));
}

// ---- sync and step

void PhysicsWorld::FlushColliders() {
  // Attaching may mark further colliders dirty, so the queue is drained in rounds. The limit of 8
  // stops colliders that keep re-queueing each other; what is left waits for the next flush.
  for (int guard = 0; guard < 8 && !dirtyColliders_.empty(); ++guard) {
    // The queue is moved out first, since an entry added during Attach would otherwise invalidate
    // the loop. Refs to destroyed colliders give null and are skipped.
    std::vector<Ref<Collider2D>> batch = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (auto& r : batch)
      if (Collider2D* c = r.get()) {
        c->dirty_ = false;
        c->Attach();
      }
  }
}

// Makes a single pass, unlike FlushColliders. A joint whose TryCreate fails is queued again for
// the next sync; looping until the queue is empty might never end.
void PhysicsWorld::FlushJoints() {
  if (dirtyJoints_.empty()) return;
  std::vector<Ref<Joint2D>> batch = std::move(dirtyJoints_);
  dirtyJoints_.clear();
  for (auto& r : batch)
    if (Joint2D* j = r.get()) {
      j->dirty_ = false;
      if (!j->TryCreate()) MarkDirty(j);
    }
}

void PhysicsWorld::SyncTransforms() {
  // Shapes first: they are placed relative to their body's transform, which the body then joins.
  FlushColliders();
  for (BodyLink* l : links_) {
    b2Body* b = l->body;
    if (!b->IsEnabled()) continue;
    // Noted before the step so that WriteBack still writes a body that moves and then falls asleep
    // within it.
    l->wasAwake = b->IsAwake();
    if (l->Moved()) {
      // Moved by code since the last step: teleport, and wake what it may now touch.
      float x, y, rot;
      ReadPlacement(l->transform, x, y, rot);
      l->Remember();
      b->SetTransform(b2Vec2(x, y), rot * kDeg2Rad);
      if (b->GetType() == b2_staticBody) {
        // A static body is not simulated, so waking it would do nothing; its sleeping neighbours
        // have to be woken instead.
        WakeAround(b);
      } else {
        b->SetAwake(true);
        l->wasAwake = true;
      }
    }
    // Runs after the teleport above, so a frozen body moved by code is held at its new place.
    // WriteBack returns it to frozenAt on the frozen axes.
    if (l->freezePosition) {
      l->frozenAt = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      if (l->freezePosition & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
      if (l->freezePosition & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
  // Colliders marked dirty were handled by the first flush. Here each attached collider is asked
  // whether it changed, which catches changes nobody announced; those are then attached again in a
  // second flush.
  changed_.clear();
  for (Collider2D* c : active_)
    if (c->CheckChanged()) changed_.push_back(c);
  if (!changed_.empty()) {
    for (Collider2D* c : changed_) {
      c->rebuild_ = true;
      MarkDirty(c);
    }
    changed_.clear();
    FlushColliders();
  }
  // Joints last: their anchors are read from bodies now in place.
  FlushJoints();
}

// ---- a fresh world

namespace {

// Floats in a total order that tells -0 from 0, so equal placements sort the same everywhere.
int64_t Ordered(float f) {
  // Non-negative floats keep their bit pattern and negative ones map below zero, larger magnitudes
  // lower: 0.0 gives 0, -0.0 gives -1, 1.0 gives 1065353216 and -1.0 gives -1065353217.
  const int32_t i = std::bit_cast<int32_t>(f);
  return i < 0 ? -int64_t(i & 0x7fffffff) - 1 : int64_t(i);
}

// A copy of what is needed to make one body again, taken while the old world still exists, with
// the colliders and joints to put back on it.
struct Remade {
  BodyLink* link = nullptr;
  b2BodyDef def;
  std::string_view name;
  float mass = 0;
  int fixtures = 0;
  int was = 0;  // place in the old order, for bodies alike in everything else
  std::vector<Collider2D*> colliders;
  std::vector<Joint2D*> joints;
};

// Compares type, x, y, angle, name, mass and fixture count in that order, so x = 1 comes before x
// = 2 whatever y is. The old position decides only between bodies equal in all of these, which
// leaves std::sort a single possible result.
bool Before(const Remade& a, const Remade& b) {
  const auto key = [](const Remade& r) {
    return std::tuple(int(r.def.type), Ordered(r.def.position.x), Ordered(r.def.position.y), Ordered(r.def.angle),
                      r.name, Ordered(r.mass), r.fixtures);
  };
  const auto ka = key(a), kb = key(b);
  return ka != kb ? ka < kb : a.was < b.was;
}

}  // namespace

void PhysicsWorld::BeforeFixedUpdate() {
  if (!fresh_) return;
  // Cleared before the work, so a request made during Rebuild counts for the following step.
  fresh_ = false;
  Rebuild();
}

// Syncs first so that the snapshot sees present bodies and shapes. Then it copies and sorts the
// bodies, cuts all pointers into the old world, replaces it, and creates bodies, shapes and joints
// in sorted order.
void PhysicsWorld::Rebuild() {
  SyncTransforms();
  std::vector<Remade> bodies(links_.size());
  for (size_t i = 0; i < links_.size(); ++i) {
    Remade& r = bodies[i];
    BodyLink* l = links_[i];
    const b2Body* b = l->body;
    r.link = l;
    r.was = int(i);
    r.def.type = b->GetType();
    // Where the transform says, as a body made for it now would stand.
    float x, y, rot;
    ReadPlacement(l->transform, x, y, rot);
    r.def.position.Set(x, y);
    r.def.angle = rot * kDeg2Rad;
    r.def.linearVelocity = b->GetLinearVelocity();
    r.def.angularVelocity = b->GetAngularVelocity();
    r.def.linearDamping = b->GetLinearDamping();
    r.def.angularDamping = b->GetAngularDamping();
    r.def.gravityScale = b->GetGravityScale();
    r.def.fixedRotation = b->IsFixedRotation();
    r.def.allowSleep = b->IsSleepingAllowed();
    r.def.awake = b->IsAwake();
    r.def.bullet = b->IsBullet();
    r.def.enabled = b->IsEnabled();
    r.def.userData.pointer = reinterpret_cast<uintptr_t>(l);
    r.name = l->transform->gameObject()->name();
    r.mass = b->GetMass();
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++r.fixtures;
  }
  std::sort(bodies.begin(), bodies.end(), Before);

  // What each body carries, in the order of the objects below it.
  for (Remade& r : bodies) {
    if (Rigidbody2D* rb = r.link->rigidbody) {
      // The search goes through the whole subtree, where another rigid body may have colliders of
      // its own. The rb_ and body_ checks leave those to their owner, so a collider is not listed
      // under two bodies.
      for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->activeIndex_ >= 0 && c->rb_ == rb && c->body_ == r.link->body) r.colliders.push_back(c);
      for (Joint2D* j : rb->gameObject()->GetComponentsInChildren<Joint2D>(true))
        if (j->joint_ && j->own_.get() == rb) r.joints.push_back(j);
    } else if (Collider2D* c = r.link->collider; c && c->activeIndex_ >= 0 && c->body_ == r.link->body) {
      r.colliders.push_back(c);
    }
  }
  // Everything lets go of the old world, which then goes.
  for (Collider2D* c : active_) {
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->rb_ = nullptr;
    c->rebuild_ = true;
    // Reset together with clearing active_; with an old index left in place, AddActive would take
    // the collider for listed and ignore it.
    c->activeIndex_ = -1;
  }
  active_.clear();
  for (Remade& r : bodies)
    for (Joint2D* j : r.joints) j->joint_ = nullptr;
  // The old world goes with its listener removed, so no EndContact lowers these counts. Left in
  // place, they would hide the first touches in the new world. Pairs that still touch are thus
  // entered again at the next step.
  touching_.clear();
  events_.clear();
  MakeWorld();

  for (Remade& r : bodies) {
    b2Body* b = world_->CreateBody(&r.def);
    r.link->body = b;
    // Records the placement the body was just made with, so the next sync does not see a move.
    r.link->Remember();
    r.link->wasAwake = false;
    if (Rigidbody2D* rb = r.link->rigidbody) {
      rb->body_ = b;
      rb->ApplyMass();
    }
  }
  // Shapes, then joints, body by body in that order; anything still waiting comes after.
  std::vector<Ref<Collider2D>> waitingColliders = std::move(dirtyColliders_);
  // What was already waiting is set aside, so that the sorted colliders and joints enter the
  // queues first.
  std::vector<Ref<Joint2D>> waitingJoints = std::move(dirtyJoints_);
  dirtyColliders_.clear();
  dirtyJoints_.clear();
  for (Remade& r : bodies)
    for (Collider2D* c : r.colliders) {
      // Without this reset MarkDirty would skip a collider that is still flagged from the waiting
      // queue, and it would lose its place in the sorted order.
      c->dirty_ = false;
      MarkDirty(c);
    }
  for (auto& c : waitingColliders) dirtyColliders_.push_back(std::move(c));
  FlushColliders();
  for (Remade& r : bodies)
    for (Joint2D* j : r.joints) {
      j->dirty_ = false;
      MarkDirty(j);
    }
  for (auto& j : waitingJoints) dirtyJoints_.push_back(std::move(j));
  FlushJoints();
  ++freshWorlds_;
}

// Returns null when the world is at rest: sleeping, static and disabled bodies do not count. The
// first awake body ends the search.
const char* PhysicsWorld::Busy() const {
  if (!world_) return nullptr;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) return "bodies";
  return nullptr;
}

// The order matters. Forces and the solver need bodies already in place, and handlers run after
// WriteBack so they see transforms as the step left them. A dt of zero or less skips everything,
// the sync included.
void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  SyncTransforms();
  for (size_t i = 0; i < forces_.size(); ++i) forces_[i]->Apply();
  world_->SetContinuousPhysics(continuousBodies_ > 0);
  world_->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
  world_->Step(dt, velocityIterations, positionIterations);
  ++steps_;
  WriteBack();
  DispatchEvents();
}

// Writes roots at once and defers the rest, since a child's local values depend on where its
// parent ends up. The stored placement is updated with each write; otherwise the next sync would
// take it for a move by code and teleport the body.
void PhysicsWorld::WriteBack() {
  childWrites_.clear();
  deepWrites_.clear();
  for (BodyLink* l : links_) {
    b2Body* b = l->body;
    // Static bodies never move, sleeping ones did not (unless they fell asleep in this step).
    if (b->GetType() == b2_staticBody || !(b->IsAwake() || l->wasAwake) || !b->IsEnabled()) continue;
    l->wasAwake = false;
    // Contacts and joints can still push a frozen body during the step, so its frozen axes are put
    // back. Frozen in X at 2, a body the solver left at (2.1, 5) returns to (2, 5) and loses its X
    // velocity.
    if (l->freezePosition) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      if (l->freezePosition & RigidbodyConstraints2D::FreezePositionX) p.x = l->frozenAt.x, v.x = 0;
      if (l->freezePosition & RigidbodyConstraints2D::FreezePositionY) p.y = l->frozenAt.y, v.y = 0;
      b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
    if (l->mode == BodyLink::Mode::Root) {
      Transform* t = l->transform;
      const b2Vec2& p = b->GetPosition();
      const float deg = b->GetAngle() * kRad2Deg;
      // Physics has no z, so the transform's own value is kept.
      t->SetLocalPosition(Vector3{p.x, p.y, t->localPosition().z});
      t->SetLocalRotation(deg);
      l->x = p.x;
      l->y = p.y;
      l->rot = deg;
    } else if (l->mode == BodyLink::Mode::Child) {
      childWrites_.push_back(l);
    } else {
      int depth = 0;
      for (const Transform* q = l->transform->parent(); q; q = q->parent()) ++depth;
      deepWrites_.emplace_back(depth, l);
    }
  }
  // Parents before children: writing a parent moves its children's world placement. Roots went
  // first; children of roots next, against their parent as it is now.
  for (BodyLink* l : childWrites_) {
    // The parent may be a body written in the loop above. Its sine and cosine are computed again
    // only if it really moved.
    if (l->ParentMoved()) l->SnapParent();
    Transform* t = l->transform;
    const b2Vec2& p = l->body->GetPosition();
    const float dx = p.x - l->px, dy = p.y - l->py;
    // A parent scale of practically zero gives 0 instead of an infinite or NaN local coordinate.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    // Undoes the parent's offset, rotation and scale in turn. With the parent at (10, 0), turned
    // 90 degrees and scaled (2, 1), a body at (10, 4) has dx = 0 and dy = 4, giving x = 4 / 2 = 2
    // and y = 0.
    l->x = div(l->pcos * dx + l->psin * dy, l->psx);
    l->y = div(-l->psin * dx + l->pcos * dy, l->psy);
    l->rot = l->body->GetAngle() * kRad2Deg - l->prot;
    t->SetLocalPosition(Vector3{l->x, l->y, t->localPosition().z});
    t->SetLocalRotation(l->rot);
  }
  if (deepWrites_.empty()) return;
  // Sorted by number of ancestors, so a body two levels down is written before one three levels
  // down that may hang below it.
  std::sort(deepWrites_.begin(), deepWrites_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, l] : deepWrites_) {
    Transform* t = l->transform;
    const b2Vec2& p = l->body->GetPosition();
    t->SetPosition(Vector3{p.x, p.y, t->position().z});
    t->SetRotation(l->body->GetAngle() * kRad2Deg);
    // Keep what the transform reports back, so rounding in the hierarchy is not taken for a move.
    ReadPlacement(t, l->x, l->y, l->rot);
  }
}

// ---- contacts

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  // A fixture with no collider behind it is outside the layer table and collides with everything.
  if (!ca || !cb) return true;
  return PhysicsLayers::Collides(ca->layer_, cb->layer_);
}

// Box2D calls this when a joint goes because one of its bodies was destroyed. Clearing joint_
// keeps the component from using a freed joint.
void PhysicsWorld::JointGone(b2Joint* j) {
  if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->joint_ = nullptr;
}

void PhysicsWorld::FixtureGone(b2Fixture* f) {
  if (Collider2D* c = ColliderOf(f)) c->OnFixtureLost(f);
}

// Called while the world is stepping and locked, when bodies and fixtures may not be created or
// destroyed. The entry is therefore only queued here, and handlers run later from DispatchEvents.
void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  // One entry per collider pair, however many of their pieces touch.
  if (touching_[PairKey(a->id_, b->id_)]++ > 0) return;
  ContactEvent& e = events_.emplace_back();
  e.a = a;
  e.b = b;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  // Velocities are copied now because the solver may change them before the entry is delivered.
  e.velocityA = fa->GetBody()->GetLinearVelocity();
  e.velocityB = fb->GetBody()->GetLinearVelocity();
  // Sensor contacts have no manifold, so a trigger entry carries no points or normal.
  if (!e.trigger) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    e.normal = wm.normal;
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[i] = wm.points[i];
      e.separations[i] = wm.separations[i];
    }
  }
}

// The pair is forgotten when its last fixture contact ends, so the next touch is a new entry. An
// entry already queued is still delivered, even if the contact ended in the same step.
void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = touching_.find(PairKey(a->id_, b->id_));
  if (it == touching_.end()) return;
  if (--it->second <= 0) touching_.erase(it);
}

void PhysicsWorld::DispatchEvents() {
  // A nested call from a handler returns here, since delivering_ and receivers_ are in use. Its
  // events stay in events_ for a later dispatch.
  if (events_.empty() || dispatching_) return;
  dispatching_ = true;
  // Swapping leaves events_ empty for anything queued while handlers run, and the loop below goes
  // over a list that does not grow.
  delivering_.swap(events_);
  for (const ContactEvent& e : delivering_) {
    Deliver(e, false);
    Deliver(e, true);
  }
  delivering_.clear();
  dispatching_ = false;
}

// Tells one side of the pair about the other; DispatchEvents calls it once for each side. It works
// through Refs because any handler may destroy objects that are still to be visited.
void PhysicsWorld::Deliver(const ContactEvent& e, bool receiverIsB) {
  const Ref<Collider2D>& selfRef = receiverIsB ? e.b : e.a;
  const Ref<Collider2D>& otherRef = receiverIsB ? e.a : e.b;
  Collider2D* self = selfRef.get();
  if (!self || !otherRef) return;
  // The collider's object hears it, and the rigid body's object when that is another one.
  Ref<SceneObject> targets[2] = {self->gameObject(), nullptr};
  if (self->rb_ && self->rb_->gameObject() != self->gameObject()) targets[1] = self->rb_->gameObject();
  for (const Ref<SceneObject>& target : targets) {
    SceneObject* o = target.get();
    if (!o) continue;
    // The components are copied to a list first, since a handler may add or remove some on the
    // object being visited.
    receivers_.clear();
    for (const auto& c : o->components())
      if (c->alive()) receivers_.emplace_back(c.get());
    for (size_t i = 0; i < receivers_.size(); ++i) {
      // A handler may have destroyed either side, or the next receiver.
      self = selfRef.get();
      Collider2D* other = otherRef.get();
      if (!self || !other) return;
      Component* c = receivers_[i].get();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (e.trigger) {
        c->OnTriggerEnter2D(other);
        continue;
      }
      Collision2D col;
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = other->rb_;
      col.otherRigidbody = self->rb_;
      // Seen from the receiver, as other minus self: if a falls at (0, -5) onto a resting b, a is
      // told (0, 5) and b is told (0, -5).
      const b2Vec2 vSelf = receiverIsB ? e.velocityB : e.velocityA;
      const b2Vec2 vOther = receiverIsB ? e.velocityA : e.velocityB;
      col.relativeVelocity = V(vOther - vSelf);
      // The stored normal runs from a to b, and each receiver gets the one pointing towards
      // itself. For a box a on a floor b it is (0, -1): the floor gets that, the box gets (0, 1).
      const Vector2 n = receiverIsB ? V(e.normal) : -V(e.normal);
      col.contactCount = e.pointCount;
      for (int k = 0; k < e.pointCount; ++k) col.contacts[k] = ContactPoint2D{V(e.points[k]), n, e.separations[k]};
      c->OnCollisionEnter2D(col);
    }
  }
  receivers_.clear();
}

}  // namespace cw
