#include "build/ObjectOverlap.h"

#include <algorithm>
#include <cmath>

#include "build/Layers.h"
#include "build/LevelFigure.h"
#include "build/PlayMode.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"

namespace cw {

namespace {

// Every query would otherwise bring the whole world in step with the scene first, which costs
// far more than the query itself once many parts are placed. The checks of one frame share one
// sync, made at the first of them; the frame counter alone would be fooled by a clock reset.
long frameGeneration = 0;
long syncedGeneration = -1;
long syncedFrame = -1;

void SyncOncePerFrame() {
  static const bool hooked = [] {
    Engine::SetHook(Engine::Hook::OverlapFrame, [] { ++frameGeneration; });
    return true;
  }();
  (void)hooked;
  if (syncedGeneration == frameGeneration && syncedFrame == Time::frameCount) return;
  Physics2D::SyncTransforms();
  syncedGeneration = frameGeneration;
  syncedFrame = Time::frameCount;
}

}  // namespace

void ObjectOverlap::LateUpdate() {
  // Flags are frozen during the simulation. The check runs after the frame's manipulation has
  // moved the object, so the frame drawn shows the colour of where the object is now.
  PlayMode* gc = PlayMode::instance();
  if (gc && !gc->isBuildMode) return;
  SyncOncePerFrame();
  bool touching;
  {
    PhysicsWorld::ManualSync once(PhysicsWorld::Current());
    touching = CheckTouching();
  }
  SetError(touching);
}

bool ObjectOverlap::IsTouchable(const SceneObject* go) {
  if (!go) return false;
  const int l = go->layer();
  if (l == Layers::NonOverlap || l == Layers::BuildObjectDown || l == Layers::BuildObjectUp) return false;
  return !go->GetComponent<LevelFigure>();
}

Vector2 ObjectOverlap::QueryBox(Vector2 size) {
  return {std::max(std::fabs(size.x) - 2 * kTouchTolerance, 0.0f), std::max(std::fabs(size.y) - 2 * kTouchTolerance, 0.0f)};
}

float ObjectOverlap::QueryRadius(float radius) { return std::max(radius - kTouchTolerance, 0.0f); }

int ObjectOverlap::TouchableMask() {
  return ~((1 << Layers::NonOverlap) | (1 << Layers::BuildObjectDown) | (1 << Layers::BuildObjectUp));
}

}  // namespace cw
