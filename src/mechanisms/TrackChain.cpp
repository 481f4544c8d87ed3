/*
 * Turns pointer moves into the placing of chain links. The constructor takes centre and angle from
 * the template; FirstChainUpdate then picks the chain's direction, and ChainUpdate swings the last
 * laid link and measures how far the pointer has gone from it. When either answers true,
 * GetConnectionPoint and GetNextPosition give the joint and the centre for the next link, and
 * NextChain makes the copy the last link and switches to ChainUpdate. StopChain ends the drawing.
 */
#include "mechanisms/TrackChain.h"

#include <cmath>

#include "build/BuildObject.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "build/Vector2Helper.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

Vector2 Position2(const SceneObject* o) { return Vector2(o->transform()->position()); }

/// x and y to `p`, z kept.
void MoveTo(SceneObject* o, Vector2 p) {
  const float z = o->transform()->position().z;
  o->transform()->SetPosition({p.x, p.y, z});
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

TrackChain::TrackChain(SceneObject* from, SceneObject* to) : newChainTransform(to), prevChainTransform(from) {
  const Transform* body = from->transform();
  // The icon's sprite, when there is one, gives the size and the centre; otherwise the centre is
  // the object's own. The angle comes from the object either way.
  if (const MainIcon* icon = from->GetComponent<MainIcon>())
    if (const SpriteRenderer* sprite = icon->icon.get()) {
      size = sprite->size;
      body = sprite->transform();
    }
  prevChainPosition = Vector2(body->position());
  angle = Vector2Helper::Angle(from->transform());
}

bool TrackChain::FirstChainUpdate(Vector2 position) {
  SceneObject* copy = newChainTransform.get();
  if (!copy) return false;
  MoveTo(copy, position);
  // Turning the offset back by the link's angle puts it in the link's own frame. A slanting move
  // can pass both limits in one call; DirectionRule later drops one of the two directions.
  const Vector2 d = Vector2Helper::Rotate(Position2(copy) - prevChainPosition, -angle);
  bool ready = false;
  if (std::fabs(d.x) > size.x) {
    chainDirrection.x = Sign(d.x);
    ready = true;
  }
  if (std::fabs(d.y) > size.y) {
    chainDirrection.y = Sign(d.y);
    ready = true;
  }
  return ready;
}

bool TrackChain::ChainUpdate(Vector2 position) {
  SceneObject* copy = newChainTransform.get();
  SceneObject* last = prevChainTransform.get();
  if (!copy || !last) return false;
  MoveTo(copy, position);
  // The swing comes before the measuring: the last link is a child of the pivot, so its position
  // and angle below are those after the turn.
  if (SceneObject* pivot = rotatePoint.get()) Vector2Helper::LookAt(pivot->transform(), copy->transform(), {0, 0, 1});
  const float distance = (Position2(copy) - Position2(last)).magnitude();
  // At exactly one length along the link, but only past one width across it.
  const bool ready = (chainDirrection.x != 0 && distance >= size.x) || (chainDirrection.y != 0 && distance > size.y);
  prevChainPosition = Position2(last);
  angle = Vector2Helper::Angle(last->transform());
  copy->transform()->SetRotation(last->transform()->eulerZ());
  return ready;
}

void TrackChain::DirectionRule() {
  if (chainDirrection.x == 0 || chainDirrection.y == 0) return;
  if (size.x > size.y)
    chainDirrection.y = 0;
  else
    chainDirrection.x = 0;
}

Vector2 TrackChain::GetConnectionPoint() {
  DirectionRule();
  // With size.x 2, overlap 0.9 and direction +1 along x, the joint lies 2 * 0.5 * 0.9 = 0.9 from
  // the last centre, halfway to the next centre at 1.8.
  const Vector2 local{size.x * 0.5f * chainDirrection.x * overlap, size.y * 0.5f * chainDirrection.y * overlap};
  prevConnectionPoint = prevChainPosition + Vector2Helper::Rotate(local, angle);
  return prevConnectionPoint;
}

Vector2 TrackChain::GetNextPosition() {
  DirectionRule();
  const Vector2 local{size.x * chainDirrection.x * overlap, size.y * chainDirrection.y * overlap};
  return prevChainPosition + Vector2Helper::Rotate(local, angle);
}

void TrackChain::NextChain(SceneObject* next, Vector2 rotatePosition) {
  pfnUpdate = &TrackChain::ChainUpdate;
  SceneObject* laid = newChainTransform.get();
  prevChainTransform = laid;
  newChainTransform = next;
  if (!laid) return;
  Transform* lt = laid->transform();

  if (!rotatePoint) {
    // Its x axis points along the chain, so pointing it at the finger swings the link there.
    float turn = 0;
    if (chainDirrection.x < 0) turn = 180;
    else if (chainDirrection.y > 0) turn = 90;
    else if (chainDirrection.y < 0) turn = -90;
    SceneObject* pivot = laid->scene()->CreateObject("ChainRotatePoint");
    // A link at 30 degrees with the chain running towards its -x gives a pivot at 210.
    pivot->transform()->SetRotation(lt->eulerZ() + turn);
    rotatePoint = pivot;
  } else {
    // The link laid before stays where it is.
    Transform* pt = rotatePoint->transform();
    while (pt->childCount() > 0) pt->GetChild(0)->SetParent(nullptr, true);
  }
  Transform* pt = rotatePoint->transform();
  // The pivot moves only while it has no child, so no link is dragged along; the link just laid is
  // hung on it once it is at the new joint.
  pt->SetPosition({rotatePosition.x, rotatePosition.y, 0});
  lt->SetParent(pt, true);
  if (next) next->transform()->SetRotation(lt->eulerZ());
}

void TrackChain::StopChain() {
  if (SceneObject* pivot = rotatePoint.get()) {
    Transform* pt = pivot->transform();
    while (pt->childCount() > 0) pt->GetChild(0)->SetParent(nullptr, true);
    if (Scene* s = pivot->scene()) s->DestroyImmediate(pivot);
  }
  rotatePoint = nullptr;
  // Through the factory, so the tool counters get the copy back.
  if (SceneObject* copy = newChainTransform.get()) ObjectBuilder::Destroy(copy->GetComponent<BuildObject>());
  newChainTransform = nullptr;
}

}  // namespace cw
