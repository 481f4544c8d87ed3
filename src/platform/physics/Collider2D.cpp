/*
 * Ties a collider's shapes to a Box2D body, either that of the Rigidbody2D found for its object or
 * a static one of its own. Enabling it or changing its shape only sets rebuild_ and marks it dirty
 * with the PhysicsWorld. Attach then picks the body and has BuildShapes send points through a
 * ShapeSink, which maps them to the body's frame and adds fixtures. CheckChanged compares the
 * placement Attach recorded with the present one. OverlapPoint and bounds sync first, so they see
 * waiting changes.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

namespace {

uint32_t g_nextColliderId = 1;

Vector2 Rotated(Vector2 v, float deg) {
  const float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull of welded points, written back into `p`; 0 when too small for Box2D, which would
// otherwise put a 2×2 box in its place.
int ValidHull(b2Vec2* p, int n) {
  // Has room for Box2D's vertex limit only, so n must not exceed it; Polygon checks that before
  // calling.
  b2Vec2 q[b2_maxPolygonVertices];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    bool near = false;
    for (int j = 0; j < m && !near; ++j) near = b2DistanceSquared(p[i], q[j]) < b2_linearSlop * b2_linearSlop;
    if (!near) q[m++] = p[i];
  }
  if (m < 3) return 0;
  // Insertion sort by x, then y: at most eight points.
  for (int i = 1; i < m; ++i)
    for (int j = i; j > 0 && (q[j].x < q[j - 1].x || (q[j].x == q[j - 1].x && q[j].y < q[j - 1].y)); --j)
      std::swap(q[j], q[j - 1]);
  // Monotone chain: the lower edge is built left to right, then the upper one back. For the unit
  // square the first pass leaves (0,0), (1,0), (1,1) and the second adds (0,1) and (0,0) again, so
  // k is 5 before the repeat is dropped.
  b2Vec2 h[2 * b2_maxPolygonVertices];
  int k = 0;
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], q[i]) <= 0) --k;
    h[k++] = q[i];
  }
  for (int i = m - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], q[i]) <= 0) --k;
    h[k++] = q[i];
  }
  --k;  // the last point repeats the first
  if (k < 3 || k > b2_maxPolygonVertices) return 0;
  float area2 = 0;
  for (int i = 0; i < k; ++i) area2 += b2Cross(h[i], h[(i + 1) % k]);
  // area2 is twice the area (2 for a unit square), so hulls below an area of 0.00001 are refused.
  if (area2 < 2e-5f) return 0;
  std::copy(h, h + k, p);
  return k;
}

}  // namespace

Collider2D::Collider2D() : id_(g_nextColliderId++) {}

PhysicsWorld* Collider2D::World() {
  if (!world_) world_ = PhysicsWorld::Of(scene());
  return world_;
}

// With autoSyncTransforms on, moved objects are picked up too; otherwise only marked changes are
// flushed, and only if this collider is dirty.
void Collider2D::SyncForRead() {
  if (!world_) return;
  if (world_->autoSyncTransforms)
    world_->SyncTransforms();
  else if (dirty_)
    world_->FlushColliders();
}

// ---- lifecycle

void Collider2D::OnEnable() {
  enabledNow_ = true;
  rebuild_ = true;
  World()->MarkDirty(this);
}

void Collider2D::OnDisable() {
  enabledNow_ = false;
  if (!world_) return;
  DestroyShapes();
  ReleaseOwnBody();
}

void Collider2D::OnDestroy() {
  // Stays set, so a later Attach tears down instead of building again.
  releasing_ = true;
  enabledNow_ = false;
  if (!world_) return;
  DestroyShapes();
  ReleaseOwnBody();
}

void Collider2D::Invalidate() {
  rebuild_ = true;
  // While disabled only the flag is kept; OnEnable does the marking.
  if (world_ && enabledNow_) world_->MarkDirty(this);
}

void Collider2D::Refresh() { Invalidate(); }

// ---- shapes

void Collider2D::DestroyShapes() {
  if (body_) {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    // The body has lost shapes, so its mass is worked out again, unless the rigid body is going
    // away or has switched bodies.
    if (!fixtures_.empty() && rb_ && rb_->body_ == body_ && !rb_->releasing_) rb_->ApplyMass();
  }
  fixtures_.clear();
  if (activeIndex_ >= 0) world_->RemoveActive(this);
  body_ = nullptr;
  rb_ = nullptr;
}

void Collider2D::ReleaseOwnBody() {
  if (!ownLink_.body) return;
  world_->RemoveLink(&ownLink_);
  // Fixtures go before the body: Box2D frees a body's fixtures with it, and fixtures_ would be
  // left pointing at freed memory.
  if (body_ == ownLink_.body) DestroyShapes();
  world_->world()->DestroyBody(ownLink_.body);
  ownLink_.body = nullptr;
}

void Collider2D::OnFixtureLost(b2Fixture* f) {
  fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), f), fixtures_.end());
  // The fixture must still be alive here, as its body is read. Nothing is reset until the last
  // fixture of the current body is lost.
  if (fixtures_.empty() && body_ == f->GetBody()) {
    // Its body went away under it: find the next one at the next sync.
    body_ = nullptr;
    rb_ = nullptr;
    rebuild_ = true;
    if (activeIndex_ >= 0) world_->RemoveActive(this);
    world_->MarkDirty(this);
  }
}

void Collider2D::Attach() {
  PhysicsWorld* w = World();
  if (!enabledNow_ || releasing_) {
    DestroyShapes();
    ReleaseOwnBody();
    return;
  }
  Rigidbody2D* rb = Rigidbody2D::Find(gameObject());
  b2Body* target = rb ? rb->body_ : ownLink_.body;
  if (!rebuild_ && body_ && rb == rb_ && target == body_) return;  // already where it belongs
  DestroyShapes();
  Transform* t = transform();
  Transform* bodyT = t;
  if (rb) {
    ReleaseOwnBody();
    // A rigid body that has not woken yet attaches its colliders in its Awake.
    if (!rb->body_) return;
    target = rb->body_;
    bodyT = rb->transform();
  } else {
    if (!ownLink_.body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      float x, y, rot;
      ReadPlacement(t, x, y, rot);
      def.position.Set(x, y);
      def.angle = rot * kDeg2Rad;
      // The body keeps the address of a member of this collider, so it must be destroyed before
      // the collider is.
      def.userData.pointer = reinterpret_cast<uintptr_t>(&ownLink_);
      ownLink_.body = w->world()->CreateBody(&def);
      ownLink_.transform = t;
      ownLink_.rigidbody = nullptr;
      ownLink_.collider = this;
      ownLink_.Remember();
      w->AddLink(&ownLink_);
    }
    target = ownLink_.body;
  }
  // Cleared only once there is a body. The early return above leaves body_ null, so the next
  // Attach cannot take the "already where it belongs" exit.
  rebuild_ = false;
  rb_ = rb;
  body_ = target;
  layer_ = gameObject()->layer();
  const Vector3 ls = t->lossyScale();
  scale_ = {ls.x, ls.y};
  parent_ = t->parent();
  root_ = t->root();

  // Object-local points to the body's frame. On the body's own object that is the world scale
  // alone (as the engine scales shapes, without skew); on a child, the whole hierarchy between.
  Vector2 o, ex{ls.x, 0}, ey{0, ls.y};
  relPos_ = {};
  relRot_ = 0;
  if (bodyT != t) {
    float bx, by, br;
    ReadPlacement(bodyT, bx, by, br);
    const Vector2 bp{bx, by};
    const Vector2 w0 = t->TransformPoint(Vector3{0, 0, 0});
    const Vector2 w1 = t->TransformPoint(Vector3{1, 0, 0});
    const Vector2 w2 = t->TransformPoint(Vector3{0, 1, 0});
    // A Box2D body has no scale, so the child's origin and unit axes are expressed in the body's
    // turned frame. With the body at (2,0) turned 90 degrees and the child at (2,3), the offset
    // (0,3) turns back to (3,0).
    o = Rotated(w0 - bp, -br);
    ex = Rotated(w1 - w0, -br);
    ey = Rotated(w2 - w0, -br);
    relPos_ = o;
    relRot_ = Mathf::DeltaAngle(br, t->eulerZ());
  }
  ShapeSink sink(this, o, ex, ey);
  BuildShapes(sink);
  // Comes after the last fixture, since Box2D recomputes the body's mass whenever a fixture with
  // density is created.
  if (rb_) rb_->ApplyMass();
  w->AddActive(this);
}

void Collider2D::AddFixture(const b2Shape* shape) {
  b2FixtureDef def;
  // Box2D clones the shape, so callers may pass one from the stack.
  def.shape = shape;
  def.density = density_;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::ShapeSink::Polygon(const Vector2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return;
  b2Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < count; ++i) {
    const Vector2 m = Map(points[i]);
    v[i].Set(m.x, m.y);
  }
  // The hull also restores counter-clockwise order when a negative scale has mirrored the points.
  const int n = ValidHull(v, count);
  if (n < 3) {
    Log::Debug("collider on '%s': a piece too small for the physics engine is left out", c_->name().c_str());
    return;
  }
  b2PolygonShape shape;
  shape.Set(v, n);
  c_->AddFixture(&shape);
}

void Collider2D::ShapeSink::Circle(Vector2 center, float radius) {
  // A circle stays round under uneven scale: radius 0.5 at scale (2,3) becomes 1.5.
  const float r = radius * std::max(ex_.magnitude(), ey_.magnitude());
  // Written as a negation so that NaN is refused too.
  if (!(r > 1e-4f)) return;
  b2CircleShape shape;
  const Vector2 m = Map(center);
  shape.m_p.Set(m.x, m.y);
  shape.m_radius = r;
  c_->AddFixture(&shape);
}

// True means the shapes must be built again. A layer change is dealt with in place and does not
// count.
bool Collider2D::CheckChanged() {
  SceneObject* go = gameObject();
  if (go->layer() != layer_) {
    // The game moves parts between layers: contacts are filtered again by the table.
    layer_ = go->layer();
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
  Transform* t = go->transform();
  const Vector3 ls = t->parent() ? t->lossyScale() : t->localScale();
  if (ls.x != scale_.x || ls.y != scale_.y) return true;
  Transform* bodyT = rb_ ? rb_->gameObject()->transform() : t;
  if (bodyT == t) {
    // A rigid body on the collider's own object stays its body wherever the object goes; a lone
    // collider may have been put under one.
    return !rb_ && (t->parent() != parent_ || t->root() != root_);
  }
  if (t->parent() != parent_ || t->root() != root_) return true;
  // On a child of the body's object: moved against the body?
  float bx, by, br;
  ReadPlacement(bodyT, bx, by, br);
  // Measured in the body's frame, so a child carried along by its body does not count as moved;
  // the tolerances absorb rounding.
  const Vector2 rel = Rotated(Vector2(t->position()) - Vector2{bx, by}, -br);
  const float drot = Mathf::DeltaAngle(br, t->eulerZ());
  return std::fabs(rel.x - relPos_.x) > 1e-3f || std::fabs(rel.y - relPos_.y) > 1e-3f ||
         std::fabs(Mathf::DeltaAngle(relRot_, drot)) > 0.05f;
}

// ---- properties

void Collider2D::SetTrigger(bool t) {
  isTrigger_ = t;
  for (b2Fixture* f : fixtures_) f->SetSensor(t);
}

void Collider2D::SetOffset(Vector2 o) {
  // The offset is built into the shape points, so a real change costs a rebuild, unlike the
  // trigger flag or friction.
  if (o == offset_) return;
  offset_ = o;
  Invalidate();
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
  if (!body_) return;
  // A contact stores its mixed friction when it is created, so those already present would keep
  // the old value.
  for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->contact->ResetFriction();
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
  if (!body_) return;
  for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->contact->ResetRestitution();
}

void Collider2D::SetDensity(float d) {
  density_ = d;
  for (b2Fixture* fx : fixtures_) fx->SetDensity(d);
  // Box2D leaves the body's mass alone when a fixture's density changes.
  if (rb_ && rb_->body_ == body_) rb_->ApplyMass();
}

// ---- reads

Rigidbody2D* Collider2D::attachedRigidbody() {
  // Flushes marked changes but does not call SyncTransforms; the result is null for a collider on
  // its own static body.
  if (world_ && dirty_) world_->FlushColliders();
  return rb_;
}

bool Collider2D::OverlapPoint(Vector2 point) {
  SyncForRead();
  const b2Vec2 p(point.x, point.y);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

Bounds Collider2D::bounds() {
  SyncForRead();
  // Without shapes the result is an empty box at the object's position.
  if (fixtures_.empty() || !body_) return Bounds{Vector2(transform()->position()), Vector2{}};
  const b2Transform& xf = body_->GetTransform();
  // Starts inside out, so the first point sets both corners. A circle at (1,2) with radius 0.5
  // gives (0.5,1.5) and (1.5,2.5), hence centre (1,2) and size (1,1).
  b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
  auto add = [&](b2Vec2 p, float r) {
    lo = b2Min(lo, p - b2Vec2(r, r));
    hi = b2Max(hi, p + b2Vec2(r, r));
  };
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(s);
      add(b2Mul(xf, c->m_p), c->m_radius);
    } else if (s->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]), 0);
    }
  }
  const b2Vec2 c = 0.5f * (lo + hi), sz = hi - lo;
  return Bounds{{c.x, c.y}, {sz.x, sz.y}};
}

// Does no sync, so it answers from the contacts Box2D holds now.
bool Collider2D::IsTouching(const Collider2D* other) {
  if (!body_ || !other) return false;
  for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    // Box2D keeps a contact as soon as bounding boxes overlap, before the shapes meet.
    if (!c->IsTouching()) continue;
    const auto* a = reinterpret_cast<const Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    const auto* b = reinterpret_cast<const Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    // The body may carry other colliders' contacts, and this one can be on either side of the
    // pair.
    if ((a == this && b == other) || (a == other && b == this)) return true;
  }
  return false;
}

}  // namespace cw
