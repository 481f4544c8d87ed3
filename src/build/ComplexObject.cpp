/*
 * Gathers the bodies joined to a touched one under a single root, frames them and later lets them
 * go. The root is placed first, then the members are attached to it, and the frame is measured
 * last because it needs the final list. Release walks the same list, detaches what still hangs
 * under the root and destroys the root. The dissolved flag marks a group whose release has begun,
 * so lookups and repeated view messages pass over it.
 */
#include "build/ComplexObject.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "build/ComplexView.h"
#include "build/Highlight.h"
#include "build/Layers.h"
#include "build/ObjectBuilder.h"
#include "build/ZOrder.h"
#include "mechanisms/EnumConnected.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

ComplexObject::ComplexObject() { Answer("UnselectedView", &ComplexObject::UnselectedView); }

// Returns null for a dead body, without a builder, or when the template's root carries no
// ComplexObject.
ComplexObject* ComplexObject::BuildComplexFigre(SceneObject* go) {
  ObjectBuilder* builder = ObjectBuilder::instance();
  if (!IsAlive(go) || !builder) return nullptr;
  SceneObject* root = builder->Build(builder->complexObject, Layers::NonOverlap);
  ComplexObject* group = root ? root->GetComponent<ComplexObject>() : nullptr;
  if (!group) return nullptr;
  const Vector3 at = go->transform()->position();
  // The root moves to the body before anything is attached; moving it afterwards would carry the
  // members along.
  root->transform()->SetPosition({at.x, at.y, 0});
  group->Enumerate(go);
  return group;
}

ComplexObject* ComplexObject::FindComplexFigure(const SceneObject* go) {
  Scene* s = SceneManager::Current();
  if (!s || !go) return nullptr;
  for (ComplexObject* c : s->FindObjectsOfType<ComplexObject>())
    if (!c->dissolved_ && c->HaveObject(go)) return c;
  return nullptr;
}

bool ComplexObject::HaveObject(const SceneObject* go) const {
  return go && std::any_of(objects.begin(), objects.end(), [go](const Ref<SceneObject>& o) { return o.get() == go; });
}

void ComplexObject::Enumerate(SceneObject* go) {
  objects.clear();
  for (SceneObject* b : EnumConnected::Enum(go)) objects.emplace_back(b);
  Transform* root = transform();
  for (const Ref<SceneObject>& ref : objects) {
    SceneObject* member = ref.get();
    // A member gone meanwhile ends the gathering where it is; the group keeps what it has.
    if (!member) break;
    // The background stays in the list but is neither highlighted nor attached, so dragging the
    // group leaves it in place.
    if (!EnumConnected::IsBackground(member)) {
      // Must come before the reparenting: DoHighlight messages the body's parent, which for a
      // parentless body would then be the group's root.
      if (Highlight* h = member->GetComponent<Highlight>()) h->DoHighlight(true);
      Transform* owner = member->transform()->parent();
      (owner ? owner : member->transform())->SetParent(root, true);
    }
    if (auto* sprite = member->GetComponent<SpriteRenderer>()) sprite->sortingOrder = ZOrder::selectedOrderLayer;
  }
  UpdateCorners();
}

void ComplexObject::UpdateCorners() {
  const Vector3 at = transform()->position();
  // The box starts as the root's own point, so the frame contains that point even when there are
  // no members.
  float minX = at.x, maxX = at.x, minY = at.y, maxY = at.y;
  auto widen = [&](Vector2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  for (const Ref<SceneObject>& ref : objects) {
    const SceneObject* member = ref.get();
    if (!member) continue;
    const BuildObject* owner = member->GetComponentInParent<BuildObject>();
    const std::vector<Vector2> corners = owner ? owner->GetCorners() : std::vector<Vector2>{};
    // A part without a scale frame (a jet) still counts where its body is.
    if (corners.empty()) widen(member->transform()->position());
    for (Vector2 c : corners) widen(c);
  }
  auto place = [](const Ref<SceneObject>& corner, float x, float y) {
    if (SceneObject* c = corner.get()) c->transform()->SetPosition({x, y, c->transform()->position().z});
  };
  place(cornerUpLeft, minX, maxY);
  place(cornerDownLeft, minX, minY);
  place(cornerUpRight, maxX, maxY);
  place(cornerDownRight, maxX, minY);
  // The group's own sprite fills the frame.
  if (const ComplexView* view = GetComponent<ComplexView>())
    if (SpriteRenderer* sprite = view->icon.get()) {
      Transform* t = sprite->transform();
      // With x from 0 to 3 and y from 0 to 2, the sprite is centred at (1.5, 1) and sized 3 by 2.
      t->SetPosition({(minX + maxX) / 2, (minY + maxY) / 2, t->position().z});
      sprite->size = {maxX - minX, maxY - minY};
    }
}

void ComplexObject::UnselectedView() {
  if (dissolved_) return;
  // Set before the loop: DoHighlight(false) on a body directly under the root sends UnselectedView
  // back to this group, and the flag ends that inner call.
  dissolved_ = true;
  for (const Ref<SceneObject>& ref : objects) {
    SceneObject* member = ref.get();
    if (!member) break;
    if (EnumConnected::IsBackground(member)) continue;
    if (Highlight* h = member->GetComponent<Highlight>()) h->DoHighlight(false);
    Transform* owner = member->transform()->parent();
    // A body attached directly is released itself, otherwise its parent is. The check that follows
    // skips an owner no longer under the root, such as one already released through another
    // member.
    if (owner == transform()) owner = member->transform();
    if (owner && owner->parent() == transform()) owner->SetParent(nullptr, true);
    if (auto* sprite = member->GetComponent<SpriteRenderer>()) sprite->sortingOrder = ZOrder::normalOrderLayer;
  }
  // Not through the factory: a group's end is no part leaving the tools' count.
  if (Scene* s = scene()) s->Destroy(gameObject());
}

void ComplexObject::TweenCorners(Color c) {
  for (const Ref<SceneObject>* corner : {&cornerUpLeft, &cornerDownLeft, &cornerUpRight, &cornerDownRight})
    if (SceneObject* o = corner->get())
      if (auto* sprite = o->GetComponent<SpriteRenderer>()) {
        Ref<SpriteRenderer> sr = sprite;
        // Each corner fades from its present colour. The callback holds a Ref, so it does nothing
        // once the sprite is gone.
        scene()->tweens().Col(sprite, sprite->color, c, 0.3f, [sr](Color v) {
          if (sr) sr->color = v;
        });
      }
}

void ComplexObject::ShowCornersSelected() { TweenCorners(cornersSelected); }
void ComplexObject::ShowCornersNormal() { TweenCorners(cornersNormal); }

}  // namespace cw
