/*
 * Breaks sliceable objects near a point into smaller objects that fly on by themselves.
 * ExplodingSlice gathers the targets, lets Shatter cut each outline in the object's local space,
 * builds one object per polygon and then destroys the original. Shatter runs random lines through
 * the outline's parts with Split and refuses cuts that leave too small a piece. The lines depend
 * only on the seed and the arguments, so a slice can be repeated.
 */
#include "game/Slicer2D.h"

#include <algorithm>
#include <cmath>

#include "game/SeededRandom.h"
#include "game/Sliceable2D.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

// Corners this close to the cutting line count as lying on it. Shatter passes a unit direction, so
// the value is a distance in local units.
constexpr float kOnLine = 1e-6f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise corners, negative for clockwise. The unit square sums to 2 and
// gives 1; the modulo closes the outline from the last corner to the first.
float SignedArea(const Slicer2D::Polygon& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

float Perimeter(const Slicer2D::Polygon& p) {
  float l = 0;
  for (size_t i = 0; i < p.size(); ++i) l += Vector2::Distance(p[i], p[(i + 1) % p.size()]);
  return l;
}

// The area alone can miss a sliver: a strip of 4 by 0.01 has area 0.04 and perimeter 8.02, so its
// width measure is 0.08 / 8.02, about 0.01.
bool BigEnough(const Slicer2D::Polygon& p, float minArea) {
  const float a = Slicer2D::Area(p);
  // 2A / perimeter is a piece's inradius for regular shapes, and small for slivers.
  return a >= minArea && 2 * a / std::max(Perimeter(p), 1e-6f) >= Slicer2D::kMinPieceWidth;
}

struct Look {
  Color color = Color::white();
  Color edgeColor = Color::clear();
  float edgeWidth = 1;
  int sortingOrder = 0;
};

// The mesh renderer comes first, and pieces carry one, so a piece that is cut again keeps its
// look. A sprite has its edge colour derived from its fill; with neither renderer the defaults
// stay.
Look LookOf(const SceneObject* o) {
  Look l;
  if (auto* mr = o->GetComponent<MeshRenderer>()) {
    l = {mr->color, mr->edgeColor, mr->edgeWidth, mr->sortingOrder};
  } else if (auto* sr = o->GetComponent<SpriteRenderer>()) {
    l.color = sr->color;
    l.edgeColor = SpritePainter::BorderColor(sr->color);
    l.sortingOrder = sr->sortingOrder;
  }
  return l;
}

}  // namespace

float Slicer2D::Area(const Polygon& p) { return std::fabs(SignedArea(p)); }

Vector2 Slicer2D::Centroid(const Polygon& p) {
  const float a = SignedArea(p);
  // The formula below divides by the area, so a flat outline gets the mean of its corners instead.
  if (std::fabs(a) < 1e-9f) {
    Vector2 s;
    for (Vector2 v : p) s += v;
    return p.empty() ? s : s / float(p.size());
  }
  Vector2 c;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % p.size()];
    c += (u + v) * Cross(u, v);
  }
  // The signed area is used on purpose: for clockwise corners both it and the sum are negative,
  // and the signs cancel.
  return c / (6 * a);
}

// left and right are written only on success. A line that misses the polygon or just touches it
// returns false.
bool Slicer2D::Split(const Polygon& convex, Vector2 point, Vector2 dir, Polygon& left, Polygon& right) {
  const size_t n = convex.size();
  if (n < 3) return false;
  std::vector<float> d(n);
  bool anyLeft = false, anyRight = false;
  for (size_t i = 0; i < n; ++i) {
    // Positive means left of the line: with dir (1, 0) through the origin, corner (0, 2) gives 2.
    d[i] = Cross(dir, convex[i] - point);
    if (d[i] > kOnLine) anyLeft = true;
    if (d[i] < -kOnLine) anyRight = true;
  }
  if (!anyLeft || !anyRight) return false;
  Polygon l, r;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = convex[i], b = convex[(i + 1) % n];
    const float da = d[i], db = d[(i + 1) % n];
    // A corner on the line passes both tests and goes to both sides, so the halves share it.
    if (da >= -kOnLine) l.push_back(a);
    if (da <= kOnLine) r.push_back(a);
    // The edge crosses the line strictly between its ends: both sides get the crossing point.
    if ((da > kOnLine && db < -kOnLine) || (da < -kOnLine && db > kOnLine)) {
      // With da = 1 and db = -3 the crossing lies 1/4 of the way from a to b. The signs differ
      // here, so the divisor cannot be 0.
      const Vector2 x = a + (b - a) * (da / (da - db));
      l.push_back(x);
      r.push_back(x);
    }
  }
  if (l.size() < 3 || r.size() < 3) return false;
  left = std::move(l);
  right = std::move(r);
  return true;
}

std::vector<Slicer2D::Polygon> Slicer2D::Shatter(const Polygon& outline, Vector2 center, int cuts, float spread,
                                                 uint64_t seed) {
  std::vector<Polygon> parts = PolygonCollider2D::Decompose(outline);
  float total = 0;
  for (const Polygon& p : parts) total += Area(p);
  // The limit comes from the whole outline before the first cut, so it does not shrink along with
  // the pieces.
  const float minArea = std::max(kMinPieceArea, total * kMinPieceShare);
  SeededRandom rnd(seed);
  for (int k = 0; k < cuts; ++k) {
    // Half a turn covers every line, as opposite directions give the same one. The order of the
    // draws matters: swapping them changes the pattern each seed gives.
    const float angle = rnd.Range(0, 180) * kDeg2Rad;
    // The square root spreads the points evenly over the disc. A draw of 0.25 gives half the
    // spread, so a quarter of the points fall in the inner circle, which has a quarter of the
    // area.
    const float r = spread * std::sqrt(rnd.Value());
    const float phi = rnd.Range(0, 360) * kDeg2Rad;
    const Vector2 point = center + Vector2{std::cos(phi), std::sin(phi)} * r;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    std::vector<Polygon> next;
    next.reserve(parts.size() * 2);
    for (Polygon& p : parts) {
      Polygon a, b;
      // If either half is too small the part stays whole, but later lines may still cut it.
      if (Split(p, point, dir, a, b) && BigEnough(a, minArea) && BigEnough(b, minArea)) {
        next.push_back(std::move(a));
        next.push_back(std::move(b));
      } else {
        next.push_back(std::move(p));
      }
    }
    parts = std::move(next);
  }
  return parts;
}

std::vector<std::vector<SceneObject*>> Slicer2D::ExplodingSlice(Vector2 position, float radius, int layerMask,
                                                                uint64_t seed) {
  std::vector<std::vector<SceneObject*>> result;
  // Targets are collected before anything is cut, so pieces made in this call are not cut again by
  // it.
  std::vector<Ref<Sliceable2D>> targets;
  for (Collider2D* c : Physics2D::OverlapCircleAll(position, radius, layerMask)) {
    auto* s = c->gameObject()->GetComponent<Sliceable2D>();
    // An object with several colliders can turn up more than once; the search keeps it to one
    // entry.
    if (s && s->isActiveAndEnabled() && std::find(targets.begin(), targets.end(), s) == targets.end())
      targets.emplace_back(s);
  }
  for (size_t index = 0; index < targets.size(); ++index) {
    // Gone with an earlier one (its child).
    Sliceable2D* sl = targets[index].get();
    if (!sl) continue;
    SceneObject* orig = sl->gameObject();
    Scene* scene = orig->scene();
    const Polygon outline = sl->Outline();
    // A skipped target adds nothing to the result, so result positions need not match target
    // positions.
    if (outline.size() < 3) continue;
    Transform* ot = orig->transform();

    float extent = 0;
    // The largest corner coordinate, measured from the local origin: a centred 4 by 2 box gives 2,
    // and a spread of 0.3 then keeps the lines' points within 0.6 of the centre.
    for (Vector2 p : outline) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The outline is local, so the slice centre is converted too. The index shifts the seed, so
    // that equal objects hit together do not break alike.
    const std::vector<Polygon> polys = Shatter(outline, ot->InverseTransformPoint({position.x, position.y, 0}),
                                               sl->cuts, sl->spread * extent, seed + 0x9e37u * index);
    if (polys.empty()) continue;
    float total = 0;
    for (const Polygon& p : polys) total += Area(p);

    const Look look = LookOf(orig);
    Rigidbody2D* rb = orig->GetComponent<Rigidbody2D>();
    // Without a body the pieces share a mass of 1 and start at rest.
    const float mass = rb ? rb->mass() : 1;
    const Vector2 velocity = rb ? rb->velocity() : Vector2{};
    const float spin = rb ? rb->angularVelocity() : 0;
    const Vector2 bodyCenter = rb ? rb->worldCenterOfMass() : Vector2(ot->position());
    const float gravityScale = rb ? rb->gravityScale() : 1;
    float friction = 0.4f, bounciness = 0;
    if (auto* col = orig->GetComponent<Collider2D>()) {
      friction = col->friction();
      bounciness = col->bounciness();
    }
    const Vector3 origin = ot->position();
    const float rotation = ot->eulerZ();
    const Vector3 scale = ot->lossyScale();

    std::vector<SceneObject*> pieces;
    for (const Polygon& poly : polys) {
      const Vector2 c = Centroid(poly);
      Polygon local;
      local.reserve(poly.size());
      // Corners are taken relative to the centroid, which becomes the piece's position; placing it
      // at TransformPoint(c) puts the piece where it was in the original.
      for (Vector2 p : poly) local.push_back(p - c);
      SceneObject* piece = nullptr;
      Rigidbody2D* body = nullptr;
      {
        BuildScope build(scene);
        piece = scene->CreateObject(orig->name() + " piece");
        piece->SetTag(orig->tag());
        piece->SetLayer(orig->layer());
        const Vector3 at = ot->TransformPoint(c);
        piece->transform()->SetPosition({at.x, at.y, origin.z});
        piece->transform()->SetRotation(rotation);
        piece->transform()->SetLocalScale(scale);
        auto* mr = piece->AddComponent<MeshRenderer>();
        mr->SetPolygon(local);
        mr->color = look.color;
        mr->edgeColor = look.edgeColor;
        mr->edgeWidth = look.edgeWidth;
        mr->sortingOrder = look.sortingOrder;
        body = piece->AddComponent<Rigidbody2D>();
        body->SetBodyType(Rigidbody2D::BodyType::Dynamic);
        // Mass is shared by area, so the pieces add up to the original: mass 6 over a total area
        // of 3 gives a piece of area 1 a mass of 2.
        body->SetMass(mass * Area(poly) / std::max(total, 1e-9f));
        body->SetGravityScale(gravityScale);
        auto* pc = piece->AddComponent<PolygonCollider2D>();
        pc->SetPoints(local);
        pc->SetFriction(friction);
        pc->SetBounciness(bounciness);
        // Pieces can be sliced again by a later call, with the same settings.
        auto* copy = piece->AddComponent<Sliceable2D>();
        copy->cuts = sl->cuts;
        copy->spread = sl->spread;
      }
      // The piece moves on as that part of the original did: v + w x r.
      const Vector2 r = Vector2(piece->transform()->position()) - bodyCenter;
      // Spin is in degrees and the formula needs radians: a spin of 90 gives w of about 1.57, and
      // a piece at r = (2, 0) gains (0, 3.14).
      const float w = spin * kDeg2Rad;
      body->SetVelocity(velocity + Vector2{-w * r.y, w * r.x});
      body->SetAngularVelocity(spin);
      pieces.push_back(piece);
    }
    Log::Debug("slicer: '%s' cut into %zu pieces", orig->name().c_str(), pieces.size());
    // This must come after the loop, which still reads the original's transform, name and
    // settings. Its children go with it, which can empty the Ref of a later target.
    scene->DestroyImmediate(orig);
    result.push_back(std::move(pieces));
  }
  return result;
}

}  // namespace cw
