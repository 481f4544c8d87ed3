#include "build/ZOrder.h"

#include <algorithm>
#include <vector>

#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/Vector2Helper.h"

namespace cw {

namespace {

std::vector<SceneObject*> OnLayer(Scene* s, int layer) {
  std::vector<SceneObject*> out;
  if (!s) return out;
  for (BuildObject* b : s->FindObjectsOfType<BuildObject>())
    if (b->gameObject()->layer() == layer) out.push_back(b->gameObject());
  // Farthest first. Stable, so that equal depths keep the engine's order from run to run.
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    return a->transform()->position().z > b->transform()->position().z;
  });
  return out;
}

/// Gives each root without parent the next z from `start`; returns the z after the last.
float Pack(const std::vector<SceneObject*>& roots, float start, const SceneObject* keepStep = nullptr) {
  float z = start;
  for (SceneObject* o : roots) {
    if (o->transform()->parent()) continue;  // moves with its parent
    if (o != keepStep) Vector2Helper::PositionZ(o->transform(), z);
    z += ZOrder::stepZOrder;
  }
  return z;
}

}  // namespace

void ZOrder::UpInZOrder(SceneObject* gObj) {
  if (lockZOrder || !IsAlive(gObj)) return;
  const bool up = gObj->layer() == Layers::BuildObjectUp;
  const float start = up ? minZOrderTop : minZOrderBottom;
  const float top = up ? selectedZorderTop : selectedZorderBottom;
  // gObj keeps its place in the walk (one step used), then goes to the top.
  Pack(OnLayer(scene(), gObj->layer()), start, gObj);
  Vector2Helper::PositionZ(gObj->transform(), top);
}

void ZOrder::SortInZOrder() {
  curTopUp = Pack(OnLayer(scene(), Layers::BuildObjectUp), minZOrderTop);
  curTopDown = Pack(OnLayer(scene(), Layers::BuildObjectDown), minZOrderBottom);
}

}  // namespace cw
