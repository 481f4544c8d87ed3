#include "game/GlassFigure.h"

#include <algorithm>

#include "game/Disappear.h"
#include "game/SeededRandom.h"
#include "game/Sliceable2D.h"
#include "game/Slicer2D.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

GlassFigure::GlassFigure() : sliceLayer(Slicer2D::kAllLayers) {}

void GlassFigure::OnCollisionEnter2D(const Collision2D& collision) {
  if (isBroken) return;
  SceneObject* other = collision.gameObject();
  if (!other) return;
  // The glass component may sit on the other figure's collider or on its body's object.
  if (!other->GetComponentInParent<GlassFigure>()) return;
  if (collision.relativeVelocity.magnitude() < breakSpeed) return;
  Shatter();
}

void GlassFigure::Shatter() {
  if (isBroken) return;
  isBroken = true;
  const Vector3 p = transform()->position();
  // Wide enough to take in the figure itself, whatever its shape.
  float radius = 0.1f;
  if (auto* c = GetComponent<Collider2D>()) radius = std::max(radius, c->bounds().extents().magnitude());
  const float force = addForceAmount;
  const auto sliced = Slicer2D::ExplodingSlice({p.x, p.y}, radius, sliceLayer, SeededRandom::Shared().Next());
  // This component is gone now (its figure was cut): only locals from here on.
  for (const auto& pieces : sliced) {
    for (SceneObject* piece : pieces) {
      Scene* s = piece->scene();
      // Pieces never shatter again.
      if (auto* g = piece->GetComponent<GlassFigure>()) s->DestroyImmediate(g);
      if (auto* k = piece->GetComponent<Sliceable2D>()) s->DestroyImmediate(k);
      piece->AddComponent<Disappear>();
      if (auto* rb = piece->GetComponent<Rigidbody2D>()) {
        rb->SetMass(0.1f);
        const Vector3 at = piece->transform()->position();
        rb->AddForceAtPosition({0, force}, {at.x, at.y});
      }
    }
  }
}

}  // namespace cw
