/*
 * Answers overlap and cast queries against the current physics world and fills in the small result
 * types. A query first brings the shapes in step through QueryWorld, then collects candidate
 * fixtures by bounding box or by Box2D's ray cast, filters them by layer and trigger, and confirms
 * box candidates with an exact shape test. Fixtures lead back to their collider through user data,
 * and a collider made of several pieces is reported once. Results are sorted at the end because
 * Box2D reports fixtures in no useful order, and the single-result calls take the front of that
 * sorted list.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

namespace {

// Stands in for an infinite distance, since the end point of a cast has to be a finite position.
constexpr float kFar = 1e5f;  // how far an endless cast reaches

// Relies on the fixture's user data holding a Collider2D pointer or zero; the query callbacks skip
// a null result.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

// A layer outside 0..31 has no bit, and shifting by it would be undefined, so it passes only when
// the mask is exactly AllLayers. Mask 5 accepts layer 2 (5 >> 2 = 1) and rejects layer 1 (5 >> 1 =
// 2, low bit 0).
bool InMask(int mask, int layer) {
  if (layer < 0 || layer >= 32) return mask == Physics2D::AllLayers;
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

// With autoSyncTransforms off, queries see the shapes as of the last sync. The result is null when
// there is no current world, and callers then return an empty result.
PhysicsWorld* QueryWorld() {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (w && w->autoSyncTransforms) w->SyncTransforms();
  return w;
}

template <class F>
struct AabbQuery : b2QueryCallback {
  explicit AabbQuery(F& f) : fn(f) {}
  bool ReportFixture(b2Fixture* f) override {
    fn(f);
    // True keeps the search going; false would end it at the first candidate.
    return true;
  }
  F& fn;
};

// The box test is coarse: Box2D compares enlarged bounding boxes, so `fn` gets fixtures that may
// not touch `box` and must do its own exact test.
template <class F>
void Query(b2World* w, const b2AABB& box, F fn) {
  AabbQuery<F> q(fn);
  w->QueryAABB(&q, box);
}

// The exact shape, without the skin Box2D keeps around polygons for stable contacts.
b2DistanceProxy ProxyOf(const b2Shape* s, int child) {
  b2DistanceProxy p;
  // For a circle or polygon the proxy points at the shape's own vertices instead of copying them,
  // so the shape must outlive the proxy.
  p.Set(s, child);
  if (s->GetType() == b2Shape::e_polygon) p.m_radius = 0;
  return p;
}

// With `useRadii` the gap is measured between the rounded surfaces and stops at 0. Without it, the
// gap is between the bare cores, which CircleCastAll needs to find a direction even when the
// surfaces overlap.
b2DistanceOutput Distance(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                          const b2Transform& xb, bool useRadii) {
  b2DistanceInput in;
  in.proxyA = a;
  in.proxyB = b;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = useRadii;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess; a count of 0 tells it there is none.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out;
}

// `p` moved in by `inset`: a circle shrinks; a convex outline has each edge moved in along its
// normal (vertices along the corner bisectors), its copy kept in `store`.
b2DistanceProxy Inset(const b2DistanceProxy& p, float inset, b2PolygonShape* store) {
  b2DistanceProxy out = p;
  if (p.m_count == 1) {
    out.m_radius = std::max(p.m_radius - inset, 0.0f);
    return out;
  }
  // A two-point edge has no inside to shrink towards, so it is returned unchanged.
  if (p.m_count < 3 || p.m_count > b2_maxPolygonVertices) return out;
  b2Vec2 v[b2_maxPolygonVertices];
  const int n = p.m_count;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 a = p.m_vertices[(i + n - 1) % n], b = p.m_vertices[i], c = p.m_vertices[(i + 1) % n];
    b2Vec2 n1 = b2Cross(b - a, 1.0f), n2 = b2Cross(c - b, 1.0f);
    n1.Normalize();
    n2.Normalize();
    // Dividing by 1 + cos of the angle between the normals moves both edges by exactly `inset`. At
    // corner (1, 1) of a square the normals are (1, 0) and (0, 1), so d = 1 and an inset of 0.1
    // gives (0.9, 0.9). At a needle-sharp corner d nears 0 and the vertex would shoot far away, so
    // it stays put.
    const float d = 1 + b2Dot(n1, n2);
    v[i] = d > 0.1f ? b - (inset / d) * (n1 + n2) : b;
  }
  store->Set(v, n);
  store->m_radius = 0;
  // The returned proxy points into `store`, which the caller must keep alive as long as the proxy
  // is used.
  out.Set(store, 0);
  return out;
}

// The small tolerance absorbs rounding, so shapes that merely touch count as overlapping.
bool Overlaps(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b, const b2Transform& xb) {
  return Distance(a, xa, b, xb, true).distance < 10.0f * b2_epsilon;
}

/// Applies the mask and trigger rules.
struct Picker {
  int mask;
  bool triggers;
  bool Accept(const Collider2D* c) const { return (triggers || !c->isTrigger()) && InMask(mask, c->gameObject()->layer()); }
};

/// True when `c` is already listed; only a collider of several pieces can be reported twice.
bool Listed(const std::vector<Collider2D*>& v, const Collider2D* c) {
  return c->fixtures().size() > 1 && std::find(v.begin(), v.end(), c) != v.end();
}

/// Overlaps in the engine's order: increasing z, then creation order.
void SortOverlaps(std::vector<Collider2D*>& v) {
  if (v.size() < 2) return;
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(v.size());
  // Depth is read once per collider, not in every comparison. The id breaks ties, so the order
  // doesn't depend on how Box2D walked its tree.
  for (Collider2D* c : v) keyed.emplace_back(c->transform()->position().z, c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->id() < b.second->id();
  });
  for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}

// Nearest first, then lower z, then lower id. Distances 2, 0, 2 with depths 1, 5, 0 give the order
// 1, 2, 0: the start hit leads, and the tie at 2 goes to the smaller depth.
void SortHits(std::vector<RaycastHit2D>& v) {
  if (v.size() < 2) return;
  std::vector<RaycastHit2D> copy = v;
  std::vector<size_t> order(v.size());
  std::vector<float> depth(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    order[i] = i;
    depth[i] = v[i].collider->transform()->position().z;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (copy[a].distance != copy[b].distance) return copy[a].distance < copy[b].distance;
    if (depth[a] != depth[b]) return depth[a] < depth[b];
    return copy[a].collider->id() < copy[b].collider->id();
  });
  for (size_t i = 0; i < v.size(); ++i) v[i] = copy[order[i]];
}

/// Every collider whose shapes overlap `shape` (given in world space).
std::vector<Collider2D*> OverlapShape(PhysicsWorld* w, const b2Shape& shape, int mask) {
  std::vector<Collider2D*> out;
  // The probe's coordinates are already in world space, so its transform is the identity.
  b2Transform identity;
  identity.SetIdentity();
  const b2DistanceProxy probe = ProxyOf(&shape, 0);
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  Picker pick{mask, Physics2D::queriesHitTriggers};
  Query(w->world(), box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !pick.Accept(c) || Listed(out, c)) return;
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i)
      if (Overlaps(probe, identity, ProxyOf(s, i), f->GetBody()->GetTransform())) {
        out.push_back(c);
        return;
      }
  });
  SortOverlaps(out);
  return out;
}

/// Keeps the nearest hit of each collider.
void AddHit(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h) {
  // A collider with one fixture skips the search. On equal distances the hit found first stays.
  if (h.collider->fixtures().size() > 1)
    for (RaycastHit2D& e : hits)
      if (e.collider == h.collider) {
        if (h.distance < e.distance) e = h;
        return;
      }
  hits.push_back(h);
}

}  // namespace

// ---- small types

bool ContactFilter2D::IsFilteringLayerMask(int layer) const { return useLayerMask && !InMask(layerMask, layer); }

// A hit without a collider is a miss, for which these accessors answer null.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

SceneObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---- settings

void Physics2D::ResetSettings() {
  // These values are shared by the whole class; the world's own autoSyncTransforms is left as it
  // is.
  gravity = {0.0f, -9.81f};
  queriesHitTriggers = true;
  queriesStartInColliders = true;
}

// Syncs even when autoSyncTransforms is off, which lets callers batch moves and sync once before
// querying.
void Physics2D::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// ---- overlaps

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return {};
  std::vector<Collider2D*> out;
  const b2Vec2 p = B(point);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  Picker pick{layerMask, queriesHitTriggers};
  Query(w->world(), box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    // The cheap filters run before the exact test. Box2D's TestPoint is false for edge and chain
    // shapes, so a point never hits those.
    if (!c || !pick.Accept(c) || Listed(out, c) || !f->TestPoint(p)) return;
    out.push_back(c);
  });
  SortOverlaps(out);
  return out;
}

// Gives the collider with the lowest z, and the earliest created among equals. The full list is
// built either way.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return {};
  b2PolygonShape box;
  // SetAsBox takes half extents. The floor keeps a flat box a valid polygon: size (2, 0) becomes
  // half extents 1 and 0.0001. Negative sizes count by magnitude.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f), B(center),
               angle * kDeg2Rad);
  // ProxyOf already drops the skin for the distance test, but ComputeAABB reads the radius too, so
  // clearing it keeps the search box tight.
  box.m_radius = 0;
  return OverlapShape(w, box, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  PhysicsWorld* w = QueryWorld();
  if (!w) return {};
  b2CircleShape circle;
  circle.m_p = B(center);
  // A negative radius is treated as 0, which makes the query a single point.
  circle.m_radius = std::max(radius, 0.0f);
  return OverlapShape(w, circle, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, int limit,
                                                    float inset) {
  std::vector<Collider2D*> out;
  if (!collider || limit <= 0) return out;
  PhysicsWorld* w = QueryWorld();
  if (!w) return out;
  // Triggers follow the filter here, not the global queriesHitTriggers.
  Picker pick{filter.useLayerMask ? filter.layerMask : AllLayers, filter.useTriggers};
  // The fixtures must be read after QueryWorld, because a sync can rebuild them.
  for (b2Fixture* mine : collider->fixtures_) {
    const b2Shape* ms = mine->GetShape();
    const b2Transform& mx = mine->GetBody()->GetTransform();
    for (int i = 0; i < ms->GetChildCount(); ++i) {
      b2DistanceProxy probe = ProxyOf(ms, i);
      // Declared before the search so that it outlives `probe`, which may point into it.
      b2PolygonShape shrunk;
      if (inset > 0) probe = Inset(probe, inset, &shrunk);
      b2AABB box;
      // The box is that of the full, uninset shape; it is at least as large as needed, so no
      // candidate is missed.
      ms->ComputeAABB(&box, mx, i);
      Query(w->world(), box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || c == collider || !pick.Accept(c) || Listed(out, c)) return;
        const b2Shape* s = f->GetShape();
        for (int j = 0; j < s->GetChildCount(); ++j)
          if (Overlaps(probe, mx, ProxyOf(s, j), f->GetBody()->GetTransform())) {
            out.push_back(c);
            return;
          }
      });
    }
  }
  SortOverlaps(out);
  // Trimming comes after sorting, so the limit keeps the colliders with the lowest z and not
  // whichever were found first.
  if (static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
  return out;
}

int Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, Collider2D** results,
                               int capacity, float inset) {
  if (!results || capacity <= 0) return 0;
  // Passing the capacity as the limit is what keeps the copy within `results`. Entries past the
  // returned count are left untouched.
  auto found = OverlapCollider(collider, filter, capacity, inset);
  std::copy(found.begin(), found.end(), results);
  return static_cast<int>(found.size());
}

// ---- casts

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld* w = QueryWorld();
  if (!w) return hits;
  radius = std::max(radius, 0.0f);
  const float len = direction.magnitude();
  // Without a usable direction or a positive distance, only colliders overlapping the circle at
  // its origin are reported.
  const bool sweep = len > 1e-6f && distance > 0;
  const float reach = sweep ? (std::isfinite(distance) ? distance : kFar) : 0.0f;
  const b2Vec2 o = B(origin);
  // Normalising makes `distance` a world length whatever the length of `direction`: (3, 4) with
  // distance 10 travels (6, 8).
  const b2Vec2 travel = sweep ? reach * b2Vec2(direction.x / len, direction.y / len) : b2Vec2(0, 0);

  b2CircleShape circle;
  circle.m_radius = radius;
  b2DistanceProxy probe;
  // The circle is centred on its local origin; `at` places it at the start of the cast.
  probe.Set(&circle, 0);
  // b2ShapeCast stops a linear slop short of touching; a radius grown by it lands on the surface.
  b2DistanceProxy castProbe = probe;
  castProbe.m_radius = radius + b2_linearSlop;
  const b2Transform at(o, b2Rot(0));

  b2AABB box;
  // The box spans the whole sweep, widened by the radius on each side.
  box.lowerBound = b2Min(o, o + travel) - b2Vec2(radius, radius);
  box.upperBound = b2Max(o, o + travel) + b2Vec2(radius, radius);
  Picker pick{layerMask, queriesHitTriggers};
  Query(w->world(), box, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c || !pick.Accept(c)) return;
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      const b2DistanceProxy shape = ProxyOf(s, i);
      const b2DistanceOutput start = Distance(shape, xf, probe, at, false);
      const float rs = shape.m_radius + radius;
      if (start.distance < rs + 10.0f * b2_epsilon) {
        // The circle starts in this collider.
        if (!queriesStartInColliders) return;
        RaycastHit2D h;
        h.collider = c;
        const b2Vec2 d = start.pointB - start.pointA;
        // Steps from the shape's core to its surface, towards the circle. A round collider of
        // radius 1 at (0, 0) and a cast circle of radius 0.5 at (1.2, 0) give point (1, 0) and
        // normal (1, 0). With the centre inside a polygon the distance is 0 and has no direction,
        // so the origin and the reversed travel are used.
        h.point = start.distance > 0 ? V(start.pointA + (shape.m_radius / start.distance) * d) : V(o);
        h.normal = start.distance > 0 ? V((1.0f / start.distance) * d) : -Vector2(travel.x, travel.y).normalized();
        h.centroid = V(o);
        AddHit(hits, h);
        continue;
      }
      if (!sweep) continue;
      b2ShapeCastInput in;
      in.proxyA = shape;
      in.proxyB = castProbe;
      in.transformA = xf;
      in.transformB = at;
      in.translationB = travel;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) continue;
      RaycastHit2D h;
      h.collider = c;
      h.fraction = out.lambda;
      h.distance = out.lambda * reach;
      h.point = V(out.point);
      h.normal = V(out.normal);
      h.centroid = V(o + out.lambda * travel);
      AddHit(hits, h);
    }
  });
  // Distance 2.5 out of 10 gives 0.25. For an infinite distance the fraction stays relative to
  // kFar, so a hit at 50 has 0.0005.
  if (distance > 0 && std::isfinite(distance))
    for (RaycastHit2D& h : hits) h.fraction = h.distance / distance;
  SortHits(hits);
  return hits;
}

// A miss gives a default-constructed hit.
RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
  auto all = CircleCastAll(origin, radius, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

namespace {
// `pick`, `hits` and `reach` must be set before the cast starts; the callback uses them unchecked.
struct RayCollector : b2RayCastCallback {
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    if (!c || !pick->Accept(c)) return -1;  // -1: ignore and go on
    RaycastHit2D h;
    h.collider = c;
    h.point = V(point);
    h.centroid = h.point;
    h.normal = V(normal);
    h.fraction = fraction;
    h.distance = fraction * reach;
    AddHit(*hits, h);
    // Returning `fraction` instead would clip the ray at this hit and lose colliders beyond it.
    return 1;  // every hit, not only the nearest
  }
  const Picker* pick = nullptr;
  std::vector<RaycastHit2D>* hits = nullptr;
  float reach = 0;
};
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld* w = QueryWorld();
  if (!w) return hits;
  const float len = direction.magnitude();
  const bool sweep = len > 1e-6f && distance > 0;
  const float reach = sweep ? (std::isfinite(distance) ? distance : kFar) : 0.0f;
  Picker pick{layerMask, queriesHitTriggers};
  const b2Vec2 o = B(origin);
  // Colliders the ray starts in are hit at once (Box2D's ray cast passes them by).
  if (queriesStartInColliders || !sweep) {
    b2AABB box;
    box.lowerBound = o;
    box.upperBound = o;
    Query(w->world(), box, [&](b2Fixture* f) {
      Collider2D* c = ColliderOf(f);
      if (!c || !pick.Accept(c) || !f->TestPoint(o)) return;
      RaycastHit2D h;
      h.collider = c;
      h.point = origin;
      h.centroid = origin;
      // The distance is not set here; a hit that the cast below finds on another piece of the same
      // collider replaces this one only if it is nearer.
      AddHit(hits, h);
    });
  }
  // Box2D's ray cast requires a ray of nonzero length.
  if (sweep) {
    RayCollector rc;
    rc.pick = &pick;
    rc.hits = &hits;
    rc.reach = reach;
    w->world()->RayCast(&rc, o, o + reach * b2Vec2(direction.x / len, direction.y / len));
  }
  SortHits(hits);
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace cw
