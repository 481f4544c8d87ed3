#include "ui/MenuBackdrop.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/MenuStyle.h"
#include "ui/UIIcon.h"

namespace cw {

void MenuBackdrop::Update() {
  const Vector2 pointer = Input::mousePosition();
  if (!(pointer == lastPointer_) || Input::GetMouseButton(0) || Input::touchCount() > 0 ||
      Input::mouseScrollDelta() != 0)
    turning_ = kTurnTime;
  lastPointer_ = pointer;
  if (turning_ <= 0) return;
  const float pace = std::min(1.0f, turning_);
  for (Cog& c : cogs)
    if (UIIcon* icon = c.icon.get()) icon->transform()->Rotate(c.speed * pace * Time::deltaTime);
  turning_ -= Time::unscaledDeltaTime;
  Engine::RequestFrame();
}

MenuBackdrop* MenuBackdrop::Create(Canvas* canvas) {
  if (!canvas) {
    Log::Warn("MenuBackdrop: no canvas to build on");
    return nullptr;
  }
  Scene* s = canvas->scene();
  SceneObject* o = s->CreateObject("Backdrop", canvas->transform());
  o->AddComponent<RectTransform>()->Stretch();
  UIImage* sky = o->AddComponent<UIImage>();
  sky->gradient = true;
  sky->color = MenuStyle::kSkyBottom;
  sky->gradientTop = MenuStyle::kSkyTop;
  sky->raycastTarget = false;
  MenuBackdrop* b = o->AddComponent<MenuBackdrop>();

  // Two meshing pairs, half off screen in opposite corners: the second cog of a pair turns the
  // other way at the teeth's ratio, so the teeth at the contact keep their phase, which is set
  // (with the centres' distance) so that the faint cogs barely overlap as they turn.
  struct CogPlace {
    Vector2 anchor, center;
    float size;
    int teeth;
    float speed, start;
  };
  const CogPlace places[] = {
      {{0, 0}, {40, 60}, 520, 16, 9, -1.3f},
      {{0, 0}, {417.2f, 126.5f}, 300, 9, -16, 25.5f},
      {{1, 1}, {-60, -40}, 460, 14, -10, 5.4f},
      {{1, 1}, {-376.7f, -144.5f}, 250, 8, 17.5f, 11},
  };
  int i = 0;
  for (const CogPlace& sp : places) {
    SceneObject* c = s->CreateObject("Cog" + std::to_string(i++), o->transform());
    RectTransform* rt = c->AddComponent<RectTransform>();
    rt->Place(sp.anchor, sp.center, {sp.size, sp.size});
    rt->pivot = {0.5f, 0.5f};
    UIIcon* icon = c->AddComponent<UIIcon>();
    icon->kind = IconKind::Cog;
    icon->teeth = sp.teeth;
    icon->color = MenuStyle::kCog;
    icon->raycastTarget = false;
    c->transform()->SetLocalRotation(sp.start);
    b->cogs.push_back({icon, sp.speed});
  }
  return b;
}

}  // namespace cw
