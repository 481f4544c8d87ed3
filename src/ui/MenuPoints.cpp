/*
 * Builds a row of page dots and recolours them so that one stands out. Create makes the dots first
 * and adds the MenuPoints component last; Awake then gathers the graphics below the row, and their
 * order there is the index that PointMenu and UpdateView share.
 */
#include "ui/MenuPoints.h"

#include <algorithm>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/PointMenu.h"
#include "ui/UIIcon.h"

namespace cw {

void MenuPoints::Awake() {
  points.clear();
  int i = 0;
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) {
    // A graphic on the row itself is no dot; counting it would shift the indices.
    if (g->gameObject() == gameObject()) continue;
    if (PointMenu* p = g->GetComponent<PointMenu>()) p->number = i;
    points.push_back(g);
    ++i;
  }
}

void MenuPoints::UpdateView(int step) {
  // Must precede the clamp: with no dots the upper bound would be -1, below the lower bound 0,
  // which std::clamp does not allow. With three dots, step 5 becomes 2.
  if (points.empty()) return;
  step = std::clamp(step, 0, int(points.size()) - 1);
  for (size_t i = 0; i < points.size(); ++i)
    if (Graphic* g = points[i].get()) g->color = int(i) == step ? activeColor : passiveColor;
}

MenuPoints* MenuPoints::Create(Transform* parent, int count) {
  if (!parent || count < 1) {
    Log::Warn("MenuPoints: nothing to build");
    return nullptr;
  }
  Scene* s = parent->gameObject()->scene();
  // Apart by a finger's width on a touch screen.
  const float pitch = CanvasSystem::touchTarget > 0 ? 84 : 60;
  SceneObject* row = s->CreateObject("MenuPoints", parent);
  row->AddComponent<RectTransform>()->sizeDelta = {pitch * float(count), pitch};
  for (int i = 0; i < count; ++i) {
    SceneObject* dot = s->CreateObject("Point" + std::to_string(i + 1), row->transform());
    dot->AddComponent<RectTransform>()->Place({0, 0.5f}, {pitch * float(i), 0}, {pitch, pitch});
    UIIcon* icon = dot->AddComponent<UIIcon>();
    icon->kind = IconKind::Dot;
    // A small dot on a finger-sized target.
    icon->iconScale = 0.42f;
    icon->shadowColor = Color(0, 0, 0, 0.3f);
    icon->shadowOffset = {0, -2};
    dot->AddComponent<Button>();
    dot->AddComponent<PointMenu>();
  }
  return row->AddComponent<MenuPoints>();
}

}  // namespace cw
